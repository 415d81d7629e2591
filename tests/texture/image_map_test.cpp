// Image maps and material maps: projections, interpolation and transparency.
#include "support/texture_probe.h"

namespace {

using namespace std::string_literals;

constexpr Pixel YELLOW = {1, 1, 0};

// Red and green above blue and yellow, as true colour and with the palette indices 0 to 3.
class Image_Map_Test : public testing::Test {
protected:
    // The workspace member is built before this body runs, and each test gets a fixture object of
    // its own, so both images are on disk before a test starts to use them.
    Image_Map_Test() {
        workspace.write("four.ppm", "P3 2 2 255  255 0 0  0 255 0  0 0 255  255 255 0\n");
        // The s suffix makes a std::string that counts its zero bytes. As a plain literal the data
        // would be taken for a C string, which ends at the first zero, and here that is the very
        // first byte.
        workspace.write("four.tga",
                        "\0\1\1\0\0\4\0\x18\0\0\0\0\2\0\2\0\x08\x20"
                        "\0\0\xFF\0\xFF\0\xFF\0\0\0\xFF\xFF\0\1\2\3"s);
    }

    // The settings go behind the file name and inside the braces of image_map. An empty string
    // therefore gives the default map, which is flat and repeats.
    static std::string image(const std::string& settings) {
        return R"(pigment { image_map { ppm "four.ppm" )" + settings + " } }";
    }
    // The same wrapper around the palette image. The tests that set filter or transmit by colour
    // number need this one, because the true-colour file refuses them.
    static std::string indexed(const std::string& settings) {
        return R"(pigment { image_map { tga "four.tga" )" + settings + " } }";
    }

    Workspace workspace;
};

// The flat map lays the image on the unit square of x and y with y pointing up, so the top row is
// met above y = 0.5. The point <-0.25, 2.25, 0> wraps to <0.75, 0.25> and finds yellow. The 9 in
// the first point shows that z plays no part.
TEST_F(Image_Map_Test, Projections) {
    // Grey(0.5) is the background seen through a clear spot. With once, x = 1.25 lies off the
    // image and stays clear instead of wrapping to 0.25. Along the axis of map_type 2, y = 3.75
    // wraps to 0.75 and meets the green row, unless once is given. The paired probes of types 1
    // and 5 look in opposite directions and land in opposite corners.
    Expect_Probes(
        {
            {image(""), "<0.25, 0.75, 9>", RED},
            {image(""), "<-0.25, 2.25, 0>", YELLOW},
            {image("map_type 3"), "<0.75, 0.75, 0>", GREEN},
            {image("once"), "<0.25, 0.25, 0>", BLUE},
            {image("once"), "<1.25, 0.25, 0>", Grey(0.5)},
            {image("map_type 1"), "<0, 5, 5>", RED},
            {image("map_type 1"), "<0, -5, -5>", YELLOW},
            {image("map_type 2"), "<0, 3.75, -5>", GREEN},
            {image("map_type 2 once"), "<0, 3.75, -5>", Grey(0.5)},
            {image("map_type 5"), "<0, 0.3, 1>", RED},
            {image("map_type 5"), "<0, -0.3, -1>", YELLOW},
        },
        "background { rgb 0.5 }", "", workspace);
}

// Pure pixel colours sit half a unit apart, so x = 0.1245 is a quarter of the way from red to
// green. At <0.2495, 0.2495> four pixels mix equally, and only blue brings blue, hence 0.25. At x
// = 0.7495 green mixes with the red of the next copy, which once removes.
TEST_F(Image_Map_Test, Interpolation_And_Palette_Transparency) {
    // For interpolate 4 the expected 1/12 agrees with weights by inverse squared distance: 1/4 to
    // the upper two pixels and 5/4 to the lower two give 5, 5, 1 and 1 parts of 12. In the palette
    // rows only colour 1, green, turns clear. With filter all 1, yellow tints the grey background
    // to {0.5, 0.5, 0}.
    Expect_Probes(
        {
            {image("interpolate 2"), "<0.1245, 0.4994, 0>", {0.75, 0.25, 0}},
            {image("interpolate 2"), "<0.2495, 0.2495, 0>", {0.5, 0.5, 0.25}},
            {image("interpolate 2"), "<0.7495, 0.499, 0>", {0.5, 0.5, 0}},
            {image("interpolate 2 once"), "<0.7495, 0.499, 0>", GREEN},
            {image("interpolate 4"), "<0.2495, 0.4995, 0>", {0.5, 0.5, 1.0 / 12}},
            {indexed("transmit 1, 1"), "<0.75, 0.75, 0>", Grey(0.5)},
            {indexed("transmit 1, 1"), "<0.25, 0.75, 0>", RED},
            {indexed("filter all 1"), "<0.75, 0.25, 0>", {0.5, 0.5, 0}},
        },
        "background { rgb 0.5 }", "", workspace);
}

// The index picks a texture modulo the length of the list. With three textures, index 3 comes back
// to the first, red, and the red level 5 of the one-pixel file gives 5 mod 3 = 2, blue. A point
// that once leaves off the image takes the first texture too.
TEST_F(Image_Map_Test, Material_Maps_Choose_By_Index_Or_Red_Level) {
    // The last brace closes the material_map that the users of this string open, so the string
    // cannot stand alone.
    const std::string textures =
        "texture { pigment { rgb x } } texture { pigment { rgb y } } texture { pigment { rgb z } } }";
    const std::string by_index = R"(material_map { tga "four.tga" )" + textures;
    workspace.write("five.ppm", "P3 1 1 255  5 0 0\n");
    Expect_Probes(
        {
            {by_index, "<0.75, 0.75, 0>", GREEN},
            {by_index, "<0.25, 0.25, 0>", BLUE},
            {by_index, "<0.75, 0.25, 0>", RED},
            {R"(material_map { tga "four.tga" once )" + textures, "<1.25, 0.25, 0>", RED},
            {R"(material_map { ppm "five.ppm" interpolate 4 )" + textures, "0.37", BLUE},
        },
        "", "", workspace);
}

TEST_F(Image_Map_Test, Images_Alone_Or_In_A_Pigment_Map_Shadow_Only_Where_They_Are_Opaque) {
    // One white pixel whose alpha is 0.
    workspace.write("clear.tga", "\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x20\x28\xFF\xFF\xFF\0"s);
    // The number is the light left on the wall behind a box with this pigment: 1 when the shadow
    // ray passes, 0 when it is stopped. In the second case translate 9 moves the single image well
    // away from the box, which spans only -1 to 1 in x and y.
    const std::pair<std::string, double> cases[] = {
        {R"(image_map { tga "clear.tga" })", 1},
        {R"(bozo pigment_map { [0 image_map { ppm "four.ppm" once } translate 9] })", 1},
        {R"(bozo pigment_map { [0 image_map { tga "four.tga" transmit all 1 }] })", 1},
        {R"(average pigment_map { [image_map { tga "clear.tga" }] })", 1},
        {R"(bozo pigment_map { [0 image_map { ppm "four.ppm" }] })", 0},
    };
    // The box goes between the light at z = -9 and the camera at z = -1, so it is behind the
    // camera and out of view. The picture shows the bare wall, lit head on, and its level tells
    // only whether the box cast a shadow.
    const std::string lit_wall = R"(camera { location -z } light_source { -9 * z, rgb 1 }
        plane { z, 0 pigment { rgb 1 } finish { ambient 0 diffuse 1 } })";
    for (const auto& [pigment, level] : cases) {
        const Picture picture =
            workspace.picture(lit_wall + "box { <-1, -1, -5>, <1, 1, -4> pigment { " + pigment + " } }");
        EXPECT_THAT(picture.centre(), Is_Grey(level)) << pigment;
    }
}

// One plane carries sixteen textures, four map types at four scales. With transmit all 0.9 no
// layer hides those below it, so they matter to the picture as well.
TEST_F(Image_Map_Test, No_Coordinate_Reads_Outside_The_Image) {
    std::string scene = "light_source { -z, rgb 1 } plane { z, 1 ";
    for (const std::string type : {"0", "1", "2", "5"}) {
        // Small scales blow the image coordinates up and large ones squeeze them together. The
        // last entry scales in two steps because their product, 1e-400, is below the range of a
        // double, while each step alone can be written down.
        for (const std::string scale : {"1", "1e-300", "1e300", "1e-200 scale 1e-200"}) {
            const std::string file = R"({ tga "four.tga" interpolate 4 map_type )" + type;
            scene += "texture { pigment { image_map " + file + " transmit all 0.9 } } normal { bump_map " +
                     file + " } } translate -z scale " + scale + " translate z }\n";
        }
    }
    // What is seen does not matter here, only that the renderer finishes normally. The added brace
    // closes the plane opened in the first string.
    EXPECT_EQ(workspace.render(scene + "}", "+W8 +H8").exit_code, 0);
}

// Brightness and index rank the colours differently: blue has a higher index than green but is
// darker. The relief must therefore change under use_index, while the palette file must otherwise
// match the true-colour file pixel for pixel. When both words are given, the later one, use_color,
// wins.
TEST_F(Image_Map_Test, A_Palette_Bump_Map_Rises_By_Brightness_Unless_Told_To_Use_The_Index) {
    const auto look = [&](const std::string& file) {
        return workspace.picture(
            "camera { location -3 * z look_at 0 } light_source { <-5, 5, -5>, rgb 1 }"
            "plane { z, 0 pigment { rgb 1 } normal { bump_map { " +
            file + " interpolate 2 } bump_size 2 } translate -0.5 }");
    };
    const Picture true_colour = look(R"(ppm "four.ppm")");
    EXPECT_EQ(Different_Pixels(look(R"(tga "four.tga")"), true_colour), 0);
    EXPECT_EQ(Different_Pixels(look(R"(tga "four.tga" use_index use_color)"), true_colour), 0);
    EXPECT_GT(Different_Pixels(look(R"(tga "four.tga" use_index)"), true_colour), 100);
}

// The vector draws a message but does not stop the render, and the picture must equal that of the
// same scene without it. The shared string leaves the plane open, so each use has to close it.
TEST_F(Image_Map_Test, An_Orientation_Vector_Of_The_Old_Syntax_Is_Ignored) {
    const std::string scene = "camera { location -z look_at 0 } plane { z, 0 finish { ambient 1 } ";
    const Outcome old = workspace.render(scene + R"(pigment { image_map { <1, 0, 0> ppm "four.ppm" } } })");
    EXPECT_THAT(old.messages, HasSubstr("Old style orientation vector or map type not supported."));
    EXPECT_EQ(Different_Pixels(old.picture, workspace.picture(scene + image("") + " }")), 0);
}

TEST_F(Image_Map_Test, Errors) {
    // The palette ends at index 3. The value 3.995 is refused although it is below 4, so the
    // number is not simply cut down to 3.
    const Scene_Message cases[] = {
        {image("filter 0, 0.5"), "Keyword 'filter' cannot be used non color-mapped image."},
        {indexed("filter 3.995, 0.5"), "FILTER color register value out of range."},
        {indexed("transmit -2, 0.5"), "TRANSMIT color register value out of range."},
        {indexed("alpha 1, 0.5"), "filter or transmit expected"},
        {image("interpolate 3"), "Unknown interpolation type 3"},
        {R"(pigment { image_map { "four.ppm" } })", "map file spec expected"},
        {R"(texture { material_map { ppm "four.ppm" } })", "texture expected"},
    };
    for (const auto& [modifier, message] : cases) {
        const Outcome outcome = workspace.render("sphere { 0, 1 " + modifier + " }");
        EXPECT_EQ(outcome.exit_code, 1) << modifier;
        EXPECT_THAT(outcome.messages, HasSubstr(message));
    }
}

TEST(Image_Map, A_Missing_File_Is_Named_At_Its_Line) {
    const std::pair<std::string, std::string> readers[] = {
        {"gif", "Error opening GIF image."},      {"iff", "Error opening IFF image."},
        {"tga", "Error opening TGA image."},      {"pgm", "Cannot open PGM image none."},
        {"ppm", "Error opening PPM image none."}, {"png", "Error opening PNG file."},
    };
    std::vector<Scene_Message> cases;
    for (const auto& [type, message] : readers) {
        const std::string file = type + " \"none\"";
        cases.push_back(
            {"sphere { 0, 1\n pigment { image_map { " + file + " } } }", "scene.kvn:2: error: " + message});
        cases.push_back(
            {"sphere { 0, 1 normal {\n\n bump_map { " + file + " } } }", "scene.kvn:3: error: " + message});
        cases.push_back({"sphere { 0, 1 texture { material_map {\n " + file + " texture { } } } }",
                         "scene.kvn:2: error: " + message});
    }
    Expect_Errors(cases);
}

}  // namespace
