// The values that are written as a keyword and a block: objects, textures, maps and the like.
#pragma once

#include <optional>

#include "language/value.h"

// Nothing, with the token left unread, when no such value starts here.
std::optional<Value> Parse_Block_Value();
