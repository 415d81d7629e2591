// The sense and order of rotations, and that every transform carries its true inverse.
#include "maths/transform.h"

#include <gtest/gtest.h>

namespace {

// Compares by the distance between the two points, so one tolerance covers all three components.
void expect_near(const Vector& actual, const Vector& expected) {
    EXPECT_NEAR(Length(actual - expected), 0, 1e-12);
}

TEST(Transform, RotatesEachAxisTowardsTheNextWithXFirst) {
    expect_near(Transform_Point({0, 1, 0}, Rotation_Transform({90, 0, 0})), {0, 0, 1});
    expect_near(Transform_Point({0, 0, 1}, Rotation_Transform({0, 90, 0})), {1, 0, 0});
    expect_near(Transform_Point({1, 0, 0}, Rotation_Transform({0, 0, 90})), {0, 1, 0});
    // Turning about x first takes y to z, and turning about y then takes z to x. In the other
    // order y would end at z.
    expect_near(Transform_Point({0, 1, 0}, Rotation_Transform({90, 90, 0})), {1, 0, 0});
    // A third of a turn about the diagonal moves each axis onto the next. The axis given here is
    // not of unit length, so the function has to allow for that.
    expect_near(Transform_Point({1, 0, 0}, Axis_Rotation_Transform({2, 2, 2}, Radians(120))), {0, 1, 0});
}

TEST(Transform, InversesUndoAndNormalsStayPerpendicular) {
    // The matrix is neither symmetric nor a pure rotation, so an inverse that was merely its
    // transpose would fail. Its determinant is 5, so a true inverse exists.
    const Transform_Pair shear =
        Matrix_Transform({{{1, 2, 0, 0}, {0, 3, 1, 0}, {4, 0, -1, 0}, {5, 6, 7, 1}}});
    const Transform_Pair t = Combine_Transforms(
        Combine_Transforms(Translation_Transform({1, 0, 2}), shear),
        Combine_Transforms(Scaling_Transform({2, -1, 3}), Rotation_Transform({10, 20, 30})));
    expect_near(Inverse_Transform_Point(Transform_Point({3, -4, 5}, t), t), {3, -4, 5});
    // The normal and the direction are perpendicular before the transform. Under shear and uneven
    // scaling they stay so only if normals are carried by the transposed inverse, not by the
    // matrix used for directions.
    EXPECT_NEAR(Dot(Transform_Normal({1, 1, 0}, t), Transform_Direction({1, -1, 7}, t)), 0, 1e-12);
}

TEST(Transform, AxisFrameCarriesTheUnitSegmentOntoTheAxis) {
    // The z axis and its opposite are the special cases: a frame built from the cross product with
    // z would have length zero there.
    for (const Vector& axis : {Vector{0, 0, 1}, Vector{0, 0, -1}, Normalise({1, -2, 3})}) {
        const Transform_Pair frame = Axis_Frame_Transform({1, 2, 3}, axis, 0.5, 4);
        // The unit segment along z starts at the base and ends at base plus length times axis. The
        // line after it checks that the cross-section shrinks to the radius of 0.5.
        expect_near(Transform_Point({0, 0, 1}, frame), Vector{1, 2, 3} + 4 * axis);
        EXPECT_NEAR(Length(Transform_Direction({1, 0, 0}, frame)), 0.5, 1e-12);
    }
}

}  // namespace
