// The part of a ray that a light can shine on, so that media are sampled where there is something to see.
#pragma once

#include <optional>

#include "objects/light_source.h"

// Depths along a ray.
struct Stretch {
    double start;
    double end;
};

// Covers all that the light reaches between the ray's origin and `depth`, and at times more. Nothing when
// the light misses the ray or does not light media.
std::optional<Stretch> Lit_Stretch(const Light_Source& light, const Ray& ray, double depth);
