// The sphere, and the ellipsoid that it becomes under an uneven scale or a matrix.
#pragma once

#include "objects/object.h"

Object Create_Sphere(const Vector& centre, double radius);

// Where a ray enters and leaves a convex solid. The entry may lie behind the ray's origin.
struct Depth_Range {
    double entry;
    double exit;
};

// The ray's direction must have length 1. A grazing ray misses.
std::optional<Depth_Range> Intersect_Sphere(const Ray& ray, const Vector& centre, double radius_squared);
