// Reads one value of a data file by lending it the scanner.
#include "language/directives/data_values.h"

#include <string>

#include "language/parser.h"
#include "language/scanner/scanner.h"

namespace {

// Reads one float, vector or string from a data file and then gives the scanner back to the scene.
// Parse_Read_Value jumps to the data, lets parse_value read from the current token on, looks one
// token further for a comma or the end, and restores the scene's position and current token.
bool starts_constant(Token id) { return Is_Float_Function(id) || id == Token::Minus || id == Token::Plus; }

// These start at the current token and end on the last token of what they read.
double Parse_Signed_Constant() {
    while (Current_Token.id == Token::Plus) Scan_Token();
    const bool negative = Current_Token.id == Token::Minus;
    if (negative) Scan_Token();
    if (Current_Token.id != Token::Float_Constant) Expected_Token_Error(Token::Float_Constant);
    return negative ? -Current_Token.number : Current_Token.number;
}

Value parse_vector() {
    Components components = {};
    int count = 0;
    Scan_Token();
    // The first two components are required, so "<5>" fails at its ">", while "<1 2, 3>" gives
    // three.
    while (count < 2 || starts_constant(Current_Token.id)) {
        if (count == MAX_COMPONENTS) Fatal_Error("Vector data too long");
        components[count++] = Parse_Signed_Constant();
        if (Scan_Token() == Token::Comma) Scan_Token();
    }
    if (Current_Token.id != Token::Right_Angle) Expected_Error("vector");
    return Numeric_Value(components, count);
}

Value parse_value() {
    if (starts_constant(Current_Token.id)) return Numeric_Value({Parse_Signed_Constant()}, 1);
    if (Current_Token.id == Token::Left_Angle) return parse_vector();
    if (Current_Token.id != Token::String_Literal) Expected_Error("float, vector, or string literal");
    return Record_Value(Token::String_Identifier, std::string(Current_Token.text));
}

}  // namespace

Data_Value Parse_Read_Value(Source_Position& data) {
    // Scanning the data overwrites the current token, which the caller still needs as its target.
    const Token_Record target = Current_Token;
    Source_Position scene_position = Jump_To(data);
    Data_Value result;
    if (Scan_Token() != Token::End_Of_File) {
        result.value = parse_value();
        data = Scanner_Position();
        result.is_last = Scan_Token() == Token::End_Of_File;
        // Only a comma is used up; any other token is left for the next call. With "1," the value
        // is not the last, and the next call returns no value.
        if (Current_Token.id != Token::Comma) Rewind_To(data);
    }
    data = Jump_To(std::move(scene_position));
    Current_Token = target;
    return result;
}
