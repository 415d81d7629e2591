// Radiosity against form factors, and its cache file across an interrupted render.
#include <csignal>
#include <regex>

#include "support/program.h"
#include "support/running.h"

namespace {

using testing::ContainsRegex;

// The items come last so that a test can override the defaults before them, as one does with
// gray_threshold 1.
std::string settings(const std::string& items) {
    return "global_settings { radiosity { gray_threshold 0 distance_maximum 5 " + items + " } }\n";
}

// A floor seen from above. It shows half of the light that radiosity finds.
const std::string FLOOR = R"(
    camera { orthographic location y right 2 * x up 2 * y sky z look_at 0 }
    plane { y, 0 pigment { rgb 1 } finish { ambient 0.5 diffuse 0 } })";

// Under a blue sky, an endless red wall takes up half of what the floor sees.
const std::string RED_WALL = R"(
    background { rgb z }
    plane { -x, -2 pigment { rgb x } finish { ambient 1 diffuse 0 } })";

// Renders with the text as the cache file of an interrupted render.
Outcome continue_from(const std::string& cache, const std::string& scene_text) {
    // The cache must be in place before the render starts, and a render that completes removes it.
    // The scene has to be valid, since any exit code but 0 counts as a failure here.
    const Workspace workspace;
    workspace.write("scene.rca", cache);
    Outcome outcome = workspace.render(scene_text, "+QR +C");
    EXPECT_EQ(outcome.exit_code, 0) << outcome.messages;
    EXPECT_FALSE(workspace.exists("scene.rca"));
    return outcome;
}

// A brightness of 1 that no pre-pass replaces.
Pixel unscaled_centre(const std::string& scene_text) {
    return continue_from("B1\nP\n", scene_text).picture.centre();
}

long figure_after(const std::string& label, const std::string& messages) {
    // The label goes into the pattern as it stands, so characters special to a regular expression
    // would act as such. Only the first match counts, and -1 tells a missing figure from a true 0.
    std::smatch found;
    return std::regex_search(messages, found, std::regex(label + R"( +(\d+))")) ? std::stol(found[1]) : -1;
}

TEST(Radiosity, GathersTheCosineWeightedLightOfTheHemisphere) {
    const std::string exact = settings("count 400 error_bound 0.02 minimum_reuse 0");
    // Half red and half blue light gather to <0.5, 0, 0.5>, and the floor shows half of that.
    EXPECT_THAT(unscaled_centre(exact + FLOOR + RED_WALL), Is_Colour({0.25, 0, 0.25}, 0.01));
    // Full grey spreads the same light evenly over the channels: (0.25 + 0 + 0.25) / 3 = 1/6.
    EXPECT_THAT(unscaled_centre(settings("gray_threshold 1") + FLOOR + RED_WALL), Is_Grey(1.0 / 6, 0.01));

    // A disc as wide as it is high fills half of the weighted hemisphere, whichever way the floor faces.
    for (const std::string turn : {"0", "90 * x", "-90 * x", "<30, 40, 50>"}) {
        // The disc has radius 2 at height 2 and fills 2² / (2² + 2²) = 1/2 of the hemisphere. The
        // camera turns along with the scene, so the answer stays 0.5 * 0.5 for each turn.
        const std::string scene_text = "camera { location y sky z look_at 0 angle 0.1 rotate " + turn +
                                       R"( } union {
            plane { y, 0 pigment { rgb 1 } finish { ambient 0.5 } }
            disc { 2 * y, y, 2 pigment { rgb 1 } finish { ambient 1 } }
            rotate )" + turn + " }";
        EXPECT_THAT(unscaled_centre(settings("count 400") + scene_text), Is_Grey(0.25, 0.01)) << turn;
    }
}

TEST(Radiosity, ALitRedWallTintsTheWhiteFloorBesideIt) {
    const std::string room = settings("count 50 error_bound 0.2") + FLOOR + R"(
        background { rgb 0.3 } light_source { <-9, 3, 0>, 1 }
        box { <1.1, 0, -5>, <2, 0.5, 5> pigment { rgb x } finish { ambient 0 diffuse 1 } })";
    // Without radiosity the floor has only its constant ambient light, so the wall leaves no tint
    // even in the nearest column.
    EXPECT_THAT(Render_Picture(room).at(31, 16), Is_Grey(0.5));

    const Outcome outcome = Render(room, "+QR");
    // Red minus green, which is 0 for grey light however bright it is.
    const auto redness = [&](int x) { return outcome.picture.at(x, 16)[0] - outcome.picture.at(x, 16)[1]; };
    EXPECT_GT(redness(31), 0.3);
    EXPECT_LT(redness(0), 0.1);
    // Most pixels should live on samples taken for others; a cache that rarely matched would still
    // give a good picture but fail here.
    EXPECT_GT(figure_after("samples reused:", outcome.messages),
              5 * figure_after("calculated:", outcome.messages));
    EXPECT_EQ(Different_Pixels(outcome.picture, Render_Picture(room, "+QR")), 0);
}

TEST(Radiosity, ThePrepassScalesTheAverageEstimateToOne) {
    // The pre-pass replaces the given brightness of 9. The sky averages 0.2, so it is scaled by 5
    // to <1.5, 1, 0.5>, and the floor shows half.
    const Picture picture =
        Render_Picture(settings("brightness 9") + FLOOR + "background { rgb <0.3, 0.2, 0.1> }", "+QR");
    EXPECT_THAT(picture.centre(), Is_Colour({0.75, 0.5, 0.25}));
}

// Inside a sphere every bounce halves the light, down to the constant ambient light of the last.
TEST(Radiosity, DeepBouncesGatherWithAtLeastOneRay) {
    const std::string cave = "sphere { 0, 5 hollow pigment { rgb 1 } finish { ambient 0.5 } }";
    // The visible surface and one bounce each halve the light: 0.5 * 0.5. A limit of 3 adds two
    // more bounces, 0.5 to the fourth power or 0.0625. Each depth must still gather something
    // although the count is just 2.
    EXPECT_THAT(unscaled_centre(settings("count 2") + cave), Is_Grey(0.25));
    EXPECT_THAT(unscaled_centre(settings("count 2 recursion_limit 3") + cave), Is_Grey(0.0625));
}

// One pixel in every block, of a single size when there is no window to refine the sketch in.
TEST(Radiosity, ThePrepassTracesOnePixelInEachBlock) {
    const std::pair<std::string, int> cases[] = {{"", 8}, {"+SP32 +EP4", 4}, {"+SP2 +EP2", 4}, {"+EP16", 8}};
    for (const auto& [switches, block] : cases) {
        const Outcome outcome = Render(FLOOR, "+QR +V +W30 +H20 " + switches);
        // Blocks cut off by the right or lower border count as whole ones. For 30 by 20 pixels,
        // size 8 gives 4 * 3 = 12 blocks and size 4 gives 8 * 5 = 40.
        const long blocks = (30 + block - 1) / block * ((20 + block - 1) / block);
        // The final picture traces all of its 600 pixels again, so the pre-pass adds to the total:
        // 612 or 640.
        EXPECT_EQ(figure_after("Pixels:", outcome.messages), 30 * 20 + blocks) << switches;
        EXPECT_THAT(outcome.messages, HasSubstr(" at " + std::to_string(block) + "x" + std::to_string(block)))
            << switches;
    }
}

TEST(Radiosity, ThePrepassMayTracePixelsOutsideTheImage) {
    const std::string scene_text = FLOOR + R"(
        background { rgb 1 } #declare I = 0; #while (I < 30) sphere { <I, -9, 0>, 1 } #declare I = I + 1; #end)";
    // The picture is smaller than a block, and the histogram has cells only for the picture's own
    // pixels. Time spent beyond them must not upset it.
    EXPECT_THAT(Render_Picture(scene_text, "+QR +W2 +H2 +HTC +HNtimes.csv +HS2.2").centre(), Is_Grey(0.5));
}

TEST(Radiosity_Cache, ReloadsSoundLinesAndSkipsTheRest) {
    // A sound sample unless an argument spoils it: a point on the floor, the floor's normal, and a
    // colour that shows which sample was used.
    const auto line = [](const std::string& point, const std::string& normal, const std::string& distance) {
        return "C1\t" + point + "\t" + normal + "\t0.2000\t0.4000\t0.6000\t" + distance + "\t50\t7ffe7f\n";
    };
    // The later B lines must not replace the 2. The C1 line after them breaks off early, and the
    // one sound sample follows it.
    std::string cache = "B2\nBnan\nB-1\nP\n\nunknown\nC1\t0\t0\n" + line("0 0 0", "7ffe7f", "50");
    // A reach must be positive, finite and not huge. Each line differs from the sound one in this
    // field alone, so nothing else can be why it is refused.
    for (const std::string distance : {"0", "-1", "nan", "inf", "1e30", "1e300"}) {
        cache += line("0 0 0", "7ffe7f", distance);
    }
    for (const std::string point : {"nan 0 0", "0 1e300 0", "0 0 -1e30"}) {
        cache += line(point, "7ffe7f", "50");
    }
    // Far longer than the six digits expected, so reading must stay within bounds whatever the
    // length.
    for (const std::string& normal : {std::string(40, 'f'), std::string(5000, 'f')}) {
        cache += line("0 0 0", normal, "50");
    }
    // The second is too short and the third ends in a letter that is no hexadecimal digit; the
    // first has the right form and is still refused.
    for (const std::string normal : {"7f7f7f", "7ffe", "7ffe7g"}) cache += line("0 0 0", normal, "50");

    const Outcome outcome = continue_from(cache, settings("") + FLOOR);
    EXPECT_THAT(outcome.messages, HasSubstr("Reloaded 1 values from radiosity cache file."));
    // Brightness 2 cancels the half that the floor shows, so the sample's own colour appears. A
    // brightness from a bad line would change it.
    EXPECT_THAT(outcome.picture.centre(), Is_Colour({0.2, 0.4, 0.6}));

    EXPECT_THAT(continue_from("B2\n", FLOOR).messages,
                HasSubstr("Unable to read any values from the radiosity"));
    EXPECT_THAT(continue_from("\nP\n", FLOOR).messages, HasSubstr("radiosity cache file at line 1"));
}

TEST(Radiosity_Cache, ASampleServesOnlyPointsOnItsOwnSurface) {
    // The sample is white and reaches 50. Where it does not serve, a new gather finds only the
    // black background, so the result is 0.5 or 0.
    const auto centre_with = [](const std::string& point_and_normal) {
        const std::string cache = "B1\nP\nC1 " + point_and_normal + " 1 1 1 50 50 7ffe7f\n";
        return continue_from(cache, settings("") + FLOOR).picture.centre();
    };
    // At the default error bound of 0.4 a sample serves up to 0.4 * 50 = 20 away, so 10 is near
    // enough and 30 is not.
    EXPECT_THAT(centre_with("10 0 0 7ffe7f"), Is_Grey(0.5));
    EXPECT_THAT(centre_with("30 0 0 7ffe7f"), Is_Grey(0));  // too far
    EXPECT_THAT(centre_with("10 0 0 fe7f7f"), Is_Grey(0));  // facing elsewhere
    EXPECT_THAT(centre_with("10 3 0 7ffe7f"), Is_Grey(0));  // on a step above
}

TEST(Radiosity_Cache, NearbySamplesBlendByWeightUpToTheNearestCount) {
    // Red, blue and green samples 3, 6 and 9 away, each reaching 50: weights 1 - (d / 50) / 0.4.
    const std::string cache =
        "B1\nP\nC1 3 0 0 7ffe7f 1 0 0 50 50 7ffe7f\nC1 6 0 0 7ffe7f 0 0 1 50 50 7ffe7f\n"
        "C1 9 0 0 7ffe7f 0 1 0 50 50 7ffe7f\n";
    const auto centre_with = [&](const std::string& items) {
        return continue_from(cache, settings(items) + FLOOR).picture.centre();
    };
    // The floor shows half of the blend.
    const Pixel all_three = {0.85 / 4.2, 0.55 / 4.2, 0.7 / 4.2};
    // The weights are 0.85, 0.7 and 0.55, or 2.1 in total; halving the blend doubles the divisor
    // to 4.2. Blue is nearer than green and so weighs more.
    EXPECT_THAT(centre_with(""), Is_Colour(all_three, 0.01));
    EXPECT_THAT(centre_with("nearest_count 3"), Is_Colour(all_three, 0.01));
    // Only the nearest sample is left, so its weight cancels out and half of pure red remains.
    EXPECT_THAT(centre_with("nearest_count 1"), Is_Colour({0.5, 0, 0}, 0.01));
}

TEST(Radiosity_Cache, OutlivesAnInterruptAndSparesThePrepass) {
    const Workspace workspace;
    const std::string scene_text = settings("count 20") + FLOOR + RED_WALL;
    workspace.write("scene.kvn", scene_text);
    // The picture is large and finely sampled, so the render is still busy when the signal
    // arrives.
    const pid_t process =
        workspace.start("exec korvane +Iscene.kvn -F +QR +W4000 +H4000 +SP64 +EP64 +A0.0 +R9");
    // The P line shows that the pre-pass is over; a signal before it would leave a cache without a
    // final brightness.
    EXPECT_TRUE(Wait_Until([&] { return workspace.read("scene.rca").find("P\n") != std::string::npos; }));
    kill(process, SIGINT);
    ASSERT_EQ(workspace.finish(process).exit_code, 2);
    const std::string cache = workspace.read("scene.rca");
    // The program separates the fields with tabs, while the caches written by hand above also use
    // spaces. Reading has to accept both.
    EXPECT_THAT(cache, ContainsRegex(
                           "^C1(\t[-.e0-9]+){3}\t7ffe7f(\t[01]\\.[0-9]{4}){3}(\t[.0-9]+){2}\t[0-9a-f]{6}\n"));

    // A mistake in the scene does not cost the samples.
    EXPECT_EQ(workspace.render("sphere {", "+QR +C").exit_code, 1);
    EXPECT_EQ(workspace.read("scene.rca"), cache);

    const Outcome continued = continue_from(cache, scene_text);
    EXPECT_GT(figure_after("Reloaded", continued.messages), 0);
    // Nothing may be gathered anew: each of the 32 * 32 pixels finds a stored sample, and no
    // pre-pass adds to the count.
    EXPECT_EQ(figure_after("calculated:", continued.messages), 0);
    EXPECT_EQ(figure_after("samples reused:", continued.messages), 32 * 32);
    EXPECT_THAT(continued.picture.centre(), Is_Colour(Render_Picture(scene_text, "+QR").centre(), 0.1));
}

}  // namespace
