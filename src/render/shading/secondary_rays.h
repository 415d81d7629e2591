// The reflected and the refracted ray of a hit, each traced one level deeper.
#pragma once

#include "render/shading/lighting.h"
#include "texture/interior.h"

Colour Reflect_Ray(const Surface_Point& surface, const Vector& layer_normal, double weight);

struct Refraction {
    Colour colour;
    bool totally_reflected;  // the colour is that of the mirrored ray
};

Refraction Refract_Ray(const Surface_Point& surface, const Interior& interior, const Vector& top_normal,
                       double weight);
