// The grammar of expressions. They are evaluated while they are read, so both sides of `&`, `|` and `?:`
// always are. `wanted` is the number of components that a float is spread over.
#pragma once

#include <cmath>

#include "language/expressions.h"

inline bool Is_True(double value) { return std::abs(value) > EPSILON; }

// A whole expression; it has at least `wanted` components.
Expression_Value Parse_Conditional(int wanted);

// Terms joined by + and -.
Expression_Value Parse_Sum(int wanted);

// One operand with its signs and its component suffix.
Expression_Value Parse_Factor(int wanted);
