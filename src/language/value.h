// What an identifier or an array element holds.
#pragma once

#include <array>
#include <utility>

#include "core/ownership.h"
#include "language/tokens.h"

// Enough for a colour.
constexpr int MAX_COMPONENTS = 5;

using Components = std::array<double, MAX_COMPONENTS>;

struct Value {
    Token kind = Token::Undeclared_Identifier;  // until there is a value
    Components components = {};                 // of a float, a vector or a colour
    Shared<void> record;                        // of any other kind

    // `Record` must be the type that the value was made from.
    template <typename Record>
    Record& as() const {
        return *static_cast<Record*>(record.get());
    }
    template <typename Record>
    Shared<Record> share() const {
        return std::static_pointer_cast<Record>(record);
    }
};

template <typename Record>
Value Record_Value(Token kind, Record record) {
    return {.kind = kind, .record = Make_Shared<Record>(std::move(record))};
}

// A float, a vector or a colour, by the number of components.
inline Value Numeric_Value(const Components& components, int count) {
    constexpr Token KINDS[MAX_COMPONENTS] = {Token::Float_Identifier, Token::UV_Identifier,
                                             Token::Vector_Identifier, Token::Vector4_Identifier,
                                             Token::Colour_Identifier};
    Value value = {KINDS[count - 1], components};
    if (value.kind == Token::Colour_Identifier) {
        for (double& channel : value.components) channel = static_cast<float>(channel);
    }
    return value;
}

// Where a value is kept. It keeps that storage alive, even once the identifier or array has been removed.
struct Value_Location {
    Shared<Value> value;
    Token* kind = nullptr;  // the value's own, or the one that all elements of its array have
};
