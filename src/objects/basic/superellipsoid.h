// The family of solids between a cube, a cylinder, a sphere, an octahedron and a star.
#pragma once

#include "objects/object.h"

// The exponents shape the sections across and along the z axis: near 0 square, 1 round, above 2 pinched.
// Neither may be 0.
Object Create_Superellipsoid(double east_west, double north_south);
