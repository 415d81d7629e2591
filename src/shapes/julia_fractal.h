// The julia fractal: a slice through a Julia set in four dimensions.
#pragma once

#include "objects/object.h"
#include "shapes/julia_iteration.h"

// Works out the set's exit value itself.
Object Create_Julia_Fractal(const Julia_Set& set);

// A set's least step, the reciprocal of its precision, must be above this for a ray's march to advance.
extern const double SMALLEST_JULIA_STEP;
