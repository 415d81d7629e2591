// Normal perturbations make a smooth surface shade as if it were bumpy.
#pragma once

#include "texture/pattern.h"

struct Tnormal : Pattern_Header {
    static constexpr auto DESCRIPTION = "normal";

    float amount = 0.5F;
};

// Once the normal is complete: one without a pattern is fatal.
void Post_Tnormal(Tnormal& tnormal);

// The unit vector that takes the place of `normal` at a point.
[[nodiscard]] Vector Normal_Perturb(const Vector& normal, const Tnormal& tnormal, const Vector& point);
