// The flat disc, with or without a hole. Its inside is the whole half-space behind it.
#pragma once

#include "objects/object.h"

Object Create_Disc(const Vector& centre, const Vector& unit_normal, double outer_radius, double inner_radius);
