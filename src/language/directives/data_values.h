// The text of a data file: floats, vectors and strings, with optional commas between them. It has the
// tokens and comments of a scene, but no identifiers, expressions or directives.
#pragma once

#include <optional>

#include "language/scanner/source_files.h"
#include "language/value.h"

struct Data_Value {
    std::optional<Value> value;  // nothing when the data was already used up
    bool is_last = true;
};

// Reads the value at `data` and moves that position past it. The scene's next token must still be unread.
Data_Value Parse_Read_Value(Source_Position& data);
