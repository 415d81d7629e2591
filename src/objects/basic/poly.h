// The surface on which a polynomial in x, y and z is 0: the poly, the cubic and the quartic.
#pragma once

#include <span>

#include "objects/object.h"

extern const Object_Methods Poly_Methods;

constexpr int Poly_Term_Count(int order) { return (order + 1) * (order + 2) * (order + 3) / 6; }

// The coefficients of all terms x^i y^j z^k up to the order, sorted by falling i, then j, then k.
Object Create_Poly(int order, std::span<const double> coefficients);
