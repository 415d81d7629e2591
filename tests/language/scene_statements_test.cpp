// default, global_settings, transforms and the other statements of the top level.
#include "support/scene_output.h"

namespace {

const std::string WALL = "plane { z, 1 pigment { rgb 1 } finish { ambient 0.25 } }";

// A lopsided box, lit so that every move shows.
Picture moved_box(const std::string& declarations, const std::string& items) {
    return Render_Picture(declarations + "camera { location -9 * z } light_source { <5,6,-9> rgb 1 }" +
                          "box { 0, <1,2,3> pigment { rgb 1 } " + items + " }");
}

Scene_Message radiosity(const std::string& item, const std::string& message) {
    return {"global_settings { radiosity { " + item + " } }", "Radiosity " + message};
}

}  // namespace

TEST(Default, ChangesWhatFollowsIt) {
    const Picture picture = Render_Picture(R"(
        default { pigment { rgb <1, 0.5, 0> } } #default { finish { ambient 1 } }
        #if (0) #default { pigment { rgb 0 } } #end
        box { <-9,-9,1>, <0,9,2> }
        default { texture { pigment { blue 1 } } }
        box { <0,-9,1>, <9,9,2> finish { ambient 0.5 } })");
    EXPECT_THAT(picture.at(4, 16), Is_Colour({1, 0.5, 0}));
    EXPECT_THAT(picture.at(28, 16), Is_Colour({0, 0, 0.5}));
}

TEST(Default, CameraIsTheStartOfDeclaredCameras) {
    const std::string turned = "default { camera { direction -z } }" + WALL;
    EXPECT_THAT(Render_Picture(turned).centre(), Is_Grey(0.25));
    EXPECT_THAT(Render_Picture(turned + "#declare C = camera { } camera { C }").centre(), Is_Grey(0));
}

TEST(GlobalSettings, ShowInThePicture) {
    const auto centre = [](const std::string& items) {
        return Render_Picture("global_settings { " + items + " }" + WALL, "Display_Gamma=2").centre();
    };
    EXPECT_THAT(centre("ambient_light rgb <2, 1, 0>"), Is_Colour({0.5, 0.25, 0}));
    EXPECT_THAT(centre("assumed_gamma 1"), Is_Grey(0.5));
    EXPECT_THAT(centre("assumed_gamma 1 assumed_gamma 2.09 hf_gray_16 off"), Is_Grey(0.25));
}

TEST(GlobalSettings, LimitReflections) {
    // Each bounce between the mirrors adds half as much as the one before.
    const auto centre = [](const std::string& settings) {
        return Render_Picture(settings +
                              "default { pigment { rgb 1 } finish { ambient 0.4 reflection 0.5 } }"
                              "plane { z, 1 } plane { z, -1 }")
            .centre();
    };
    EXPECT_THAT(centre(""), Is_Grey(0.775));
    EXPECT_THAT(centre("global_settings { max_trace_level 2 }"), Is_Grey(0.6));
    EXPECT_THAT(centre("max_trace_level 1.9"), Is_Grey(0.4));
    EXPECT_THAT(centre("global_settings { adc_bailout 0.2 }"), Is_Grey(0.7));
}

TEST(Transforms, AgreeHoweverTheyAreWritten) {
    const Picture expected = moved_box("", "scale <2,1,1> rotate 90 * z translate <1,-1,0>");
    EXPECT_GT(Different_Pixels(expected, moved_box("", "")), 20);
    const std::string declarations = R"(
        #declare Wide = transform { scale <2,0,0> }
        #declare Turn = transform { rotate 90 * z }
        #declare All = transform { Wide transform Turn matrix <1 0 0  0 1 0  0 0 1  1, -1 0> })";
    for (const char* items : {"transform All", "matrix <0,2,0, -1,0,0, 0,0,1, 1,-1,0>"}) {
        EXPECT_EQ(Different_Pixels(expected, moved_box(declarations, items), ONE_LEVEL), 0) << items;
    }
}

TEST(SceneStatements, WarnAndGoOn) {
    Expect_Messages({
        {"sphere { 0, 1 scale y }",
         "Scale X by 0.0. Changed to 1.0.\nscene.kvn:1: warning: Illegal Value: Scale Z"},
        {"sphere { 0, 1 matrix <0,0,0, 0,1,0, 0,0,1, 0,0,0> }",
         "Illegal matrix column: Scale by 0.0. Changed to 1.0."},
        {"global_settings { number_of_waves 0 }" + WALL, "Illegal Value: Number_Of_Waves = 0. Changed to 1."},
        {Repeated("sky_sphere { pigment { rgb 1 } }", 2) + WALL,
         "Only one sky-sphere allowed (last one will be used)."},
        {"global_settings { radiosity { count 1600 gray_threshold 1 distance_maximum 0 } }" + WALL,
         "experimental features:\n radiosity"},
    });
}

TEST(SceneStatements, RefuseValuesOutOfRange) {
    Expect_Errors({
        {"#declare A = sphere { 0, 1 }", "No objects in scene."},
        {"default { texture { checker texture { } texture { } } }",
         "Default texture cannot be material map or tiles."},
        {"#declare T = texture { } texture { } default { texture { T } }",
         "Default texture cannot be layered."},
        {"sphere { 0, 1 transform { } }", "transform identifier expected but { found"},
        {"sphere { 0, 1 matrix <1,0,0, 0,1,0, 0,0,1> }", "numeric expression expected but > found"},
        {"global_settings { max_intersections 0 }", "max_intersections must be at least 1."},
        radiosity("brightness 0", "brightness must be a positive number."),
        radiosity("count 0.5", "count must be a positive number."),
        radiosity("count 1601", "count can not be more than 1600."),
        radiosity("distance_maximum -1", "distance maximum must be a positive number."),
        radiosity("error_bound 1e999 * 0", "error bound must be a positive number."),
        radiosity("gray_threshold 1.1", "gray threshold must be from 0.0 to 1.0."),
        radiosity("low_error_factor 0", "low error factor must be a positive number."),
        radiosity("minimum_reuse -1", "min reuse can not be a negative number."),
        radiosity("nearest_count 11", "nearest count must be a value from 1 to 10."),
        radiosity("recursion_limit 0", "recursion limit must be a positive number."),
    });
}
