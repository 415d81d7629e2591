// Reads floats, vectors, colours and strings. A float given for a vector fills all its components; missing
// components are 0, and too many are an error. Comparisons and conditionals need parentheses.
#pragma once

#include <string>

#include "language/value.h"
#include "maths/colour.h"
#include "maths/vector.h"

struct Expression_Value {
    Components components = {};  // 0 beyond `count`
    int count = 1;               // 1 float, 2 uv vector, 3 vector, 4 four-dimensional vector, 5 colour
};

// These look at the next token without taking it.
bool Float_Follows();       // a number, a float function or identifier, a sign or "("
bool Expression_Follows();  // any of those, or the start of a vector
bool Colour_Follows();      // `color`, a keyword such as `rgb` or `red`, or a colour identifier
bool String_Follows();

double Parse_Float();

// For a field of single precision.
inline float Parse_Single() { return static_cast<float>(Parse_Float()); }

// Truncated towards zero, as by To_Int.
int Parse_Int();

// `otherwise`, unless an expression follows.
double Parse_Optional_Float(double otherwise);

// The optional float behind a switch such as `hollow`: true when it is missing or above 0.
bool Parse_Optional_Boolean();

UV_Vector Parse_UV_Vector();
Vector Parse_Vector();
Vector4 Parse_4D_Vector();

// Warns of each factor of 0 and makes it 1.
Vector Parse_Scale_Vector();

// As many components as were written.
Expression_Value Parse_Any_Vector();

// A whole expression in parentheses.
double Parse_Paren_Float();

// (a, b)
std::array<double, 2> Parse_Paren_Float_Pair();

// An optional `color`, then any number of items; none gives black.
Colour Parse_Colour();

std::string Parse_String_Expression();

// The same, with \n and the like turned into their control characters.
std::string Parse_Escaped_String();
