// Composites, clipping and mirroring, against the same solids made another way.
#include "support/front_view.h"

namespace {

const std::string STUDIO = R"(
    camera { location <2.1, 2.7, -4.3> look_at 0 }
    light_source { <4, 9, -7>, rgb 1 }
    background { rgb <0, 0, 0.4> }
    #default { pigment { rgb 1 } }
    #declare Cube = box { -1, 1 }
)";

TEST(CSG, SameSolidsGiveTheSamePicture) {
    const std::pair<const char*, const char*> pairs[] = {
        {"intersection { plane { x, 1 } plane { -x, 1 } plane { y, 1 } plane { -y, 1 } plane { z, 1 } plane "
         "{ -z, 1 } }",
         "Cube"},
        {"difference { box { -1, <1, 3, 1> } plane { -y, -1 } }", "Cube"},
        {"merge { sphere { -0.2 * x, 0.7 } sphere { 0.2 * x, 0.7 } object { Cube } }", "Cube"},
        {"difference { box { -1, 1 } sphere { 0, 1.3 } }",
         "union { object { Cube inverse } sphere { 0, 1.3 } inverse }"},
        {"intersection { box { -1, 1 } sphere { 0, 1.3 } }",
         "union { object { Cube clipped_by { sphere { 0, 1.3 } } } sphere { 0, 1.3 clipped_by { Cube } } }"},
        {"difference { object { Cube } union { sphere { x, 0.8 } union { sphere { -x, 0.8 } sphere { y, 0.5 "
         "} } } }",
         "difference { object { Cube } sphere { x, 0.8 } sphere { -x, 0.8 } sphere { y, 0.5 } }"},
        // The shape that a light looks like is cut away with the light, which gives none here.
        {"difference { object { Cube } light_source { 0, rgb 0 looks_like { sphere { 0, 1.3 } } } }",
         "difference { object { Cube } sphere { 0, 1.3 } }"},
        {"sphere { <0.5, 0, 0>, 0.5 scale -2 }", "sphere { -x, 1 }"},
        {"plane { y, 1 matrix <1, 0, 0, 0, -2, 0, 0, 0, 1, 0, 1, 0> }", "plane { -y, 1 }"},
        {"object { Cube scale <-1, 0.5, 1> rotate 90 * z translate x }",
         "box { <0.5, -1, -1>, <1.5, 1, 1> }"},
    };
    for (const auto& [one, other] : pairs) {
        EXPECT_LE(Different_Pixels(Render_Picture(STUDIO + one), Render_Picture(STUDIO + other), ONE_LEVEL),
                  1)
            << one;
    }
}

TEST(CSG, AMergeHasNoInnerSurfacesAndChildrenInheritTheTexture) {
    const std::string parts =
        "{ sphere { -0.5 * z, 1 } sphere { 0.5 * z, 1 } pigment { rgbt <0, 0, 0, 0.8> } }";
    Expect_Pixels(
        {{"union" + parts, Grey(std::pow(0.8, 4))},
         {"merge" + parts, Grey(std::pow(0.8, 2))},
         {"union { sphere { 0, 1 } sphere { 9, 1 pigment { red 1 } } pigment { green 1 } finish { Glow } }",
          {0, 1, 0}}},
        "background { rgb 1 }");
}

// A composite answers some inside tests of its children from their boxes alone; the answers must not change.
TEST(CSG, InsideAnswersFromBoxesMatchTheSolids) {
    const std::string glowing = " finish { Glow } }";
    Expect_Pixels(
        {// The faces of the box lie in the ball, though outside the box that bounds it, whose box it takes.
         {"difference { box { -1, 1 } sphere { 0, 1.3 bounded_by { box { -0.1, 0.1 } } }" + glowing, Grey(0),
          0.5, "-UR"},
         {"difference { box { -1, 1 } cylinder { -2 * z, 2 * z, 0.2 translate 0.5 * x }" + glowing, Grey(0),
          0.5},
         {"difference { box { -1, 1 } cylinder { -2 * z, 2 * z, 0.2 translate 0.5 * x }" + glowing, Grey(1),
          -0.5},
         // An inverted quadric turns its terms round as well as its flag.
         {"difference { box { -1, 1 } quadric { <1, 1, 0>, 0, 0, -0.04 }" + glowing, Grey(0), 0},
         {"difference { box { -1, 1 } quadric { <1, 1, 0>, 0, 0, -0.04 }" + glowing, Grey(1), 0.5},
         {"intersection { box { -1, 1 } sphere { 0, 0.5 }" + glowing, Grey(0), 0.7},
         {"intersection { box { -1, 1 } sphere { 0, 0.5 }" + glowing, Grey(1), 0.3}});
}

TEST(CSG, AFullIntersectionStackDropsHitsAndSaysSo) {
    const std::string ball = "sphere { 0, 1 finish { Glow } }";
    const Outcome none = Render(FRONT_VIEW + "global_settings { max_intersections 1 }" + ball);
    EXPECT_THAT(none.picture.centre(), Is_Grey(0));
    EXPECT_THAT(none.messages, HasSubstr("I-Stack overflows:"));

    const Workspace workspace;
    workspace.render(FRONT_VIEW + "global_settings { max_intersections 1 + 9 * clock }" + ball, "+KFF2");
    EXPECT_THAT(Decode_Ppm(workspace.read("scene2.ppm")).centre(), Is_Grey(1));
}

}  // namespace
