// The background and sky behind everything, and the rainbows, media and fogs along every ray.
#pragma once

#include "maths/colour.h"
#include "objects/ray.h"
#include "render/media.h"
#include "scene/scene_frame.h"

// The colour of a ray that leaves the scene.
Colour Infinite_Atmosphere(const Ray& ray);

// When false, Finite_Atmosphere changes nothing and need not be called.
inline bool Has_Finite_Atmosphere() {
    return !scene.fog_list.empty() || !scene.rainbow_list.empty() || !scene.atmosphere_media.empty();
}

// Turns `colour`, the light at `depth`, into what reaches the ray's origin.
void Finite_Atmosphere(const Ray& ray, double depth, Colour& colour, Ray_Kind kind);
