// A ray, and its image in the space of a transformed shape.
#pragma once

#include <span>

#include "maths/transform.h"

struct Interior;

// The far end of the world: no hit is looked for beyond it, and a ray that escapes travels this far.
constexpr double MAX_DEPTH = 1e7;

struct Ray {
    Vector origin;
    Vector direction;  // of length 1 in world space, so that depths are distances
    // The interiors that the ray is in, outermost first. The list belongs to whoever made the ray.
    std::span<const Interior* const> interiors;
};

inline Vector Point_At(const Ray& ray, double depth) { return ray.origin + depth * ray.direction; }

// The direction keeps the length it gets, so a depth means the same point in both spaces.
inline Ray Inverse_Transform_Ray(const Ray& ray, const Transform_Pair& transform) {
    return {Inverse_Transform_Point(ray.origin, transform),
            Inverse_Transform_Direction(ray.direction, transform)};
}

// A ray in a shape's own space with a direction of length 1: world depth = local depth / `stretch`.
struct Local_Ray {
    Ray ray;
    double stretch;
};

inline Local_Ray Make_Local_Ray(const Ray& ray, const Transform_Pair& transform) {
    const Ray local = Inverse_Transform_Ray(ray, transform);
    const double stretch = Length(local.direction);
    return {{local.origin, local.direction * (1 / stretch)}, stretch};
}
