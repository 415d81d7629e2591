// Macros. A call makes the scanner read the body where it stands, with the arguments in a new symbol table.
#pragma once

#include "language/scanner/source_files.h"
#include "language/scanner/symbols.h"

struct Macro_Definition {
    static constexpr auto DESCRIPTION = "macro";

    Array<Name*> parameters;
    Source_Position body;
    const char* end = nullptr;  // just behind the "#" of the closing #end
};

// Reads what follows #macro, up to and including its #end.
void Define_Macro();

// Reads the arguments of the macro that is the current token; the next token is the first of its body.
void Invoke_Macro();

void Return_From_Macro();
