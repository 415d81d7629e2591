// How a surface responds to light.
#pragma once

#include "maths/colour.h"

struct Finish {
    static constexpr auto DESCRIPTION = "finish";

    Colour ambient = {0.1F, 0.1F, 0.1F};  // filter and transmit are 0, here and in `reflection`
    Colour reflection;
    float reflection_exponent = 1;  // the reciprocal of the scene's value
    float diffuse = 0.6F;
    float brilliance = 1;
    float crand = 0;
    float specular = 0;
    float roughness = 20;  // the reciprocal of the scene's value, so an exponent
    float phong = 0;
    float phong_size = 40;
    float metallic = 0;
    float irid = 0;
    float irid_thickness = 0;
    float irid_turbulence = 0;

    // Older scenes give these here; they are moved to the object's interior. Negative means not given.
    float caustics = -1;
    float ior = -1;
    float refraction = 1;
};
