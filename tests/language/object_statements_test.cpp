// The mistakes that object and light statements report, and what they do with bounds and unions.
#include "support/program.h"

namespace {

const std::string BALL = "sphere { 5 * z, 1 ";
const std::string BOUND = "bounded_by { box { -9, 9 } } ";
const std::string CLIP = "clipped_by { box { -9, 9 } } ";
const std::string LIGHT = "light_source { 0, rgb 1 ";

TEST(ObjectStatements, Errors) {
    Expect_Errors({
        {"object { }", "object expected but } found instead"},
        {BALL + "bounded_by { translate x } }", "object expected but"},
        {BALL + BOUND + "bounded_by { clipped_by } }", "Cannot link clips with previous bounds."},
        {BALL + CLIP + "clipped_by { bounded_by } }", "Cannot link bounds with previous clips."},
        {BALL + BOUND + "clipped_by { bounded_by }" + BOUND + "}",
         "Cannot add bounds after linking bounds and clips."},
        {BALL + CLIP + "bounded_by { clipped_by }" + CLIP + "}",
         "Cannot add clips after linking bounds and clips."},
        {BALL + "clipped_by { triangle { x, y, z } } }", "Illegal texture or patch in clip or bound."},
        {BALL + "sturm }", "Keyword 'sturm' cannot be used this object."},
        {BALL + "water_level 1 }", "Keyword 'water_level' cannot be used this object."},
        {BALL + "light_source { } }", "Light source must be defined using new syntax."},
        {BALL + "matrix <1, 1, 0, 2, 2, 0, 0, 0, 1, 0, 0, 0> }", "Singular matrix in MInvers."},
        {LIGHT + "radius 5 }", "Keyword 'radius' cannot be used standard light source."},
        {LIGHT + "looks_like { sphere { 0, 1 } } looks_like { } }",
         "Only one looks_like allowed per light_source."},
        {LIGHT + "area_light x, y, 0, 2 }", "An area light needs at least 1 light along each axis."},
        {LIGHT + "area_light x, y, 65536, 65536 }", "An area light can have at most 16777216 lights in all."},
        {LIGHT + "no_shadow }", "No matching } in light_source"},
        {"global_settings { max_intersections 0 }" + BALL + "}", "max_intersections"},
        {"#declare A = sphere { 0, 1 } #while (1) #declare A = intersection { plane { y, 0 } A } #end",
         "Objects nested too deeply"},
    });
}

TEST(ObjectStatements, Warnings) {
    const std::string pair = BALL + "}" + BALL + "}";
    Expect_Messages({
        {"composite {" + pair + "}", "Use union instead of composite."},
        {"union {" + BALL + "} }", "Should have at least 2 objects in csg."},
        {"intersection { triangle { x, y, z }" + BALL + "} }", "Patch objects not allowed in intersection."},
        {"intersection { sphere { 9, 1 }" + BALL + "} }", "Degenerate CSG bounding box (not used!)."},
        {"triangle { x, y, z inverse }", "Cannot invert a patch object."},
        {BALL + "color red 1 }", "Quick color belongs in texture. Color ignored."},
        {"#declare A = " + BALL + "} box { A }",
         "Found object identifier that should be in object statement."},
        {BALL + BOUND + "}", "Unnecessary bounding object removed."},
        {"union {" + pair + BOUND + "}", "CSG union unnecessarily bounded."},
        {"sphere { 0, 1 }", "Camera is inside a non-hollow object."},
    });
}

TEST(ObjectStatements, UnionsAreSplitUnlessBoundedOrClipped) {
    const std::string start = "union { union {" + BALL + "}" + BALL + "} } plane { y, -1 }" + LIGHT + "}";
    const std::string finite = "union {" + BALL + "}" + BALL + "}";
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {start + "}", "", "3 frame level objects; 1 infinite"},
        {start + "}", "-MB", "1 frame level objects; 1 infinite"},
        {start + CLIP + "}", "", "1 frame level objects; 0 infinite"},
        {start + BOUND + "}", "+SU", "1 frame level objects; 0 infinite"},
        {finite + BOUND + "}", "+SU", "2 frame level objects; 0 infinite"},
    };
    for (const auto& [scene_text, switches, count] : cases) {
        EXPECT_THAT(Render(scene_text, switches).messages, HasSubstr(count)) << scene_text;
    }
}

TEST(ObjectStatements, HollowReachesTheShapesThatDoNotSayOtherwise) {
    const auto camera_is_walled_in = [](const std::string& room) {
        return Render("union { union { sphere { 0, 9 " + room + "}" + BALL + "hollow } }" + BALL +
                      "hollow } hollow }")
                   .messages.find("non-hollow") != std::string::npos;
    };
    EXPECT_FALSE(camera_is_walled_in(""));
    EXPECT_TRUE(camera_is_walled_in("interior { } hollow off"));
}

}  // namespace
