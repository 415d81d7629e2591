// The colour of one sample or pixel, clipped to the unit range. Positions may lie outside the image.
#pragma once

#include <optional>

#include "maths/colour.h"

// One ray, before gamma correction; the arguments are those of create_ray. Nothing where there is no ray.
std::optional<Colour> Trace_Linear_Sample(double x, double y, int sample);

// One ray, gamma-corrected; transparent black where there is none.
Colour Trace_Sample(double x, double y);

// The same for a whole pixel, which with focal blur takes many rays.
Colour Trace_Pixel(int x, int y);
