// The directives that choose which text is read. They share one stack with macro definitions and calls,
// because #end closes all of them.
#pragma once

#include "core/ownership.h"
#include "language/tokens.h"

struct Macro_Definition;

// Carries out #if, #ifdef, #ifndef, #else, #while, #switch, #case, #range, #break or #end, and passes over
// the text that it rules out. False for any other word.
bool Parse_Conditional_Directive(Token word);

// Passes over the body of the macro, and notes where it ends.
void Skip_Macro_Body(Shared<Macro_Definition> macro);

void Push_Running_Macro(Shared<Macro_Definition> macro);

// Returns from the running macro if the "#" just scanned is that of its #end.
bool End_Macro_At_Hash();

// Reads a name in parentheses and tells whether it is declared.
bool Is_Defined();

bool Inside_Conditional();

void Destroy_Cond_Stack();
