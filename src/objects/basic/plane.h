// The infinite plane, whose inside is the half-space behind its normal.
#pragma once

#include "objects/object.h"

// The points p with unit_normal . p = offset.
Object Create_Plane(const Vector& unit_normal, double offset);
