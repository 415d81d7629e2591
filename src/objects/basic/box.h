// The box between two corners.
#pragma once

#include "objects/object.h"

// The corners may be given in any order.
Object Create_Box(const Vector& corner1, const Vector& corner2);

// The corners in world space, in the order of Corners(); nothing for any other kind of object.
std::optional<std::array<Vector, 8>> Box_Corners(const Object_Header& object);
