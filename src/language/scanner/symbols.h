// Names and what they stand for. Table 1 holds the global identifiers, and every open include file and
// running macro has a table above it. A name carries its own entries, so looking one up is no search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "language/value.h"

constexpr int GLOBAL_TABLE = 1;

struct Symbol_Entry {
    static constexpr auto DESCRIPTION = "symbol table entry";

    Value_Location location;  // for a parameter passed by reference, the caller's
    int table = GLOBAL_TABLE;
};

// There is one for each distinct word of the scene.
struct Name {
    static constexpr auto DESCRIPTION = "symbol table entry";

    std::string text;
    std::uint32_t hash = 0;
    Token word = Token::Undeclared_Identifier;  // unless it is reserved
    Array<Symbol_Entry> entries;                // innermost table last
};

constexpr std::uint32_t Extend_Name_Hash(std::uint32_t hash, char next) {
    return hash * 33 + static_cast<unsigned char>(next);
}

// `hash` is 0, extended by each character of the text.
Name& Intern_Name(std::string_view text, std::uint32_t hash);

void Load_Reserved_Words();
void Destroy_Symbol_Tables();

int Top_Symbol_Table();
void Push_Symbol_Table();
void Pop_Symbol_Table();

// Storage of its own for a value that is not in an array.
Value_Location New_Location(Value value = {});

// Takes the place of an entry that the table already has for the name.
void Add_Symbol(int table, Name& name, Value_Location location);

// Fatal when the table has no entry for the name.
void Remove_Symbol(int table, Name& name);

// Stores a value; one of another kind than the location already has is fatal.
void Assign_Value(const Value_Location& location, Value value);
