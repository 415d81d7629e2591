// The level between the scanner and the parsers: it gives identifiers their meaning, hands "#" to the
// directives, and keeps track of the include files and macro bodies that are being read.
#pragma once

#include <cstdint>

#include "core/scoped_value.h"
#include "language/scanner/source_files.h"
#include "language/token_stream.h"

struct Tokenizer_Modes {
    // Off: "#" and macro names are delivered as tokens. That keeps the token behind a value, which is read
    // only to see whether the value goes on, from acting before the value has been stored.
    bool directives_on = true;
    // On: an array element without a value may be named.
    bool element_access_open = false;
};

inline Tokenizer_Modes tokenizer_modes;

inline Scoped_Value<bool> Directives_Off() { return {tokenizer_modes.directives_on, false}; }
inline Scoped_Value<bool> Directives_On() { return {tokenizer_modes.directives_on, true}; }

// For reading the identifiers and array elements that are about to be given a value.
inline Scoped_Value<Tokenizer_Modes> Reading_Targets() {
    return {tokenizer_modes, {.directives_on = false, .element_access_open = true}};
}

// Opens the scene file and loads the reserved words.
void Tokenizer_Init();

// Takes the next token without looking up identifiers or acting on "#". None may have been given back.
Token Get_Raw_Token();

// Looks up again a name that was given back before it had a value. Directives must be off.
void Resolve_Given_Back_Name();

// How many tokens have been read, not counting a second time those that were given back.
std::uint64_t Token_Count();

enum class Text_Kind { Include_File, Macro_Body };

// Goes on reading at `start`, with a new symbol table. An include file is left when it ends.
void Enter_Text(Text_Kind kind, const Source_Position& start);

// Drops that symbol table and returns to the text that called the macro.
void Leave_Macro_Body();

int Get_Include_Depth();
