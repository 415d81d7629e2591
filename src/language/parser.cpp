// Braces, and the wording of parse errors and warnings.
#include "language/parser.h"

#include <array>
#include <cstdarg>

#include "language/scanner/symbols.h"
#include "language/scene_parser.h"

namespace {

// Scenes with a lower language version may leave out the semicolon without a warning.
constexpr double FIRST_SEMICOLON_VERSION = 3.1;

// Up to this version, items could stand outside the statement that they belong in.
constexpr double LAST_LOOSE_ITEM_VERSION = 1.5;

// Limits only the keywords kept for messages. The limit that ends the parse is the one in
// Nesting_Guard.
constexpr int MAX_REMEMBERED_BRACES = 199;

// The keywords of the open braces, from slot 1 on. Deeper ones share the last slot.
struct Brace_Stack {
    // Slot 0 is never written, because Open_Brace raises `top` before it stores the keyword.
    std::array<Token, MAX_REMEMBERED_BRACES + 1> keywords = {};
    int top = 0;
};

Brace_Stack braces;

// Puts the kind of word in front where the bare text would tell little. An undeclared identifier
// is shown by its own name, as its token has no text particular to it.
std::string describe_current_token() {
    const Token id = Current_Token.id;
    if (id == Token::Undeclared_Identifier) return "undeclared identifier '" + Current_Token.name->text + "'";
    if (Is_Float_Function(id)) return Format("float function '%s'", Token_Text(id));
    if (Is_Vector_Function(id)) return Format("vector function '%s'", Token_Text(id));
    if (Is_Colour_Keyword(id)) return Format("color keyword '%s'", Token_Text(id));
    return Token_Text(id);
}

// `opening` is the first half of the message, with a %s for `subject`.
[[noreturn, gnu::noinline]] void Report_Found_Instead(const char* opening, const char* subject) {
    // The message is put out in pieces: the context with the place, the opening half, then what
    // was found. The last call does not return.
    Show_Error_Context();
    Fatal_Message(opening, subject);
    Current_Stage = Stage::Found_Instead;
    Fatal_Error(" %s found instead.\n", describe_current_token().c_str());
}

}  // namespace

void Expected_Error(const char* expected) { Report_Found_Instead("%s expected but", expected); }

void Expected_Token_Error(Token expected) { Expected_Error(Token_Text(expected)); }

void Only_In_Error(const char* keyword, const char* statement) {
    Fatal_Error("Keyword '%s' can only be used in a %s statement.", keyword, statement);
}

void Not_With_Error(const char* keyword, const char* phrase) {
    Fatal_Error("Keyword '%s' cannot be used %s.", keyword, phrase);
}

void Parse_Warning(double level, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // The finished text is passed on as an argument, not as a format, so a percent sign in it is
    // printed as it stands.
    const std::string text = Format_List(format, arguments);
    va_end(arguments);
    Warning_Message(level, "%s:%d: warning: %s\n", Current_Token.file_name, Current_Token.line, text.c_str());
}

void Warn_Statement(Token found, Token statement) {
    // The level keeps this silent for scenes of version 1.5 or below, where such items were
    // allowed.
    Parse_Warning(LAST_LOOSE_ITEM_VERSION, "Found %s that should be in %s statement.", Token_Text(found),
                  Token_Text(statement));
}

void Compatibility_Warning(Incompatible how) {
    Warning_Message(0,
                    "Use of this syntax %s backwards compatable with earlier versions\n"
                    "of Korvane. The #version directive or +MV switch will not help.\n\n",
                    how == Incompatible::Certainly ? "is not" : "may not be");
}

void Expect_Semicolon() {
    // Accept comes first so that a semicolon is taken in scenes of every version; the version only
    // decides about the warning.
    if (Accept(Token::Semicolon) || options.language_version < FIRST_SEMICOLON_VERSION) return;
    Parse_Warning(0,
                  "All #version and #declares of float, vector, and color require semi-colon ';' at end.\n");
}

void Open_Brace(Token keyword) {
    Nesting_Guard::enter();
    if (braces.top < MAX_REMEMBERED_BRACES) ++braces.top;
    else Parse_Warning(0, "Too many nested '{' braces.\n");
    // Stored before the brace is looked for. The default argument was evaluated at the call, so it
    // still names the block's keyword after Accept has moved on.
    braces.keywords[braces.top] = keyword;
    if (!Accept(Token::Left_Brace)) Report_Found_Instead("Missing { after %s, ", Token_Text(keyword));
}

void Close_Brace() {
    if (!Accept(Token::Right_Brace)) {
        // With no brace on record, slot 1 is named instead of the unused slot 0.
        Report_Found_Instead("No matching } in %s,", Token_Text(braces.keywords[std::max(braces.top, 1)]));
    }
    if (braces.top > 0) --braces.top;
    else Parse_Warning(0, "Possible '}' brace missmatch.");
    // Pairs with the enter() in Open_Brace, so each block gives back its level of nesting.
    Nesting_Guard::leave();
}
