// Which word starts which directive, and the small ones: #version, #undef and the messages.
#include "language/directives/directives.h"

#include "language/default_statement.h"
#include "language/directives/conditionals.h"
#include "language/directives/declarations.h"
#include "language/directives/includes.h"
#include "language/directives/macros.h"
#include "language/directives/user_files.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/symbols.h"
#include "language/scanner/tokenizer.h"

namespace {

// Takes "#" and a macro's name as they stand.
Token get_plain_token() {
    const auto mode = Directives_Off();
    return Get_Token();
}

void parse_version() {
    // Keeps a "#" right behind the number from being carried out before the new version is set,
    // which matters for directives that check it, such as #macro.
    const auto mode = Directives_Off();
    options.language_version = Parse_Float();
    Expect_Semicolon();
}

void parse_undef() {
    // Read plainly, so that naming a macro here does not call it.
    const Token id = get_plain_token();
    if (id == Token::Undeclared_Identifier) return Parse_Warning(0, "Attempt to undef unknown identifier");
    if (!Is_Declared_Identifier(id)) Expected_Token_Error(Token::Undeclared_Identifier);
    // A single array element has no symbol of its own to remove.
    if (Current_Token.subscripted) Fatal_Error("Tried to free undefined symbol");
    // Must come before the symbol goes, since the value is reached through the current token's
    // location.
    if (id == Token::File_Identifier) Finish_User_File(*Current_Token.location.value);
    // Uses the table where the name was found, which need not be the global one.
    Remove_Symbol(Current_Token.table, *Current_Token.name);
}

void carry_out(Token word) {
    switch (word) {
        case Token::Declare:
        case Token::Local: return Parse_Declare();
        case Token::Undef: return parse_undef();
        case Token::Macro: return Define_Macro();
        case Token::Include: return Parse_Include();
        case Token::Default: return Parse_Default();
        case Token::Version: return parse_version();
        case Token::Fopen: return Open_User_File();
        case Token::Fclose: return Close_User_File();
        case Token::Read: return Read_User_File();
        case Token::Write: return Write_User_File();
        // The text goes in as an argument, not as the format, so a percent sign in the scene's
        // string is printed as it stands.
        case Token::Debug: return Debug_Message("%s", Parse_Escaped_String().c_str());
        case Token::Render: return Render_Message("%s", Parse_Escaped_String().c_str());
        case Token::Statistics: return Statistics_Message("%s", Parse_Escaped_String().c_str());
        case Token::Warning: return Warning_Message(0, "%s", Parse_Escaped_String().c_str());
        // Fatal_Error does not return, so this case does not run on into the next.
        case Token::Error: Parse_Escaped_String(); Fatal_Error("User error directive hit.");
        default:
            if (Is_Float_Function(word)) Expected_Error("object or directive.");
            // Before anything else, the "#" is ignored.
            if (!Parse_Conditional_Directive(word)) Unget_Token();
    }
}

// A directive that looks one token ahead may have found another directive or a macro call there.
bool take_held_back(Token id) { return Current_Token.given_back && Accept(id); }

}  // namespace

void Parse_Directive() {
    const Nesting_Guard guard;
    carry_out(get_plain_token());
    // Runs only when the first directive is finished, so that what it read ahead sees its effects.
    Carry_Out_Held_Back();
}

// A row of directives that each read ahead to the next "#" is worked off in this loop instead of
// by deeper recursion. The macro call comes last, because after it the next token is the first of
// the macro's body.
void Carry_Out_Held_Back() {
    while (take_held_back(Token::Hash)) carry_out(get_plain_token());
    if (take_held_back(Token::Macro_Identifier)) Invoke_Macro();
}
