// The cone between two end points with a radius at each, and the cylinder, whose radii are equal.
#pragma once

#include "objects/object.h"

struct Cone_End {
    Vector centre;
    double radius = 1;
};

// Both come with OBJ_CLOSED set. Ends that coincide are fatal.
Object Create_Cone(const Cone_End& end1, const Cone_End& end2);
Object Create_Cylinder(const Vector& end1, const Vector& end2, double radius);
