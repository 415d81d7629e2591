// Lathes, prisms and surfaces of revolution.
#include "support/program.h"
#include "support/same_solid.h"
#include "support/shape_properties.h"

namespace {

using testing::DoubleNear;
using testing::Pointwise;

const std::string CYLINDER = "cylinder { -0.9 * y, 1.1 * y, 0.8 }";
const std::string CONE = "cone { -0.9 * y, 1.17, 1.1 * y, 0 }";
const std::string BOX = "box { <-0.9, -0.6, -1.1>, <1.2, 0.7, 0.8> }";
// The first corner returns at the end to close the loop, and point counts include it: 5 for the
// square alone, 9 with a triangle of four points behind it.
const std::string SQUARE = "<-1,-1>, <1,-1>, <1,1>, <-1,1>, <-1,-1>";

// Needs exactly as many hits as there are depths, in the same order; an empty list demands a miss.
void expect_depths(const std::string& text, const Vector& origin, const Vector& direction,
                   const std::vector<double>& depths) {
    EXPECT_THAT(Hit_Depths(*Parse_Test_Object(text), origin, direction), Pointwise(DoubleNear(1e-9), depths))
        << text;
}

// In a cubic spline the first and last points are guides, so the third curve runs from <1,-1> back
// to <1,-1>. The Bezier profile starts and ends on the axis instead; the last one ends at radius
// 1.2 and is open.
TEST(Lathe, HasTheSharedProperties) {
    Expect_Shape_Properties({
        {"lathe { 5, <0.5,-1>, <1.5,-0.5>, <1,1>, <0.7,0.2>, <0.5,-1> }"},
        {"lathe { quadratic_spline 6, <0.5,0>, <1,-1>, <1.5,0>, <1,1>, <0.5,0>, <1,-1> sturm }"},
        {"lathe { cubic_spline 7, <0.5,0>, <1,-1>, <1.5,0>, <1,1>, <0.5,0>, <1,-1>, <1.5,0> }"},
        {"lathe { bezier_spline 8, <0,-1>, <2,-1.5>, <1,0>, <1,0>, <1,0>, <0.2,0>, <1,2>, <0,1> }"},
        {"lathe { cubic_spline 5, <0,-2>, <1,-1>, <0.5,0>, <1.2,1>, <0,2> }", Shape_Kind::Open},
    });
}

// The control points of the cone's second Bezier segment lie on one line, <0.585,0.1> being its
// middle, so the curve is straight. The guides of the cubic case cannot bend a side whose points
// all have the radius 0.8.
TEST(Lathe, MatchesSimplerSolidsFromLevelAndUprightRays) {
    Expect_Same_Solids({
        {"lathe { 6, <0,-0.9>, <0.8,-0.9>, <0.8,0>, <0.8,0.5>, <0.8,1.1>, <0,1.1> }", CYLINDER},
        {"lathe { 3, <0,-0.9>, <1.17,-0.9>, <0,1.1> }", CONE},
        {"lathe { bezier_spline 8, <0,-0.9>, <0.1,-0.9>, <1,-0.9>, <1.17,-0.9>,"
         "        <1.17,-0.9>, <1.17,-0.9>, <0.585,0.1>, <0,1.1> }",
         CONE},
        {"lathe { cubic_spline 5, <0.8,-2>, <0.8,-0.9>, <0.8,0>, <0.8,1.1>, <0.8,3> }",
         "lathe { 2, <0.8,-0.9>, <0.8,1.1> }"},
    });
}

// Each set of weights also puts the half-way height at 1.5, as in (6 * 1 + 3 * 2) / 8. For sor,
// the slope of the squared radius at a point is twice its radius times the slope between its
// neighbours: 2 * 2 * (5 - 1) / 2 = 8. Half-way, the cubic is the mean of its ends plus an eighth
// of the difference of the slopes.
TEST(Spline, CurvesFollowTheirPoints) {
    // Half-way along, worked out from the weights of each kind: the radius at that height.
    const auto expect_radius = [](const std::string& profile, double height, double radius) {
        // The ray starts on the axis, so the depth of its one hit is the radius itself.
        expect_depths("lathe { " + profile + " }", {0, height, 0}, {1, 0, 0}, {radius});
    };
    expect_radius("quadratic_spline 3, <1,0>, <2,1>, <5,2>", 1.5, (-1 + 6 * 2 + 3 * 5) / 8.0);
    expect_radius("cubic_spline 4, <1,0>, <2,1>, <5,2>, <3,3>", 1.5, (-1 + 9 * 2 + 9 * 5 - 3) / 16.0);
    expect_radius("bezier_spline 4, <1,0>, <2,1>, <5,2>, <3,3>", 1.5, (1 + 3 * 2 + 3 * 5 + 3) / 8.0);
    // The squared radius runs from 4 to 25 with the slopes 8 and 5.
    expect_depths("sor { 4, <1,0>, <2,1>, <5,2>, <3,3> }", {0, 1.5, 0}, {1, 0, 0},
                  {std::sqrt(14.5 + 3.0 / 8)});
}

// A conic sweep scales the outline by the height, so the one from -1 to 1.5 shrinks to a point at
// 0 and widens again, and the open one from 0.5 has no apex.
TEST(Prism, HasTheSharedProperties) {
    Expect_Shape_Properties({
        {"prism { -1, 1, 9, " + SQUARE + ", <0,0>, <0.5,0>, <0,0.5>, <0,0> }"},
        {"prism { quadratic_spline 1, -1, 6, <0,-1>, <1,0>, <0,1>, <-1,0>, <0,-1>, <1,0> }"},
        {"prism { conic_sweep cubic_spline -1, 1.5, 7, <0,-1>, <1,0>, <0,1>, <-1,0>, <0,-1>, <1,0>, <0,1> }"},
        {"prism { bezier_spline 0, 1, 8, <-1,0>, <-1,3>, <1,-1>, <1,0>, <1,0>, <1,-2>, <-1,-2>, <-1,0> sturm "
         "}"},
        {"prism { conic_sweep 0.5, 1.5, 5, " + SQUARE + " open }", Shape_Kind::Open},
    });
}

// Outlines that stop short of their first point get closed. In the pyramid the half-width along x
// is 0.617 times the height, hence the slopes of the planes; these meet at height 0 and need no
// bottom.
TEST(Prism, MatchesBoxesAndPyramids) {
    Expect_Same_Solids({
        {"prism { 0.7, -0.6, 7, <-0.9,-1.1>, <1.2,-1.1>, <1.2,0>, <1.2,0.8>, <0,0.8>, <-0.9,0.8>, "
         "<-0.9,-1.1> }",
         BOX},
        {"prism { -0.6, 0.7, 4, <-0.9,-1.1>, <1.2,-1.1>, <1.2,0.8>, <-0.9,0.8> }", BOX},
        // A uv vector may be written as a sum of `x` and `y`.
        {"prism { linear_sweep -0.6, 0.7, 4, <-0.9,-1.1>, x*1.2 - y*1.1, <1.2,0.8>, <-0.9,0.8> }", BOX},
        {"prism { conic_sweep 0, 2, 5, " + SQUARE + " scale <0.617, 1, 0.47> translate -0.9 * y }",
         "intersection { plane { <1,-0.617,0>, 0 } plane { <-1,-0.617,0>, 0 } plane { <0,-0.47,1>, 0 }"
         "               plane { <0,-0.47,-1>, 0 } plane { y, 2 } translate -0.9 * y }"},
    });
}

TEST(Prism, AVerticalRayMeetsSlantedSidesAndTheApex) {
    const std::string pyramid = "prism { conic_sweep 0, 1, 5, " + SQUARE + " }";
    expect_depths(pyramid, {0.5, -1, 0.2}, {0, 1, 0}, {1.5, 2});
    // Four sides meet the ray at the apex, yet that must come out as a single hit.
    EXPECT_THAT(Hit_Depths(*Parse_Test_Object(pyramid), {0, -1, 0}, {0, 1, 0}),
                Pointwise(DoubleNear(1e-8), {1, 2}));
}

// Along the first segment z is -1 at the start, 1 after a quarter, 0 half-way, -1 after three
// quarters and 1 at the end, so it crosses the ray's z = 0 three times. The second segment does
// the same with the signs turned.
TEST(Prism, ReportsThreeHitsForEachCubicSegment) {
    const std::string zigzags = "<0,-1>, <1,5>, <2,-5>, <3,1>, <3,1>, <4,-5>, <5,5>, <0,-1>";
    EXPECT_EQ(Hit_Depths(*Parse_Test_Object("prism { bezier_spline 0, 1, 8, " + zigzags + " }"), {-1, 0.5, 0},
                         {1, 0, 0})
                  .size(),
              6);
}

TEST(Prism, LoopsWithTheirOwnGuidesCutHoles) {
    // The curve runs from u round to u; the leading -v is a guide, and a cubic loop has v as a
    // second guide at its end.
    const auto loop = [](const std::string& size, bool cubic) {
        return "-v*" + size + ", u*" + size + ", v*" + size + ", -u*" + size + ", -v*" + size + ", u*" +
               size + (cubic ? ", v*" + size : "");
    };
    for (const std::string& text :
         {"prism { quadratic_spline 0, 1, 12, " + loop("2", false) + ", " + loop("1", false) + " }",
          "prism { cubic_spline 0, 1, 14, " + loop("2", true) + ", " + loop("1", true) + " }"}) {
        expect_depths(text, {0, 0.5, -3}, {0, 0, 1}, {1, 2, 4, 5});
    }
}

TEST(Spline, AJointCountsOnceInTheInsideTest) {
    // The diamond comes back to its first point only up to rounding.
    const Object prism = Parse_Test_Object("prism { 0, 1, 5, <1,0>, <0,1>, <-1,0>, <0,-1>, <1,-1e-14> }");
    const Object lathe = Parse_Test_Object("lathe { 5, <3,0>, <2,1>, <1,0>, <2,-1>, <3,0> }");
    // Both points are level with two corners, where segments share an end; counting such a joint
    // twice, or not at all, would turn inside into outside. The offset -1e-15 falls into the gap
    // between the diamond's first point at 0 and its last at -1e-14.
    for (const double offset : {0.0, -1e-15}) {
        EXPECT_TRUE(Inside_Object({0.3, 0.5, offset}, *prism));
        EXPECT_TRUE(Inside_Object({2.3, offset, 0}, *lathe));
    }
    // Level with the top corner, which touches this level without crossing it; counting just one
    // of its two segments would make the points inside.
    EXPECT_FALSE(Inside_Object({-0.5, 0.5, 1}, *prism));
    EXPECT_FALSE(Inside_Object({1.5, 1, 0}, *lathe));
}

// The first and last points just set slopes. In the third case the squared radius starts and ends
// at 0.09 with slopes of about -1.74 and 0.34, so it is about -0.43 half-way, and the surface
// falls into two parts.
TEST(Sor, HasTheSharedProperties) {
    Expect_Shape_Properties({
        {"sor { 7, <0,-2>, <0.6,-1.5>, <1.4,-0.7>, <0.4,0.4>, <0.5,1>, <1,1.5>, <1,2> }"},
        {"sor { 5, <0,-2>, <0,-1>, <1,0>, <0,1>, <0,2> sturm }"},
        {"sor { 5, <9,-2>, <0.3,-1>, <0.3,1>, <1.5,1.1>, <0,2> }"},  // the squared radius dips below 0
        {"sor { 4, <0,-2>, <1,-1>, <0.5,1>, <1,2> open }", Shape_Kind::Open},
    });
}

// All four points of the cone's profile lie on one line with the slope -0.585, so the curve fits
// the cone exactly. The scale of 50 turns the radius 0.016 into 0.8.
TEST(Sor, MatchesSimplerSolidsAlsoDownItsAxis) {
    Expect_Same_Solids({
        {"sor { 5, <0.8,-2>, <0.8,-0.9>, <0.8,0>, <0.8,1.1>, <0.8,2> }", CYLINDER},
        {"sor { 4, <0.8,-2>, <0.8,-0.9>, <0.8,1.1>, <0.8,2> open }",
         "cylinder { -0.9 * y, 1.1 * y, 0.8 open }"},
        {"sor { 4, <1.755,-1.9>, <1.17,-0.9>, <0.117,0.9>, <0,1.1> }",
         "cone { -0.9 * y, 1.17, 0.9 * y, 0.117 }"},
        // Small, but not so near the axis that its side counts as a tip.
        {"sor { 4, <0.016,-1>, <0.016,-0.018>, <0.016,0.022>, <0.016,1> scale 50 }", CYLINDER},
    });
}

// A level ray at either end of the height range meets the side where the profile has that height; where two
// segments meet there, it may meet both.
TEST(Spline, LevelRaysAtTheLowestAndHighestHeightsMeetTheSide) {
    struct Level_Case {
        std::string text;
        double bottom;
        double top;
        double radius;  // at both ends
    };
    for (const auto& [text, bottom, top, radius] : std::vector<Level_Case>{
             {"lathe { 4, <0,0>, <1,0>, <1,1>, <0,1> }", 0, 1, 1},
             {"lathe { 2, <1,1>, <1,0> }", 0, 1, 1},  // runs downwards
             {"lathe { cubic_spline 4, <1,-1>, <1,0>, <1,1>, <1,2> }", 0, 1, 1},
             {"lathe { quadratic_spline 4, <1,-1>, <1,0>, <1,0.5>, <1,1> }", 0, 1, 1},
             {"lathe { 5, <1,0>, <2,-1>, <3,0>, <2,1>, <1,0> }", -1, 1, 2},  // a corner at each end
             {"sor { 4, <1,-1>, <1,0>, <1,1>, <1,2> }", 0, 1, 1},
             {"sor { 5, <1,-1>, <1,0>, <1,0.5>, <1,1>, <1,2> open }", 0, 1, 1},
         }) {
        const Object shape = Parse_Test_Object(text);
        for (const double height : {bottom, top}) {
            std::vector<double> depths = Hit_Depths(*shape, {-4, height, 0}, {1, 0, 0});
            // Drops equal neighbours, so a corner that reports both of its segments, as in 2, 2,
            // 6, 6, passes as 2, 6. This relies on sorted depths.
            depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
            EXPECT_THAT(depths, Pointwise(DoubleNear(1e-9), {4 - radius, 4 + radius}))
                << text << " at the height " << height;
        }
    }
}

// Within 0.01 of the axis a side's normal points up and a cap is too small to meet; a cap's rim is its own.
TEST(Sor, CapsAndNormalsNearTheAxis) {
    const auto tube = [](const std::string& r) {
        return "sor { 4, <" + r + ",-1>, <" + r + ",0>, <" + r + ",1>, <" + r + ",2> }";
    };
    expect_depths(tube("1"), {1, 2, 0}, {0, -1, 0}, {1, 2});
    expect_depths(tube("0.0101"), {0, 2, 0}, {0, -1, 0}, {1, 2});
    expect_depths(tube("0.0099"), {0, 2, 0}, {0, -1, 0}, {});
    for (const auto& [radius, normal] :
         {std::pair{"0.0101", Vector{-1, 0, 0}}, {"0.0099", Vector{0, 1, 0}}}) {
        const Object sor = Parse_Test_Object(tube(radius));
        const auto hit = Nearest_Hit(*sor, {{-1, 0.5, 0}, {1, 0, 0}});
        ASSERT_TRUE(hit) << radius;
        EXPECT_LT(Length(Hit_Normal(*hit) - normal), 1e-9) << radius;
    }
}

TEST(Spline, ThousandsOfPointsRender) {
    const std::string points =
        "#declare I = 0; #while (I < 5000) <1 + 0.1 * sin(I / 9), I / 2500 - 1>"
        "#declare I = I + 1; #end ";
    for (const std::string start : {"lathe { cubic_spline 5000, ", "sor { 5000, ", "prism { -1, 1, 5000, "}) {
        Render_Picture(Shape_Scene(start + points + "}"));
    }
}

// Counts are checked before points are read, so some cases have none. Of two spline keywords the
// last holds. In the cubic prism's six points <0,0> is the first guide and the square closes the
// loop, which leaves nothing for the last guide.
TEST(Spline, BadPointListsAreErrors) {
    Expect_Errors({
        {"lathe { 1, <1,0> }", "Lathe with linear splines must have at least two points."},
        {"lathe { quadratic_spline 2 }", "Lathe with quadratic splines must have at least three points."},
        {"lathe { linear_spline cubic_spline 3 }",
         "Lathe with cubic splines must have at least four points."},
        {"lathe { bezier_spline 0 }", "Lathe with Bezier splines must have four points per segment."},
        {"lathe { 3, <0,0>, <-1,1>, <0,2> }", "Incorrect point in lathe."},
        {"lathe { 1e30, <0,0>, <1,1> }", "expected"},
        {"prism { 0, 1, -1 }", "Prism with linear splines must have at least three points."},
        {"prism { quadratic_spline 0, 1, 4 }",
         "Prism with quadratic splines must have at least five points."},
        {"prism { cubic_spline 0, 1, 5 }", "Prism with cubic splines must have at least six points."},
        {"prism { bezier_spline 0, 1, 6 }", "Prism with Bezier splines must have four points per segment."},
        {"prism { cubic_spline 0, 1, 6, <0,0>, " + SQUARE + " }", "Too few points in prism."},
        {"prism { quadratic_spline 0, 1, 8, <0,0>, " + SQUARE + ", u, v }", "Too few points in prism."},
        {"sor { 3 }", "Surface of revolution must have at least four points."},
        {"sor { 4, <0,0>, <1,1>, <1,1>, <0,2> }", "Incorrect point in surface of revolution."},
        {"sor { 4, <-1,0>, <1,1>, <1,2>, <0,3> }", "Incorrect point in surface of revolution."},
        {"sor { 4, <0,2>, <1,1>, <1,2>, <0,3> }", "Incorrect point in surface of revolution."},
    });
    Expect_Messages({{"prism { 0, 1, 3, <0,0>, <1,0>, <0,1> }", "Linear prism not closed. Closing it."}});
    // Close to the refused lists, but accepted: a negative radius at the ends of a linear lathe,
    // and a sor whose guides share the height of their neighbours.
    Render_Picture("lathe { 3, <-1,0>, <1,1>, <-1,2> } sor { 4, <0,0>, <1,0>, <1,1>, <0,1> }");
}

TEST(Prism, AnUnclosedCurvedOutlineIsLeftOut) {
    for (const std::string spline : {"quadratic_spline", "cubic_spline", "bezier_spline"}) {
        // No point comes twice in this list, so no loop can close, while the count of 8 is enough
        // for each spline.
        const Outcome outcome =
            Render(Shape_Scene("prism { " + spline + " -1, 1, 8, u, v, -u, -v, 2*u, 2*v, -2*u, -2*v }"));
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_THAT(outcome.messages, HasSubstr("Prism not closed. Ignoring it."));
        EXPECT_THAT(outcome.picture.centre(), Is_Colour(outcome.picture.at(0, 0)));
    }
}

}  // namespace
