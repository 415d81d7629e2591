// A flat patch bounded by one or more outlines; where they overlap there is a hole.
#pragma once

#include <span>

#include "objects/object.h"

// An outline ends by repeating its first point. Points that span no plane, or more than one, give a warning
// and a polygon that is never hit.
Object Create_Polygon(std::span<const Vector> points);
