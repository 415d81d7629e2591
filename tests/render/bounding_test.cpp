// The hierarchy and the two buffers: that they never change a picture, and that they do save work.
#include "support/bounding.h"

#include <regex>

namespace {

// Things of all sizes around the cameras and the lights, some of which stand within their boxes.
const std::string CLUTTER = R"(
    #default { pigment { rgb <1, 0.8, 0.6> } finish { reflection 0.2 } }
    #declare S = seed(3);
    #declare I = 0;
    #while (I < 150)
        object {
            #switch (mod(I, 5))
                #case (0) sphere { 0, 0.5 } #break
                #case (1) box { -0.3, 0.4 } #break
                #case (2) triangle { x, y, z } #break
                #case (3) disc { 0, y, 0.6 hollow no_shadow } #break
                #else difference { sphere { 0, 0.5 } box { 0, 1 } box { -1, 0 } pigment { rgbf 0.8 } }
            #end
            scale 0.1 + 1.5 * rand(S)
            rotate 360 * <rand(S), rand(S), rand(S)>
            translate 10 * <rand(S), rand(S), rand(S)> - 5
        }
        #declare I = I + 1;
    #end
    plane { y, -5 }
    torus { 6, 0.2 }
    light_source { <0.1, 0.1, 0.3>, rgb 0.5 }
    light_source { <3, 20, -9>, rgb 0.5 looks_like { sphere { 0, 1 } } }
)";

// Three cameras times two sets of switches make six comparisons. The objects are moved to places
// between -5 and 5 on each axis, so the second camera, at <0.1, 0.1, 0.1> before its rotation,
// looks out from within the crowd, while the orthographic one sends parallel rays through it.
TEST(Bounding, ClutterLooksTheSameFromEveryCamera) {
    for (const char* camera :
         {"location <1, 3, -12> look_at 0", "location 0.1 angle 120 rotate <20, 50, 10>",
          "orthographic location -2 * z direction 30 * z right 12 * x up 12 * y rotate 30 * y"}) {
        for (const char* switches : {"+W48 +H36", "+W24 +H18 +A0.1 +J3"}) {
            Expect_Bounding_To_Be_Invisible(CLUTTER + "camera {" + camera + "}", switches);
        }
    }
}

// An inverse shape is the space outside its surface, so a box drawn round the surface does not
// hold the solid. In the third object the inverse sphere of radius 1.2 keeps the corners of the
// box, which lie sqrt(3) = 1.73 from the centre, and the sphere of 0.3 adds a core.
TEST(Bounding, InsidesThatReachBeyondTheirBoxes) {
    const std::string studio =
        "camera { location <2.1, 3.3, -5.2> look_at 0 } light_source { <4, 9, -7>, rgb 1 } #default { "
        "pigment { rgb 1 } }";
    for (const char* object : {
             "plane { y, 0 clipped_by { sphere { 0, 1 inverse } } translate 0.1 * y }",
             "intersection { box { -1, 1 } disc { 0, y, 0.2 } }",
             "intersection { box { -1, 1 } union { sphere { 0, 1.2 inverse } sphere { 0, 0.3 } } }",
             "intersection { box { -1, 1 } plane { y, 0 matrix <1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0.5, 0> } }",
             "intersection { box { -2, 2 } sphere { 0, 1 clipped_by { plane { y, 0 } } } inverse }",
             "sphere { 0, 2 clipped_by { difference { plane { y, 1 } sphere { -z, 1.5 } } } }",
             "sphere { 0, 2 bounded_by { sphere { 0, 1 } } }",
             "plane { y, 0 bounded_by { sphere { 0, 1 } } }",
             "sphere { 0, 1 inverse pigment { rgbt 0.5 } } fog { distance 9 red 1 }",
         }) {
        Expect_Bounding_To_Be_Invisible(studio + object);
    }
}

TEST(Bounding, TensOfThousandsOfCoincidentAndInfiniteObjectsLookLikeOne) {
    const std::string view = "camera { location <0, 1, -5> look_at 0 } light_source { <4, 9, -7>, rgb 1 } ";
    const std::string pair = "sphere { 0, 1 pigment { rgb <1, 0.5, 0> } } plane { y, -1 pigment { rgb 1 } }";
    // 33000 passes of two objects make 66000, beyond the 65535 that 16 bits can hold. The copies
    // coincide, so whichever of them a ray meets first, it must bring back the colour of the
    // single pair.
    const std::string copies = "#declare I = 0; #while (I < 33000) " + pair + " #declare I = I + 1; #end";
    // The reference has one pair and runs with -MB, the crowd with +MB1, so a match also ties the
    // bounded render to an unbounded one.
    const Picture one = Render_Picture(view + pair, "+W16 +H12 -MB");
    EXPECT_EQ(Different_Pixels(Render_Picture(view + copies, "+W16 +H12 +MB1"), one), 0);
}

// More objects than 16 bits can number, so that trees, buffers and their cells must count further.
TEST(Bounding, ACrowdBeyondSixteenBitsOfObjects) {
    // The fixed seed gives the same 70000 spheres whenever the text is parsed; without it two
    // renders could not be compared.
    Expect_Bounding_To_Be_Invisible(R"(
        camera { location -30 * z }
        light_source { <20, 30, -40>, rgb 1 }
        #declare S = seed(5);
        #declare I = 0;
        #while (I < 70000)
            sphere { 16 * <rand(S), rand(S), rand(S)> - 8, 0.15 pigment { rgb <rand(S), 1, 0.5> } }
            #declare I = I + 1;
        #end)",
                                    "+W16 +H16");
}

TEST(Bounding, EachAidIsUsedOnlyWhenSwitchedOnAndSavesTests) {
    const auto report = [](const char* switches) {
        return Render(CLUTTER + "camera { location -12 * z }", switches).messages;
    };
    const auto triangle_tests = [](const std::string& text) {
        std::smatch match;
        // A report without a Triangle row counts as 0. On the right side of the comparison below
        // that makes the test fail, because no count is less than 0.
        return std::regex_search(text, match, std::regex("\nTriangle +([0-9]+)")) ? std::stol(match[1]) : 0;
    };
    const std::string all = report("");
    EXPECT_THAT(all, testing::AllOf(HasSubstr("\nVista Buffer "), HasSubstr("\nLight Buffer ")));
    EXPECT_THAT(report("-UV -UL"), Not(HasSubstr(" Buffer ")));
    // The clutter has little more than 150 objects, far below the 1000 given here, so this render
    // goes without the hierarchy and must need over ten times as many triangle tests.
    EXPECT_LT(10 * triangle_tests(all), triangle_tests(report("+MB1000")));
}

TEST(Bounding, TheVistaBufferRefusesASkewedCamera) {
    // This up vector leans by 0.1 along x, the axis of the default right vector, so the two are
    // not perpendicular.
    const std::string skewed = "camera { up <0.1, 1, 0> } sphere { 5 * z, 1 }";
    const Outcome outcome = Render(skewed, "+MB1");
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_THAT(outcome.messages,
                HasSubstr("Cannot use non-perpendicular camera vectors with vista buffer."));
    // The same camera is fine once -UV turns the vista buffer off, so the refusal belongs to the
    // buffer and not to the camera.
    EXPECT_EQ(Render(skewed, "+MB1 -UV").exit_code, 0);
}

}  // namespace
