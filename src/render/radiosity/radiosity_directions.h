// The directions in which a radiosity gather looks.
#pragma once

#include <span>

#include "maths/vector.h"

// Unit vectors around +z, with a density that follows the cosine to it. However few are taken from the
// front, they cover the whole hemisphere.
std::span<const Vector> Radiosity_Directions();
