// Spheres, boxes, planes, discs, cylinders and cones.
#include "support/program.h"
#include "support/shape_properties.h"

namespace {

using testing::DoubleEq;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

double from_y_axis(const Vector& p) { return std::hypot(p.x, p.z); }

TEST(SimpleShapes, HaveTheShapeProperties) {
    // Each function is zero on its surface, with values worked out by hand. The matrix turns y
    // into x and shifts by -1, so y = 0.25 becomes x = 2 * 0.25 * 0 - 0.5, that is, the plane x =
    // -0.5. The normal <0, 3, 4> is used at unit length, as 0.6 and 0.8.
    Expect_Shape_Properties({
        {"sphere { <0.2, 0.1, 0>, 1.3 }", Shape_Kind::Solid,
         [](const Vector& p) {
             return Length(p - Vector{0.2, 0.1, 0}) - 1.3;
         }},
        {"sphere { 0, 1 scale <1.5, 1, 0.5> }", Shape_Kind::Solid,
         [](const Vector& p) {
             return Length(p / Vector{1.5, 1, 0.5}) - 1;
         }},
        {"box { <1, -0.5, 1.5>, <-1, 0.5, -1.5> }", Shape_Kind::Solid,
         [](const Vector& p) {
             return Max_Component(Abs(p) - Vector{1, 0.5, 1.5});
         }},
        {"plane { <0, 3, 4>, 0.5 }", Shape_Kind::Solid,
         [](const Vector& p) { return 0.6 * p.y + 0.8 * p.z - 0.5; }},
        {"plane { y, 0.25 matrix <0, 1, 0, 2, 0, 0, 0, 0, 1, -1, 0, 0> }", Shape_Kind::Solid,
         [](const Vector& p) { return p.x + 0.5; }},
        {"disc { 0.1 * y, 2 * y, 1.5, 0.9 0.5 }", Shape_Kind::Open,
         [](const Vector& p) { return std::max(std::abs(p.y - 0.1), std::abs(from_y_axis(p) - 1) - 0.5); }},
    });
}

TEST(Cone, HasTheShapeProperties) {
    Expect_Shape_Properties({
        {"cylinder { -y, y, 0.8 }", Shape_Kind::Solid,
         [](const Vector& p) { return std::max(from_y_axis(p) - 0.8, std::abs(p.y) - 1); }},
        {"cylinder { -1, 1, 0.5 open }", Shape_Kind::Open,
         [](const Vector& p) {
             // The axis runs along the diagonal from -1 to 1, and the cross product with its unit
             // direction has the distance from that axis as its length.
             return Length(Cross(p, Normalise({1, 1, 1}))) - 0.5;
         }},
        {"cone { -y, 0.5, y, 1.5 }", Shape_Kind::Solid,
         [](const Vector& p) { return std::max(from_y_axis(p) - 1 - p.y / 2, std::abs(p.y) - 1); }},
        {"cone { -y, 1.5, y, 0 open }", Shape_Kind::Open,
         [](const Vector& p) { return from_y_axis(p) - 0.75 * (1 - p.y); }},
        {"cone { <-1, 0, -1>, 1, <1, 0.5, 0>, -0.7 }"},
    });
}

TEST(Cone, RaysAlongTheAxisOrTheSide) {
    // Along the axis the ray can meet only the caps, at y = 1 and y = 0. The open cylinder below
    // has none, so nothing is left to hit.
    EXPECT_THAT(Hit_Depths(*Parse_Test_Object("cylinder { 0, y, 1 }"), {0, 3, 0}, {0, -1, 0}),
                ElementsAre(DoubleEq(2), DoubleEq(3)));
    EXPECT_THAT(Hit_Depths(*Parse_Test_Object("cylinder { 0, y, 1 open }"), {0, 3, 0}, {0, -1, 0}),
                IsEmpty());
    // After a step t the ray is at x = t - 1.5, where the cone has radius 2 - t. On the near side
    // they would need 1.5 - t = 2 - t, which has no solution, as the ray runs parallel to the
    // wall. The far side gives t = 1.75, and the direction has length sqrt(2).
    EXPECT_THAT(Hit_Depths(*Parse_Test_Object("cone { 0, 1, z, 0 open }"), {-1.5, 0, -1}, {1, 0, 1}),
                ElementsAre(DoubleNear(1.75 * std::sqrt(2), 1e-12)));
}

// A ray that runs within the wall of an open cylinder or cone, along a line of it, never crosses it.
TEST(Cone, RaysAlongTheWallMissIt) {
    struct Wall {
        std::string text;
        Vector end1;
        double radius1;
        Vector end2;
        double radius2;
    };
    for (const auto& [text, end1, radius1, end2, radius2] : {
             Wall{"cylinder { -y, y, 1 open }", {0, -1, 0}, 1, {0, 1, 0}, 1},
             Wall{"cylinder { <-1, -1, 0>, <1, 1, 0>, 0.5 open }", {-1, -1, 0}, 0.5, {1, 1, 0}, 0.5},
             Wall{"cylinder { <1, 2, 3>, <-2, 0.5, 1>, 0.7 open }", {1, 2, 3}, 0.7, {-2, 0.5, 1}, 0.7},
             Wall{"cone { -y, 1, y, 0.5 open }", {0, -1, 0}, 1, {0, 1, 0}, 0.5},
             Wall{"cone { <1, 2, 3>, 0.2, <-2, 0.5, 1>, 0.9 open }", {1, 2, 3}, 0.2, {-2, 0.5, 1}, 0.9},
         }) {
        const Object shape = Parse_Test_Object(text);
        const Vector axis = Normalise(end2 - end1);
        // This needs an axis that is not parallel to z, since the cross product would then be
        // zero. The shapes in the table keep to that.
        const Vector across = Normalise(Cross(axis, {0, 0, 1}));
        const Vector up = Cross(axis, across);
        std::vector<int> met_at;
        for (int degrees = 0; degrees < 360; ++degrees) {
            const double angle = degrees * PI / 180;
            const Vector outwards = std::cos(angle) * across + std::sin(angle) * up;
            // The line joins points at the same angle on both rims, so it lies in the wall for
            // equal and for unequal radii.
            const Vector line = Normalise(end2 + radius2 * outwards - end1 - radius1 * outwards);
            // The ray begins two units beyond the second end and runs back along the wall.
            // Rounding puts it slightly to one side or the other, which must not produce a hit.
            const Vector origin = end2 + radius2 * outwards + 2 * line;
            if (!Hit_Depths(*shape, origin, -1 * line).empty()) met_at.push_back(degrees);
        }
        EXPECT_THAT(met_at, IsEmpty()) << text;
    }
}

TEST(Cone, AThinRodIsExactFromAfar) {
    // At x = 0.003 in a circle of radius 0.005 half the chord is 0.004. Solving from the far
    // origin would mean finding 1.6e-5 as the difference of squares near 1e8, which loses too many
    // digits for the tolerance of 1e-9.
    EXPECT_THAT(Hit_Depths(*Parse_Test_Object("cylinder { -y, y, 0.005 }"), {0.003, 0, -1e4}, {0, 0, 1}),
                ElementsAre(DoubleNear(1e4 - 0.004, 1e-9), DoubleNear(1e4 + 0.004, 1e-9)));
}

TEST(Cone, WithEqualOrNearlyEqualRadiiIsACylinder) {
    // With radii that differ by 1e-9 over a height of 2, the tip of the cone would be about 2e9
    // away, too far to calculate with accurately.
    Expect_Same_Look({"cylinder { -y, y, 1 }", "cone { y 1 <0, -1, 0> 1 }", "cone { -y, 1, y, 1 + 1e-9 }"});
}

TEST(SimpleShapes, Errors) {
    // The two cones with coincident ends differ in their message because equal radii make the
    // first one a cylinder.
    Expect_Errors({
        {"plane { 0, 1 }", "Degenerate plane normal."},
        {"disc { 0, 0, 1 }", "Degenerate disc normal."},
        {"disc { 0, y, 2, 1, 0.5 }", "No matching } in disc"},
        {"cylinder { y, y, 1 }", "Degenerate cylinder, base point = apex point.\n"},
        {"cone { y, 1, y, 1 }", "Degenerate cylinder, base point = apex point.\n"},
        {"cone { y, 1, y, 2 }", "Degenerate cone/cylinder.\n"},
    });
}

}  // namespace
