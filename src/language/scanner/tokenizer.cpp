// Fetches the tokens that the parsers see.
#include "language/scanner/tokenizer.h"

#include <algorithm>

#include "core/hooks.h"
#include "core/messages.h"
#include "language/directives/arrays.h"
#include "language/directives/conditionals.h"
#include "language/directives/directives.h"
#include "language/directives/includes.h"
#include "language/directives/macros.h"
#include "language/directives/user_files.h"
#include "language/evaluator/random_streams.h"
#include "language/scanner/scanner.h"
#include "language/scanner/symbols.h"
#include "language/scene_parser.h"

namespace {

// Asks the scanner for tokens until one is fit for a parser. Names take on the kind and location
// of their innermost entry, while macro calls, directives and the ends of include files are dealt
// with on the way and send the loop round again. The include stack, the symbol tables and the
// scanner's position move together: Enter_Text pushes and jumps, and leave_text undoes both.
// Tokenizer_Init must run before the first token, and Tokenizer_End puts the state back for
// another scene.
constexpr std::uint64_t TOKENS_PER_DOT = 1001;
constexpr int DOTS_PER_LINE = 79;
constexpr int FIRST_DOT_COLUMN = 10;  // behind "Parsing..."

struct Include_Entry {
    Text_Kind kind = Text_Kind::Include_File;
    Source_Position return_point;
};

struct Tokenizer {
    Array<Include_Entry> include_stack;  // the scene file itself has no entry
    bool scene_ended = false;
    std::uint64_t token_count = 0;
    std::uint64_t next_dot = TOKENS_PER_DOT;
    int dot_column = FIRST_DOT_COLUMN;
};

Tokenizer tokenizer;

[[gnu::noinline]] void show_progress() {
    tokenizer.next_dot += TOKENS_PER_DOT;
    hooks.check_user_abort();
    // Starting from column 10, the 69th dot brings this to 0 and ends the first line; later lines
    // hold 79 dots.
    tokenizer.dot_column = (tokenizer.dot_column + 1) % DOTS_PER_LINE;
    Status_Message("%s", tokenizer.dot_column == 0 ? ".\n" : ".");
}

void count_token() {
    // Equality is enough, because the count grows by one at a time: the first dot comes at token
    // 1001, the next at 2002.
    if (++tokenizer.token_count == tokenizer.next_dot) show_progress();
}

bool is_reading(Text_Kind kind) {
    return !tokenizer.include_stack.empty() && tokenizer.include_stack.back().kind == kind;
}

void leave_text() {
    // The current token may share a value of the table about to go; letting go first allows that
    // value to be recycled.
    Current_Token.location = {};
    Pop_Symbol_Table();
    Jump_To(std::move(tokenizer.include_stack.back().return_point));
    tokenizer.include_stack.pop_back();
}

// False when only an include file has ended, and reading goes on behind its directive.
bool end_of_file_ends_scene() {
    if (is_reading(Text_Kind::Include_File)) {
        leave_text();
        return false;
    }
    if (Inside_Conditional()) Fatal_Error("End of file reached but #end expected.");
    // The end can be asked for repeatedly, but the line of dots is finished only once.
    if (!std::exchange(tokenizer.scene_ended, true)) Status_Message("\n");
    return true;
}

// False when it was a macro that has been invoked.
bool resolve_identifier() {
    const Array<Symbol_Entry>& entries = Current_Token.name->entries;
    // A name without entries stays an undeclared identifier, which is left to the parser to judge.
    if (entries.empty()) return true;
    // The innermost table comes last, so a macro's own name hides a global one of the same
    // spelling.
    const Symbol_Entry& entry = entries.back();
    Current_Token.id = *entry.location.kind;
    Current_Token.location = entry.location;
    Current_Token.table = entry.table;
    Current_Token.subscripted = false;
    if (Current_Token.id == Token::Macro_Identifier && tokenizer_modes.directives_on) {
        Invoke_Macro();
        return false;
    }
    while (Current_Token.id == Token::Array_Identifier && Skip_Spaces() == '[') Select_Array_Element();
    return true;
}

// False unless the "#" leads to a token for the parser.
bool handle_hash() {
    // Asked before the mode is looked at, so that a macro can end even while directives are off.
    if (End_Macro_At_Hash()) return false;
    if (!tokenizer_modes.directives_on) return true;
    Parse_Directive();
    // A directive that read one token too many has given it back. Clearing the mark delivers that
    // token as the one being fetched.
    return std::exchange(Current_Token.given_back, false);
}

bool scan_for_parser() {
    switch (Scan_Token()) {
        case Token::Undeclared_Identifier: return resolve_identifier();
        case Token::Hash: return handle_hash();
        case Token::End_Of_File: return end_of_file_ends_scene();
        default: return true;
    }
}

}  // namespace

void Fetch_Token() {
    while (!scan_for_parser()) {
    }
    count_token();
}

Token Get_Raw_Token() {
    while (Scan_Token() == Token::End_Of_File && !end_of_file_ends_scene()) {
    }
    // A "#" is left out of the count here, just as Fetch_Token does not count one that starts a
    // directive.
    if (Current_Token.id != Token::Hash) count_token();
    return Current_Token.id;
}

void Resolve_Given_Back_Name() {
    if (!Current_Token.given_back || !Accept(Token::Undeclared_Identifier)) return;
    // The result can be ignored: it is false only after a macro call, which needs directives to be
    // on.
    resolve_identifier();
    Unget_Token();
}

std::uint64_t Token_Count() { return tokenizer.token_count; }

void Enter_Text(Text_Kind kind, const Source_Position& start) {
    Push_Symbol_Table();
    // The jump returns the place where reading stood, and that becomes the return point.
    tokenizer.include_stack.push_back(
        {kind, kind == Text_Kind::Include_File ? Jump_To_New_Line(start) : Jump_To(start)});
}

void Leave_Macro_Body() {
    // Only the innermost text counts, so an include file opened inside a macro body cannot end
    // that macro.
    if (!is_reading(Text_Kind::Macro_Body)) Fatal_Error("Mis-matched '#end'.");
    leave_text();
}

int Get_Include_Depth() {
    return static_cast<int>(
        std::ranges::count(tokenizer.include_stack, Text_Kind::Include_File, &Include_Entry::kind));
}

void Tokenizer_Init() {
    Current_Stage = Stage::Token_Init;
    Start_Scanner(Load_Scene_File());
    // Must precede the first scanned token, since names are looked up in the slots that this
    // creates.
    Load_Reserved_Words();
}

void Tokenizer_End() {
    Abandon_User_Files();
    Destroy_Random_Streams();
    Destroy_Cond_Stack();
    Forget_Include_Files();
    Destroy_Symbol_Tables();
    Stop_Scanner();
    tokenizer = {};
}
