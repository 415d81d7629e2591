// The julia fractal: a slice through a Julia set in four dimensions.
#pragma once

#include "objects/object.h"
#include "shapes/julia_iteration.h"

// Works out the set's exit value itself.
Object Create_Julia_Fractal(const Julia_Set& set);
