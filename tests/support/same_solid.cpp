/*
 * Compares two parsed solids ray by ray and then picture by picture. Both texts of a pair are
 * parsed in this process, and a grid of rays asks both objects for their hit depths, for the
 * inside test at the ray's target and for the nearest hit with its normal. Then both are rendered
 * and the pictures compared. The first mismatch ends the rays of that pair, through the ASSERT
 * macros, but its pictures and the later pairs are still tried.
 */
#include "support/same_solid.h"

#include "support/program.h"
#include "support/shape_properties.h"

namespace {

constexpr double NEAR_DISTANCE = 5;
constexpr double FAR_DISTANCE = 1e5;
constexpr double NORMAL_TOLERANCE = 1e-3;

// A hit on an edge between two faces may come from both.
std::vector<double> distinct_depths(const Object_Header& object, const Vector& target,
                                    const Vector& direction, double distance) {
    // Depths are counted from the target, not from the ray's start, so that lists taken from 5 and
    // from 100000 units away can be compared: a near hit at depth 4 becomes -1. Merging looks only
    // at the last depth kept, so it needs the increasing order that Hit_Depths gives.
    std::vector<double> depths;
    for (const double depth : Hit_Depths(object, target - distance * direction, direction)) {
        if (depths.empty() || depth - distance > depths.back() + 1e-7) depths.push_back(depth - distance);
    }
    return depths;
}

void expect_same_along(const Object_Header& object, const Object_Header& reference, const Vector& target,
                       const Vector& direction, double tolerance) {
    const std::vector<double> expected = distinct_depths(reference, target, direction, NEAR_DISTANCE);
    for (const double distance : {NEAR_DISTANCE, FAR_DISTANCE}) {
        ASSERT_THAT(distinct_depths(object, target, direction, distance),
                    testing::Pointwise(testing::DoubleNear(tolerance), expected))
            << "from a distance of " << distance;
    }
    ASSERT_EQ(Inside_Object(target, object), Inside_Object(target, reference));
    if (expected.empty()) return;

    const Ray ray = {target - NEAR_DISTANCE * direction, direction};
    const auto hit = Nearest_Hit(object, ray);
    const auto expected_hit = Nearest_Hit(reference, ray);
    ASSERT_TRUE(hit && expected_hit);
    ASSERT_NEAR(hit->depth, expected_hit->depth, tolerance);
    // On the axis of a tip there is no normal to agree on.
    if (target.x == 0 && target.z == 0) return;
    // The length of the cross product is the sine of the angle, so normals may point opposite ways
    // but may otherwise differ by no more than about 0.06 degrees.
    ASSERT_LT(Length(Cross(Hit_Normal(*hit), Hit_Normal(*expected_hit))), NORMAL_TOLERANCE);
}

void expect_same_rays(const Solid_Pair& pair) {
    const Object object = Parse_Test_Object(pair.text);
    const Object reference = Parse_Test_Object(pair.reference);
    for (const Axis axis : AXES) {
        for (const double tilt : {0.0, 1e-15, -1e-10, 2e-7, -1e-5, 0.37, -2.9}) {
            Vector direction = Vector{0.7, 1, -0.43} * tilt;
            // A negative tilt also reverses the ray: along x, -2.9 gives <-1, -2.9, 1.247> before
            // it is normalised.
            direction[axis] = tilt < 0 ? -1 : 1;
            for (int i = 0; i < 13 * 13; ++i) {
                Vector target;
                // Quarter steps are exact in binary, so the middle of the grid is exactly 0, as
                // the axis test in expect_same_along needs. The index 0 gives -1.5 twice, and 168
                // gives 1.5 twice.
                target[(axis + 1) % 3] = std::div(i, 13).rem * 0.25 - 1.5;
                target[(axis + 2) % 3] = std::div(i, 13).quot * 0.25 - 1.5;
                ASSERT_NO_FATAL_FAILURE(
                    expect_same_along(*object, *reference, target, Normalise(direction), pair.tolerance))
                    << "along axis " << axis << " tilted by " << tilt << " through " << target.x << ", "
                    << target.y << ", " << target.z;
            }
        }
    }
}

// Three turned copies side by side show the views along all axes in one picture.
Picture orthographic_views(const std::string& text) {
    return Render_Picture("#declare Shape = " + text + R"(
        camera { orthographic location -10 * z right 12 * x up 4 * y }
        light_source { <30, 40, -100>, rgb 1 }
        union {
            object { Shape rotate 90 * x translate -4 * x }
            object { Shape }
            object { Shape rotate 90 * y translate 4 * x }
            pigment { rgb 1 }
        })",
                          "+W48 +H16");
}

}  // namespace

void Expect_Same_Solids(const std::vector<Solid_Pair>& pairs) {
    for (const Solid_Pair& pair : pairs) {
        SCOPED_TRACE(pair.text);
        expect_same_rays(pair);
        // The pixel on a tip may be shaded either way.
        EXPECT_LE(
            Different_Pixels(orthographic_views(pair.text), orthographic_views(pair.reference), ONE_LEVEL),
            1);
    }
}
