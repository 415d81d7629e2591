// #declare and #local, and the values that they, macro calls and array initialisers take.
#pragma once

#include <optional>

#include "language/value.h"

// Reads what follows `declare` or `local`, which is the current token.
void Parse_Declare();

// Nothing, with the token left unread, when no value starts here.
std::optional<Value> Parse_Right_Value();

// The caller's own storage for an identifier that stands alone, unless it is a colour or a string; new
// storage for any other value; none when no value starts here.
Value_Location Parse_Macro_Argument();
