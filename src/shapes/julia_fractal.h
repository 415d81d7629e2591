// The julia fractal: a slice through a Julia set in four dimensions.
#pragma once

#include "objects/object.h"
#include "shapes/julia_iteration.h"

// Works out the set's exit value itself.
Object Create_Julia_Fractal(const Julia_Set& set);

// The finest precision, the reciprocal of a set's least step, with which a ray's march always advances.
extern const double MAX_JULIA_PRECISION;
