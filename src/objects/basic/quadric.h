// The general surface of the second order. Its inside is where the polynomial is 0 or less.
#pragma once

#include "objects/object.h"

struct Quadric_Terms {
    Vector square_terms;  // of x^2, y^2 and z^2
    Vector mixed_terms;   // of xy, xz and yz
    Vector linear_terms;
    double constant = 0;
};

extern const Object_Methods Quadric_Methods;

Object Create_Quadric(const Quadric_Terms& terms);

// Shrinks the box of a quadric to the part of its surface that its clipping list leaves.
void Compute_Quadric_BBox(Object_Header& object);
