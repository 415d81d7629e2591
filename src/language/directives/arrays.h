// Arrays: up to five dimensions of values that are all of one kind.
#pragma once

#include "core/small_list.h"
#include "language/value.h"

constexpr std::size_t MAX_DIMENSIONS = 5;

struct Declared_Array {
    static constexpr auto DESCRIPTION = "array";

    Small_List<int, MAX_DIMENSIONS> sizes;
    Token element_kind = Token::Empty_Array;  // until the first element is stored
    // The elements in row order. A page is made when it is first used, and never moves.
    Array<Array<Value>> pages;
};

// Reads the sizes and the optional initialisers behind `array`.
Value Declare_Array();

// Reads the subscripts behind the array that is the current token, and makes the element the current token.
void Select_Array_Element();

// Arrays are the only records that can change, so a copy of any other shares its record.
Value Copy_Identifier_Data(const Value& value);
