/*
 * Checks bicubic patches by the depths and normals of hits, by whole pictures and by parse
 * messages. The scene text comes from `patch`, which turns an expression in S and T into control
 * points, so a test names only a formula and the settings. SADDLE and `saddle_distance` describe
 * one surface and must change together. A divided patch is made of flat triangles, so expected
 * heights are often chords of the surface, not points on it.
 */
#include "support/program.h"
#include "support/same_solid.h"
#include "support/shape_properties.h"

namespace {

// The 16 points of a patch, from an expression in S and T, which take the values -1, -1/3, 1/3 and 1.
std::string patch(const std::string& settings, const std::string& point, const std::string& modifiers = "") {
    return "bicubic_patch { " + settings + R"(,
        #declare I = 0;
        #while (I < 16)
            #declare S = int(I / 4) / 1.5 - 1; #declare T = mod(I, 4) / 1.5 - 1; #declare I = I + 1;
            #declare P = )" +
           point + "; P #if (I < 16) , #end #end " + modifiers + " }";
}

// The surface z = x^2 - y^2 / 2.
const std::string SADDLE = "<S, T, 1.5 * S * S - 0.75 * T * T - 0.25>";

// Control values S * S span (1 + 2 x^2) / 3, so 1.5 * S * S gives x^2 + 0.5 and -0.75 * T * T
// gives -y^2 / 2 - 0.25; the -0.25 in SADDLE cancels what is left. The result is a difference in
// z, not the shortest distance.
double saddle_distance(const Vector& p) { return p.z - Square(p.x) + Square(p.y) / 2; }

TEST(BicubicPatch, HasTheSharedProperties) {
    // Five halvings leave pieces 1/16 wide, whose chords stray up to (1/16)^2 / 4 = 0.00098 from
    // x^2.
    Expect_Shape_Properties({
        {patch("type 0 u_steps 6 v_steps 5", SADDLE), Shape_Kind::Patch, saddle_distance, false, 1e-3},
        {patch("type 1 u_steps 5 v_steps 6", SADDLE), Shape_Kind::Patch, saddle_distance, false, 1e-3},
    });
}

TEST(BicubicPatch, AFlatOneMatchesAPolygon) {
    const std::string point = "<1.1 * S, 0.9 * T, 0.31 * S + 0.47 * T + 0.013>";
    const std::string polygon =
        "polygon { 5, <-1.1, -0.9, -0.767>, <1.1, -0.9, -0.147>, <1.1, 0.9, 0.793>,"
        "<-1.1, 0.9, 0.173>, <-1.1, -0.9, -0.767> }";
    Expect_Same_Solids({
        {patch("type 0 u_steps 3 v_steps 2", point), polygon},
        {patch("type 1 u_steps 2 v_steps 3", point), polygon},
    });
}

TEST(BicubicPatch, StepsAndFlatnessDecideTheTriangles) {
    const auto height_at = [](const std::string& settings, double x, double y) {
        return Hit_Depths(*Parse_Test_Object(patch(settings, SADDLE)), {x, y, -5}, {0, 0, 1}).at(0) - 5;
    };
    for (const std::string type : {"type 0 ", "type 1 "}) {
        // Each expected height is the chord of x^2 less that of y^2 / 2. Undivided, the chords
        // from -1 to 1 give 1 and 0.5; one halving gives 0.5 and 0.25; after two, 0.5 is a corner
        // and 0.125 is exact.
        EXPECT_NEAR(height_at(type, 0.5, 0.5), 1 - 0.5, 1e-12);
        EXPECT_NEAR(height_at(type + "u_steps 1", 0.5, 0.5), 0.5 - 0.5, 1e-12);
        EXPECT_NEAR(height_at(type + "u_steps 1 v_steps 2", 0.5, 0.5), 0.5 - 0.125, 1e-12);
        // Four halvings are allowed each way, but the flatness limit ends them after one.
        EXPECT_NEAR(height_at(type + "u_steps 4 v_steps 4 flatness 0.5", 0.5, 0.5), 0.5 - 0.25, 1e-12);
        EXPECT_NEAR(height_at(type + "u_steps 1e30 v_steps 1e30", 0.3, 0.1), 0.09 - 0.005, 1e-5);
        // A negative count halves as often as 0 does.
        EXPECT_EQ(height_at(type + "u_steps -1 v_steps 2 flatness 0.01", 0.3, 0.1),
                  height_at(type + "u_steps 0 v_steps 2 flatness 0.01", 0.3, 0.1));
    }
}

// A wave whose bends differ from place to place, so that a flatness limit stops halving it at different
// sizes. Wherever the finely divided patch is hit well inside its edges, the coarser one must be hit as well.
TEST(BicubicPatch, PiecesOfDifferentSizesLeaveNoGap) {
    const std::string wave = "<S, T, 0.8 * sin(2 * S + 3 * T) * cos(3 * S * T)>";
    const Object reference = Parse_Test_Object(patch("type 0 u_steps 7 v_steps 7", wave));
    for (const std::string type : {"type 0", "type 1"}) {
        const Object object = Parse_Test_Object(patch(type + " flatness 0.03 u_steps 7 v_steps 7", wave));
        const Vector direction = Normalise({0.3, -0.6, 1});
        int missed = 0;
        for (double x = -1; x < 1; x += 0.008) {
            for (double y = -1; y < 1; y += 0.0081) {
                const Ray ray = {Vector{x, y, 0} - 5 * direction, direction};
                const auto expected = Nearest_Hit(*reference, ray);
                // Keeps hits whose two patch coordinates lie between 0.02 and 0.98, since the
                // outlines of the two divisions may differ.
                if (!expected || std::abs(expected->detail.kind_real1 - 0.5) > 0.48 ||
                    std::abs(expected->detail.kind_real2 - 0.5) > 0.48) {
                    continue;
                }
                missed += !Nearest_Hit(*object, ray);
            }
        }
        EXPECT_EQ(missed, 0) << type;
    }
}

TEST(BicubicPatch, NormalsAreSmoothEvenWhereAnEdgeIsAPoint) {
    const auto normal_at = [](const std::string& text, double x, double y) {
        const Object object = Parse_Test_Object(text);
        return Hit_Normal(Nearest_Hit(*object, {{x, y, -5}, {0, 0, 1}}).value());
    };
    for (const auto& [x, y] : {std::pair{0.3, 0.1}, {-0.72, 0.41}, {0.05, -0.9}}) {
        const Vector normal = normal_at(patch("type 1 u_steps 4 v_steps 4", SADDLE), x, y);
        EXPECT_LT(Length(normal - Normalise({-2 * x, y, 1})), 0.01);
    }
    // At S = -1 all four control points fall on <-1, 0, 0>. The tangent along that edge is zero,
    // so a cross product of tangents gives no normal there.
    EXPECT_NEAR(normal_at(patch("type 0 u_steps 1 v_steps 1", "<S, T * (S + 1), 0>"), -0.9, 0.01).z, 1, 1e-9);
}

TEST(BicubicPatch, LooksTheSameScaledDownWithItsCamera) {
    const auto picture = [](const std::string& type, const std::string& size) {
        return Render_Picture(
            "camera { location <1, 1, -3> * " + size +
            " direction z rotate 10 * x }"
            "light_source { <1, 1, -3> * 1e3, rgb 1 shadowless }" +
            patch(type + " u_steps 4 v_steps 4", SADDLE, "pigment { rgb 1 } scale " + size));
    };
    const Picture large = picture("type 1", "1");
    // Without this, pictures that all missed the patch would pass as equal.
    EXPECT_GT(Different_Pixels(large, Render_Picture("sphere { -9 * z, 1 }")), 100);
    for (const std::string type : {"type 0", "type 1"}) {
        EXPECT_EQ(Different_Pixels(picture(type, "1e-6"), large, ONE_LEVEL), 0) << type;
    }
}

TEST(BicubicPatch, OlderAndMissingTypes) {
    Expect_Messages({
        {patch("type 3", SADDLE), "Patch type no longer supported. Using type 1."},
        {patch("1 2 2", SADDLE), "Should use keywords for bicubic parameters."},
    });
    Expect_Errors({
        {patch("u_steps 3", SADDLE), "Undefined bicubic patch type."},
        {patch("type -1", SADDLE), "Undefined bicubic patch type."},
    });
    // The bare numbers stand for type, flatness, u_steps and v_steps, and the old type 2 must look
    // like type 1.
    Expect_Same_Look({patch("type 1 flatness 0.5 u_steps 3 v_steps 1", SADDLE), patch("2 0.5 3 1", SADDLE)});
}

}  // namespace
