// Depth of field: the rays of a pixel start all over a lens and meet on the focal plane.
#pragma once

#include "maths/colour.h"
#include "objects/ray.h"

// Lays out the samples on the lens, if the scene's camera has one.
void Init_Focal_Blur();
void Free_Focal_Blur();

// The mean of as many samples as it takes for them to agree, before gamma correction.
Colour Focal_Blur(int x, int y);

// Moves a ray from the eye to the sample's place on the lens. Its direction must reach to the image plane,
// and afterwards reaches to the focal plane.
void Focal_Blur_Ray(Ray& ray, int sample);
