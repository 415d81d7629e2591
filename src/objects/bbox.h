// Axis-aligned bounding boxes.
#pragma once

#include <array>

#include "maths/transform.h"
#include "objects/ray.h"

// An unbounded box reaches this far from the origin.
constexpr double BBOX_LIMIT = 1e10;

// A box with a longer side is of no use for bounding.
constexpr double MAX_BBOX_LENGTH = 1e6;

struct BBox {
    Vector lower;
    Vector upper;
};

constexpr BBox UNBOUNDED_BBOX = {Uniform_Vector(-BBOX_LIMIT), Uniform_Vector(BBOX_LIMIT)};

// The box to start from when enclosing points or other boxes.
constexpr BBox EMPTY_BBOX = {Uniform_Vector(2 * BBOX_LIMIT), Uniform_Vector(-2 * BBOX_LIMIT)};

constexpr BBox Enclose(const BBox& box, const Vector& p) { return {Min(box.lower, p), Max(box.upper, p)}; }
constexpr BBox Enclose(const BBox& a, const BBox& b) {
    return {Min(a.lower, b.lower), Max(a.upper, b.upper)};
}
constexpr BBox Overlap(const BBox& a, const BBox& b) {
    return {Max(a.lower, b.lower), Min(a.upper, b.upper)};
}

constexpr BBox BBox_Around(const Vector& centre, double radius) {
    const Vector reach = Uniform_Vector(radius < 0 ? -radius : radius);
    return {centre - reach, centre + reach};
}

constexpr Vector Lengths(const BBox& box) { return box.upper - box.lower; }

constexpr double Volume(const BBox& box) {
    const Vector lengths = Lengths(box);
    return lengths.x * lengths.y * lengths.z;
}

constexpr bool Is_Empty(const BBox& box) {
    return box.upper.x < box.lower.x || box.upper.y < box.lower.y || box.upper.z < box.lower.z;
}

// Too large to be worth a place in a hierarchy.
constexpr bool Is_Infinite(const BBox& box) { return !Is_Empty(box) && Volume(box) > 2 * BBOX_LIMIT; }

// The faces count as inside.
constexpr bool Contains(const BBox& box, const Vector& p) {
    return p.x >= box.lower.x && p.x <= box.upper.x && p.y >= box.lower.y && p.y <= box.upper.y &&
           p.z >= box.lower.z && p.z <= box.upper.z;
}

// A quick test before a costly one: in doubt, it says yes. The direction may have any length.
inline bool Ray_Meets_BBox(const Ray& ray, const BBox& box) {
    constexpr double SLACK = 1e-6;
    double entry = 0;
    double exit = std::numeric_limits<double>::infinity();
#pragma GCC unroll 3
    for (const Axis axis : AXES) {
        const double inverse = 1 / ray.direction[axis];
        const double lower = (box.lower[axis] - SLACK - ray.origin[axis]) * inverse;
        const double upper = (box.upper[axis] + SLACK - ray.origin[axis]) * inverse;
        entry = std::max(entry, std::min(lower, upper));
        exit = std::min(exit, std::max(lower, upper));
    }
    return entry <= exit;
}

// Bits 0, 1 and 2 of a corner's index choose the upper x, y and z.
std::array<Vector, 8> Corners(const BBox& box);

// The box around the transformed box, no larger than the unbounded one.
BBox Recompute_Object_BBox(const BBox& box, const Transform_Pair& transform);
