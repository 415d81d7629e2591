// The ray that the scene's camera sends through a position of the image.
#pragma once

#include <optional>

#include "objects/ray.h"

// Takes what it needs from the scene's camera; call it for each frame.
void Init_Primary_Rays();

// `x` counts columns from the left and `y` rows from the top; `sample` picks the place on the lens for focal
// blur. Nothing where the camera has no picture.
std::optional<Ray> create_ray(double x, double y, int sample = 0);
