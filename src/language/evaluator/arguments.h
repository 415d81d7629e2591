// The argument list of a built-in function.
#pragma once

#include <tuple>

#include "language/parser.h"

// Reads "(", one argument with each reader and optional commas between them, and ")".
template <typename First, typename... Others>
std::tuple<First, Others...> Parse_Arguments(First (*read_first)(), Others (*... read_other)()) {
    Expect(Token::Left_Paren);
    // The braces fix the order of the calls.
    std::tuple<First, Others...> arguments{read_first(), (Skip_Optional_Comma(), read_other())...};
    Expect(Token::Right_Paren);
    return arguments;
}
