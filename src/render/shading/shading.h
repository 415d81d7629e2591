// Turns a hit into a colour.
#pragma once

#include "maths/colour.h"
#include "objects/object.h"

// The result's transmit is the share of the background that shows through; its filter is 0.
Colour Shade_Hit(const Istack_Entry& hit, const Ray& ray, double weight);
