// Macro headers and calls.
#include "language/directives/macros.h"

#include <array>

#include "language/directives/conditionals.h"
#include "language/directives/declarations.h"
#include "language/parser.h"
#include "language/scanner/scanner.h"
#include "language/scanner/tokenizer.h"

namespace {

// Defines macros and runs their calls. Define_Macro stores the parameter names and the position of
// the body, then passes over the text up to the closing #end. Invoke_Macro reads the arguments,
// pushes a running entry on the conditional stack and sends the scanner into the body; when the
// closing #end is reached, that stack calls Return_From_Macro.
constexpr std::size_t MAX_PARAMETERS = 19;
constexpr double FIRST_MACRO_VERSION = 3.1;

void check_version() {
    if (options.language_version < FIRST_MACRO_VERSION) {
        Fatal_Error("Macros require #version 3.1 but #version %4.2lf is set.\n", options.language_version);
    }
}

[[noreturn]] void header_error(const char* expected) {
    if (Current_Token.id == Token::Hash) {
        if (Get_Raw_Token() == Token::Macro) Fatal_Error("Cannot nest macro definitions");
        // Reading the next word replaced the token id, so it is put back before the error is
        // raised.
        Current_Token.id = Token::Hash;
    }
    Expected_Error(expected);
}

Name& parse_macro_name() {
    const Token id = Get_Token();
    // An existing macro's name is accepted too, so a macro can be defined again.
    if (id != Token::Undeclared_Identifier && id != Token::Macro_Identifier) {
        header_error(Token_Text(Token::Undeclared_Identifier));
    }
    return *Current_Token.name;
}

Array<Name*> parse_parameter_names() {
    Array<Name*> names;
    Expect(Token::Left_Paren);
    while (!Accept(Token::Right_Paren)) {
        const Token id = Get_Token();
        if (id != Token::Undeclared_Identifier && !Is_Declared_Identifier(id)) {
            header_error("identifier or expression.");
        }
        if (names.size() == MAX_PARAMETERS) Fatal_Error("Too many parameters");
        names.push_back(Current_Token.name);
        Skip_Optional_Comma();
    }
    return names;
}

Value parse_macro_header() {
    const auto mode = Directives_Off();
    Name& name = parse_macro_name();
    // The braces fix the order: the parameter list is read up to its ")" first, and the position
    // taken after it is the start of the body.
    Value macro =
        Record_Value(Token::Macro_Identifier, Macro_Definition{parse_parameter_names(), Scanner_Position()});
    Add_Symbol(GLOBAL_TABLE, name, New_Location(macro));
    return macro;
}

}  // namespace

void Define_Macro() {
    check_version();
    Skip_Macro_Body(parse_macro_header().share<Macro_Definition>());
}

void Invoke_Macro() {
    const Nesting_Guard guard;
    check_version();
    Shared<Macro_Definition> macro = Current_Token.location.value->share<Macro_Definition>();
    const std::size_t count = macro->parameters.size();

    // Large enough for any call, since parse_parameter_names refuses a 20th parameter.
    std::array<Value_Location, MAX_PARAMETERS> arguments;
    Expect(Token::Left_Paren);
    for (std::size_t i = 0; i < count; ++i) {
        arguments[i] = Parse_Macro_Argument();
        if (!arguments[i].value) Fatal_Error("Expected %zu parameters but only %zu found.", count, i);
        Skip_Optional_Comma();
    }
    Expect(Token::Right_Paren);

    // The arguments were all read in the caller's scope. Only Enter_Text opens the macro's table,
    // so Top_Symbol_Table must be asked after it, or the parameters would land among the caller's
    // symbols.
    Push_Running_Macro(macro);
    Enter_Text(Text_Kind::Macro_Body, macro->body);
    const int table = Top_Symbol_Table();
    for (std::size_t i = 0; i < count; ++i) Add_Symbol(table, *macro->parameters[i], std::move(arguments[i]));
}

void Return_From_Macro() {
    check_version();
    Leave_Macro_Body();
}
