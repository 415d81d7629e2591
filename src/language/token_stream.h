// The stream of tokens that all parsers read. Directives and macro calls are carried out while a token is
// fetched, so a parser never sees them. One token can be given back.
#pragma once

#include <string_view>

#include "language/tokens.h"
#include "language/value.h"

struct Name;

struct Token_Record {
    Token id = Token::End_Of_File;
    bool given_back = false;
    int line = 0;                     // counted from 1
    const char* file_name = nullptr;  // null before the first token
    double number = 0;                // of a float constant
    std::string_view text;            // of a string literal
    Name* name = nullptr;             // of a word or an identifier
    Value_Location location;          // of a declared identifier or an array element
    int table = 0;                    // the symbol table in which that identifier was found
    bool subscripted = false;         // subscripts followed that identifier
};

inline Token_Record Current_Token;

// Replaces the current token by the next one of the input.
void Fetch_Token();

// Makes the next token current and takes it.
inline Token Get_Token() {
    if (!Current_Token.given_back) Fetch_Token();
    Current_Token.given_back = false;
    return Current_Token.id;
}

inline void Unget_Token() { Current_Token.given_back = true; }

// Makes the next token current without taking it.
inline Token Peek() {
    if (!Current_Token.given_back) {
        Fetch_Token();
        Current_Token.given_back = true;
    }
    return Current_Token.id;
}

// Takes the next token if it is `id`.
inline bool Accept(Token id) {
    if (Peek() != id) return false;
    Current_Token.given_back = false;
    return true;
}
