// The built-in functions and constants. Each reads the arguments of the one that is the current token.
#pragma once

#include "maths/vector.h"

double Parse_Float_Function();
Vector Parse_Vector_Function();
