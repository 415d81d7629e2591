// Targets and right values.
#include "language/directives/declarations.h"

#include "language/directives/arrays.h"
#include "language/directives/block_values.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/scanner.h"
#include "language/scanner/symbols.h"
#include "language/scanner/tokenizer.h"

namespace {

// Finds the storage that a declaration writes to, and reads the values that declarations, macro
// calls and arrays take. Parse_Declare settles the target first, then reads the value through
// Parse_Right_Value and assigns it last, so an existing name can be used in its own new value.
// Parse_Macro_Argument falls back on Parse_Right_Value for whatever is not a lone identifier or a
// numeric expression.
Value_Location parse_target(bool is_local) {
    const auto mode = Reading_Targets();
    const Token id = Get_Token();
    const bool is_variable =
        id == Token::Empty_Array ||
        (Is_Declared_Identifier(id) && id != Token::Macro_Identifier && id != Token::File_Identifier);
    if (!is_variable && id != Token::Undeclared_Identifier) {
        Expected_Token_Error(Token::Undeclared_Identifier);
    }

    const int table = is_local ? Top_Symbol_Table() : GLOBAL_TABLE;
    if (is_variable) {
        // A #local never overwrites a variable of an outer table but gets a symbol of its own. An
        // array element is different: it is written in place, wherever the array lives.
        const bool hides_outer = is_local && Current_Token.table != table && !Current_Token.subscripted;
        if (!hides_outer) return Current_Token.location;
    }
    Value_Location location = New_Location();
    Add_Symbol(table, *Current_Token.name, location);
    return location;
}

Value parse_numeric_value() {
    const auto mode = Directives_Off();
    if (Colour_Follows()) {
        const Colour c = Parse_Colour();
        return {Token::Colour_Identifier, {c.red, c.green, c.blue, c.filter, c.transmit}};
    }
    const auto [components, count] = Parse_Any_Vector();
    return Numeric_Value(components, count);
}

bool is_numeric_identifier(Token id) {
    return id == Token::Float_Identifier || id == Token::Vector_Identifier || id == Token::UV_Identifier ||
           id == Token::Vector4_Identifier;
}

}  // namespace

void Parse_Declare() {
    const Value_Location target = parse_target(Current_Token.id == Token::Local);
    Expect(Token::Equals);
    std::optional<Value> value = Parse_Right_Value();
    if (!value) Expected_Error("RValue to declare");
    // Looking for the semicolon may meet the "#" of the next directive. With directives off it is
    // held back until this value is assigned, so in "#declare A = 1 #declare B = A" the second
    // sees the new A.
    const auto mode = Directives_Off();
    // A semicolon closes only a number or a colour; after any other value it belongs to what follows.
    if (!value->record) Expect_Semicolon();
    Assign_Value(target, std::move(*value));
    Resolve_Given_Back_Name();
}

std::optional<Value> Parse_Right_Value() {
    if (Expression_Follows() || Colour_Follows()) return parse_numeric_value();
    if (String_Follows()) return Record_Value(Token::String_Identifier, Parse_String_Expression());
    if (Accept(Token::Array)) return Declare_Array();
    if (Accept(Token::Undeclared_Identifier)) Fatal_Error("Cannot assign uninitialized identifier.\n");
    if (!Is_Record_Identifier(Peek())) return Parse_Block_Value();
    Get_Token();
    // Takes a copy, where Parse_Macro_Argument hands over the storage itself.
    return Copy_Identifier_Data(*Current_Token.location.value);
}

Value_Location Parse_Macro_Argument() {
    const Token first = Peek();
    if (first == Token::Undeclared_Identifier) {
        Fatal_Error("Cannot pass uninitialized identifier as macro parameter.\nInitialize first.\n");
    }
    if (Is_Record_Identifier(first)) {
        Get_Token();
        return Current_Token.location;
    }
    if (is_numeric_identifier(first)) {
        Value_Location identifier = Current_Token.location;
        // Peek has already counted the identifier. For "A)" only the ")" is read after it, one
        // token, so A's own storage is passed; for "A+1)" three are read and the result gets new
        // storage.
        const std::uint64_t count_before = Token_Count();
        Value value = parse_numeric_value();
        // The only token read since is the one that ended the expression.
        const bool stands_alone = Token_Count() == count_before + 1;
        return stands_alone ? std::move(identifier) : New_Location(std::move(value));
    }
    std::optional<Value> value = Parse_Right_Value();
    return value ? New_Location(std::move(*value)) : Value_Location{};
}
