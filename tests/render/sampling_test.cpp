// Antialiasing, jitter and focal blur, against the share of a pixel that a shape covers.
#include <regex>

#include "support/program.h"

namespace {

const std::string GLOWING = " pigment { rgb 1 } finish { ambient 1 diffuse 0 } ";

// One unit to a pixel: pixel (x, y) is centred on <x, 31 - y>.
const std::string FLAT_VIEW = "camera { orthographic right 32*x up 32*y location <16,16,-9> }";

// The box starts outside the lower left of the view, so only the edges through the far corner can
// cross the picture.
std::string white_box(const std::string& far_corner) {
    return FLAT_VIEW + "box { <-9,-9,0>, <" + far_corner + ",1>" + GLOWING + "}";
}

// Gives -1 when the report has no such line, which no expected count can equal.
int samples_of(const Outcome& outcome) {
    std::smatch match;
    return std::regex_search(outcome.messages, match, std::regex("Samples: +([0-9]+)")) ? std::stoi(match[1])
                                                                                        : -1;
}

// The red channel is enough because the pictures are grey.
double total_light(const Picture& picture) {
    double sum = 0;
    for (const Pixel& pixel : picture.pixels) sum += pixel[0];
    return sum;
}

TEST(Antialiasing, AnEdgeIsAsGreyAsItCoversItsPixel) {
    const struct {
        std::string switches;
        double edge;
        double grey;
    } cases[] = {
        {"-A", 10.2, 1},
        {"+A +R1", 10.2, 1},
        {"+A +R2", 10.2, 3.0 / 5},
        {"+A +R3", 10.2, 2.0 / 3},
        {"+A +R3", 9.8, 1.0 / 3},
        {"+A +R4", 10.2, 13.0 / 17},
        {"+A +R9", 10.3, 7.0 / 9},
        {"+A3.1", 10.2, 1},
        {"+A +AM2 +R1", 10.2, 0.75},
        {"+A +AM2 +R3", 10.2, 11.0 / 16},
        {"+A +AM2 +R7", 9.8, 0.3},
        {"+A3.1 +AM2", 10.2, 0.5},
        {"-A +AM2", 10.2, 1},
    };
    // Pixel 10 spans 9.5 to 10.5. With +R2 a grid of four joins the centre sample, and an edge at
    // 10.2 covers three of the five. With +R3 the centre is part of the grid, so six of nine are
    // covered. +AM2 averages corners instead: one split makes the left half 1 and the right half
    // 0.5, or 0.75 together.
    for (const auto& [switches, edge, grey] : cases) {
        const Picture upright = Render_Picture(white_box(std::to_string(edge) + ",99"), switches + " -J");
        // Rows count downwards, so height 10 is row 31 - 10 = 21.
        const Picture level = Render_Picture(white_box("99," + std::to_string(edge)), switches + " -J");
        for (const int along : {0, 31}) {
            EXPECT_THAT(upright.at(10, along), Is_Grey(grey, 0.006)) << switches;
            EXPECT_THAT(level.at(along, 21), Is_Grey(grey, 0.006)) << switches;
        }
        // Ten full columns and the one on the edge, over 32 rows. Refining any other pixel wrongly
        // would show in the sum.
        EXPECT_NEAR(total_light(upright), 32 * (10 + grey), 0.2) << switches;
    }
}

TEST(Antialiasing, NoSampleIsTakenTwice) {
    const std::string edge = white_box("10.2,99");
    // With the row above the picture, and the two columns along the edge refined once.
    EXPECT_EQ(samples_of(Render(edge, "+A +R3")), 33 * 32 + 33 * 2 * 8);
    // Neighbours share corners, so 32 pixels a side need only 33 samples a side when nothing is
    // refined.
    EXPECT_EQ(samples_of(Render(white_box("99,99"), "+A +AM2")), 33 * 33);
    // Two splits cut each pixel into four steps a side, and shared points count once: 32 * 4 + 1 =
    // 129.
    EXPECT_EQ(samples_of(Render(edge, "+A0 +AM2 +R2")), 129 * 129);
}

TEST(Antialiasing, WithFieldsOnlyTheFieldsRowsAreRefined) {
    const std::string edge = white_box("10.2,99");
    const Picture first = Render_Picture(edge, "+A -J +UF +UO");
    // Row 4 is not in this field and keeps its single centre sample, while row 5 is refined.
    EXPECT_THAT(first.at(10, 4), Is_Grey(1));
    EXPECT_THAT(first.at(10, 5), Is_Grey(2.0 / 3));
    const Picture second = Render_Picture(edge, "+A +AM2 +R1 -J +UF");
    EXPECT_THAT(second.at(10, 4), Is_Grey(0.75));
    // Outside the field the plain average of the corners remains, two white and two black.
    EXPECT_THAT(second.at(10, 5), Is_Grey(0.5));
    // The edge lies between rows 20 and 21, yet only the first pass is counted: neighbours above
    // and below start no refinement with fields.
    EXPECT_EQ(samples_of(Render(white_box("99,10.2"), "+A +UF")), 33 * 32);
}

TEST(Antialiasing, JitterIsRepeatableAndKeepsTheArea) {
    const std::string ball = FLAT_VIEW + "sphere { <16,16,9>, 12" + GLOWING + "}";
    for (const std::string method : {"+A", "+A +AM2"}) {
        const Picture jittered = Render_Picture(ball, method);
        EXPECT_NEAR(total_light(jittered), 3.1416 * 12 * 12, 3) << method;
        EXPECT_EQ(Different_Pixels(jittered, Render_Picture(ball, method)), 0);
        // Without this, a jitter that did nothing would meet both checks above.
        EXPECT_GT(Different_Pixels(jittered, Render_Picture(ball, method + " -J")), 20);
    }
}

// The lens spans half the aperture. The half-plane's edge is on the axis, through the middle of column 16.
Picture half_plane_at(int distance, int samples) {
    // A variance of 0 keeps sampling from stopping early, so the requested number of samples is
    // taken.
    return Render_Picture("camera { right x aperture 4 focal_point 4*z variance 0 blur_samples " +
                              std::to_string(samples) + "} box { <-99,-99,0>, <0,99,0.001> translate z*" +
                              std::to_string(distance) + GLOWING + "}",
                          "+SR13 +ER20");
}

double column_mean(const Picture& picture, int x) {
    double sum = 0;
    for (int y = 0; y < picture.height; ++y) sum += picture.at(x, y)[0];
    return sum / picture.height;
}

TEST(FocalBlur, TheFocalPlaneIsSharpAndTheRestSpreadsWithTheLens) {
    for (const int samples : {1, 5, 7, 19, 37, 50}) {
        const Picture sharp = half_plane_at(4, samples);
        // Equality is exact, as each ray of a pixel meets in one point of the focal plane. Column
        // 16 holds the edge itself and is left out.
        EXPECT_EQ(column_mean(sharp, 15), 1) << samples;
        EXPECT_EQ(column_mean(sharp, 17), 0) << samples;
    }
    // At twice the focal distance a point spreads as wide as the lens: 2 units, or 8 pixels.
    const Picture blurred = half_plane_at(8, 400);
    for (int x = 10; x <= 22; x += 2) {
        // The ramp runs from 1 at column 12 to 0 at column 20, with 0.75 at column 14, and the
        // clamp keeps it flat beyond.
        EXPECT_NEAR(column_mean(blurred, x), std::clamp(0.5 - (x - 16) / 8.0, 0.0, 1.0), 0.04) << x;
    }
}

TEST(FocalBlur, SamplingStopsAfterThePassInWhichTheSamplesAgree) {
    const std::pair<std::string, int> cases[] = {
        {"1", 1}, {"6", 4}, {"7", 7}, {"900", 7}, {"41 variance 0", 41}};
    // In an even view the samples agree at once, so 900 allowed samples end after 7. A limit of 6
    // stops at the pass of 4, and variance 0 uses all 41.
    for (const auto& [items, per_pixel] : cases) {
        const Outcome outcome =
            Render("camera { aperture 1 blur_samples " + items + " } sphere { -9*z, 1 }", "+W4 +H4 +A");
        EXPECT_EQ(samples_of(outcome), 16 * per_pixel) << items;
        EXPECT_THAT(outcome.messages,
                    HasSubstr("Focal blur is used. Standard antialiasing is switched off."));
    }
}

TEST(FocalBlur, APixelIsGammaCorrectedOnce) {
    const Picture picture = Render_Picture(R"(
        global_settings { assumed_gamma 1 } background { rgb 0.25 } sphere { -9*z, 1 }
        camera { aperture 1e-6 blur_samples 4 })");
    // A second correction would lift the result from about 0.53 to 0.75. The tiny aperture keeps
    // focal blur on without blurring.
    EXPECT_THAT(picture.centre(), Is_Grey(std::pow(0.25, 1 / 2.2)));
}

}  // namespace
