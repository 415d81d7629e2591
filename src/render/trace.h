// The colour seen along a ray: the renderer's one point of recursion.
#pragma once

#include "maths/colour.h"
#include "objects/ray.h"

// The depth of the ray being traced: 1 for a primary ray.
inline int Trace_Level = 1;
// The deepest level reached since the program started.
inline int Highest_Trace_Level = 0;

// The depth reported for a ray that was too deep or too faint to be worth tracing.
constexpr double NOT_TRACED = 2e10;

struct Trace_Result {
    Colour colour;
    double depth;  // to the hit; MAX_DEPTH without one
};

// `weight` is the most that the ray can contribute to its pixel.
Trace_Result Trace(const Ray& ray, double weight);

// Traces the camera's ray for the image position (x, y), through the vista buffer when that is on.
Colour Trace_Primary_Ray(const Ray& ray, double x, double y);
