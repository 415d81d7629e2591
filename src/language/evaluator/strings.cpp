// String expressions and their escapes.
#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "language/evaluator/arguments.h"
#include "language/expressions.h"

namespace {

// Of the width and the precision in str(). More can only be a mistake, and would fill the memory.
constexpr int MAX_FIELD_SIZE = 1'000'000;

constexpr int MAX_CHARACTER_CODE = 255;

// The two strings run in parallel: `n` is at index 3 of the first, and its newline at index 3 of
// the second. A new escape must be added at the same place in both.
constexpr std::string_view ESCAPE_LETTERS = "abfnrtv'";
constexpr std::string_view ESCAPED_CHARACTERS = "\a\b\f\n\r\t\v'";

std::string parse_str() {
    const auto [value, width, precision] = Parse_Arguments(Parse_Float, Parse_Int, Parse_Int);
    if (width < -MAX_FIELD_SIZE || width > MAX_FIELD_SIZE || precision > MAX_FIELD_SIZE) {
        Fatal_Error("Illegal params in str(%g,%d,%d).\n", value, width, precision);
    }
    // A negative width asks for leading zeros: str(3.14159, -8, 2) gives 00003.14, and a width of
    // 8 pads with spaces instead. The limits above also keep the negation from overflowing.
    return width < 0 ? Format("%0*.*f", -width, precision, value) : Format("%*.*f", width, precision, value);
}

std::string parse_concat() {
    // One argument is enough. The loop takes the closing parenthesis itself, so nothing is left to
    // expect afterwards.
    Expect(Token::Left_Paren);
    std::string text = Parse_String_Expression();
    // Any token serves as the separator.
    while (Get_Token() != Token::Right_Paren) {
        Skip_Optional_Comma();
        text += Parse_String_Expression();
    }
    return text;
}

std::string parse_chr() {
    const int code = To_Int(Parse_Paren_Float());
    if (code < 0 || code > MAX_CHARACTER_CODE) Fatal_Error("Value %d cannot be used in chr(...).\n", code);
    // Code 0 gives an empty string, not one that holds a null character.
    return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
}

std::string parse_substr() {
    const auto [text, position, length] = Parse_Arguments(Parse_String_Expression, Parse_Int, Parse_Int);
    // Positions count from 1: position 2 and length 3 end at 2 + 3 - 1 = 4, which fits in a text
    // of five. The sum is formed in 64 bits because two large ints could overflow. Length 0 is
    // allowed even just behind the last character.
    if (position < 1 || length < 0 || std::int64_t{position} + length - 1 > std::ssize(text)) {
        Fatal_Error("Illegal params in substr(%s,%d,%d).\n", text.c_str(), position, length);
    }
    return text.substr(position - 1, length);
}

}  // namespace

// Lists the same tokens as the cases of Parse_String_Expression; a new form of string belongs in
// both.
bool String_Follows() {
    const Token id = Peek();
    return id == Token::String_Literal || id == Token::String_Identifier || id == Token::Str ||
           id == Token::Concat || id == Token::Chr || id == Token::Substr || id == Token::Strupr ||
           id == Token::Strlwr;
}

std::string Parse_String_Expression() {
    const Nesting_Guard guard;
    switch (Get_Token()) {
        // Escapes stay as written here; Parse_Escaped_String converts them for callers that want
        // that.
        case Token::String_Literal: return std::string(Current_Token.text);
        case Token::String_Identifier: return Current_Token.location.value->as<std::string>();
        case Token::Str: return parse_str();
        case Token::Concat: return parse_concat();
        case Token::Chr: return parse_chr();
        case Token::Substr: return parse_substr();
        case Token::Strupr: return Upper_Case(std::get<0>(Parse_Arguments(Parse_String_Expression)));
        case Token::Strlwr: return Lower_Case(std::get<0>(Parse_Arguments(Parse_String_Expression)));
        default: Expected_Error("string expression");
    }
}

std::string Parse_Escaped_String() {
    const std::string text = Parse_String_Expression();
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no letter to act on and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const char letter = text[++i];
        const std::size_t known = ESCAPE_LETTERS.find(letter);
        // An unknown escape keeps both characters. This covers a double backslash too, whose
        // second half therefore cannot start another escape.
        if (known == std::string_view::npos) result += {'\\', letter};
        else result += ESCAPED_CHARACTERS[known];
    }
    return result;
}
