// The conditional stack. Its top entry alone decides whether text is read or passed over.
#include "language/directives/conditionals.h"

#include <cmath>

#include "language/directives/macros.h"
#include "language/evaluator/operators.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/scanner.h"
#include "language/scanner/symbols.h"
#include "language/scanner/tokenizer.h"

namespace {

// Keeps one stack of open conditionals, loops, switches, macro definitions and running macros, and
// passes over text for as long as its top entry says so. Parse_Conditional_Directive acts on a
// word met in text that is being read, then calls Skip_Tokens, which reads raw tokens until the
// top entry lets text through again. While skipping, skip_directive follows the nesting and acts
// only on words that can open an entry or end the skip. The macro code adds entries through
// Skip_Macro_Body and Push_Running_Macro, and parse_end pops every kind of entry.
constexpr std::size_t MAX_COND_DEPTH = 199;

// The order matters: is_skipping compares with If_False, so a kind that passes over text must
// stand at or behind it and the others before it.
enum class Cond {
    None,
    Loop_Running,
    If_True,
    Else_Taken,
    Switch_Open,  // before the first #case or #range
    Case_Taken,
    Macro_Running,
    // From here on, text is passed over.
    If_False,
    Case_Skipped,
    // No #else or #case can end this state; only the matching #end does.
    Skip_To_End,
    Macro_Defined,
};

struct Cond_Entry {
    static constexpr auto DESCRIPTION = "conditional stack";

    Cond kind = Cond::None;
    double switch_value = 0;
    Source_Position loop_start;      // just behind the word `while`
    Shared<Macro_Definition> macro;  // so it survives being redefined while it runs
};

Array<Cond_Entry> cond_stack;

Cond top_kind() { return cond_stack.empty() ? Cond::None : cond_stack.back().kind; }
void set_top_kind(Cond kind) { cond_stack.back().kind = kind; }
bool is_skipping() { return top_kind() >= Cond::If_False; }

void Push_Cond_Stack(Cond_Entry entry) {
    // Tested before the push, so 199 entries fit and the next one is fatal.
    if (cond_stack.size() == MAX_COND_DEPTH) Fatal_Error("Too many nested conditionals or macros.\n");
    cond_stack.push_back(std::move(entry));
}

// A condition can call macros and hold directives, so an entry is pushed only once it has been read.
double Parse_Directive_Float() {
    const auto mode = Directives_Off();
    return Parse_Paren_Float();
}

void open_if(bool condition) { Push_Cond_Stack({condition ? Cond::If_True : Cond::If_False}); }

void open_loop() {
    // Taken before the condition is read, so that each jump back here evaluates the condition
    // afresh.
    Source_Position start = Scanner_Position();
    const bool runs = Is_True(Parse_Directive_Float());
    Push_Cond_Stack({.kind = runs ? Cond::Loop_Running : Cond::Skip_To_End, .loop_start = std::move(start)});
}

// parse_end has already popped the loop, and open_loop pushes a new entry, so the stack does not
// grow with the number of passes. When the condition fails, the new entry is Skip_To_End and the
// body is passed over one last time, up to its #end.
void repeat_loop(Source_Position start) {
    const Source_File& here = *Scanner_Position().file;
    // Two file objects with the same name count as one file; only a different name is an error.
    if (start.file.get() != &here && start.file->name != here.name) {
        Fatal_Error("#while loop didn't end in file where it started.");
    }
    Jump_To(std::move(start));
    open_loop();
}

bool case_matches(Token word, double value) {
    if (word == Token::Case) return std::abs(Parse_Directive_Float() - value) < EPSILON;
    const auto mode = Directives_Off();
    const auto [low, high] = Parse_Paren_Float_Pair();
    // Both ends belong to the range: a value of 3 matches #range (1, 3). If low exceeds high,
    // nothing matches.
    return low <= value && value <= high;
}

void enter_case(Token word) {
    const bool falls_through = top_kind() == Cond::Case_Taken;
    const double value = cond_stack.back().switch_value;
    // Popped before the argument is read, because reading it may push entries of its own; the two
    // values needed from the old entry are copied first.
    cond_stack.pop_back();
    // case_matches stands first because it must read the argument even when the case before runs
    // on into this one. With #switch (2), case 1 is skipped, case 2 taken, and case 3 also taken
    // unless a #break came between.
    const bool taken = case_matches(word, value) || falls_through;
    Push_Cond_Stack({taken ? Cond::Case_Taken : Cond::Case_Skipped, value});
}

void open_switch() {
    Push_Cond_Stack({Cond::Switch_Open, Parse_Directive_Float()});
    // Get_Token carries out the directive found here. For #case or #range that leads to
    // parse_case, which sees Switch_Open and gives the word back, so the word itself arrives here.
    const Token word = Get_Token();
    if ((word != Token::Case && word != Token::Range) || top_kind() != Cond::Switch_Open) {
        Fatal_Error("#switch not followed by #case or #range.");
    }
    enter_case(word);
}

void parse_case(Token word) {
    switch (top_kind()) {
        case Cond::Switch_Open: return Unget_Token();  // open_switch is waiting for it
        case Cond::Case_Taken:
        case Cond::Case_Skipped: return enter_case(word);
        case Cond::Skip_To_End: return;
        default: Fatal_Error("Mis-matched '#case' or '#range'.");
    }
}

void parse_else() {
    switch (top_kind()) {
        case Cond::If_True: return set_top_kind(Cond::Skip_To_End);
        case Cond::If_False: return set_top_kind(Cond::Else_Taken);
        case Cond::Case_Skipped: return set_top_kind(Cond::Case_Taken);
        // A taken case without #break runs on into the #else.
        case Cond::Case_Taken:
        case Cond::Skip_To_End: return;
        default: Fatal_Error("Mis-matched '#else'.");
    }
}

// `behind_hash` is where the scanner stood after the directive's "#", if that is known.
void parse_end(const char* behind_hash = nullptr) {
    if (top_kind() == Cond::None || top_kind() == Cond::Switch_Open) Fatal_Error("Mis-matched '#end'.");
    // Popped before acting, since repeat_loop pushes again; the local copy keeps a running macro's
    // definition alive until this returns.
    Cond_Entry closed = std::move(cond_stack.back());
    cond_stack.pop_back();
    // A macro definition that was only passed over inside skipped text has no `macro` pointer, so
    // nothing is noted for it.
    if (closed.kind == Cond::Loop_Running) repeat_loop(std::move(closed.loop_start));
    else if (closed.kind == Cond::Macro_Running) Return_From_Macro();
    else if (closed.macro) closed.macro->end = behind_hash;
}

void skip_directive() {
    const char* const behind_hash = Scanner_Position().next;
    switch (const Token word = Get_Raw_Token()) {
        case Token::If:
        case Token::Ifdef:
        case Token::Ifndef:
        case Token::While:
        // The condition is not evaluated, and Skip_To_End keeps the inner #else or #case from
        // switching reading back on.
        case Token::Switch: return Push_Cond_Stack({Cond::Skip_To_End});
        case Token::Macro: return Push_Cond_Stack({Cond::Macro_Defined});
        case Token::Else: return parse_else();
        case Token::Case:
        case Token::Range: return parse_case(word);
        case Token::End: return parse_end(behind_hash);
        default: return;
    }
}

void Skip_Tokens() {
    while (is_skipping()) {
        // Looks at the current token before reading another, so a "#" that is already current is
        // not lost.
        if (Current_Token.id == Token::Hash) skip_directive();
        else Get_Raw_Token();
    }
}

}  // namespace

bool Parse_Conditional_Directive(Token word) {
    switch (word) {
        case Token::If: open_if(Is_True(Parse_Directive_Float())); break;
        case Token::Ifdef: open_if(Is_Defined()); break;
        case Token::Ifndef: open_if(!Is_Defined()); break;
        case Token::Else: parse_else(); break;
        case Token::While: open_loop(); break;
        case Token::Switch: open_switch(); break;
        case Token::Case:
        case Token::Range: parse_case(word); break;
        case Token::Break:
            // Acts only when the taken case is the top entry; with an #if open inside that case it
            // has no effect.
            if (top_kind() == Cond::Case_Taken) set_top_kind(Cond::Skip_To_End);
            break;
        case Token::End: parse_end(); break;
        default: return false;
    }
    // Needed even after #end, which may have restarted a loop whose condition now fails.
    Skip_Tokens();
    return true;
}

void Skip_Macro_Body(Shared<Macro_Definition> macro) {
    Push_Cond_Stack({.kind = Cond::Macro_Defined, .macro = std::move(macro)});
    Skip_Tokens();
}

void Push_Running_Macro(Shared<Macro_Definition> macro) {
    Push_Cond_Stack({.kind = Cond::Macro_Running, .macro = std::move(macro)});
}

bool End_Macro_At_Hash() {
    // The closing #end is known by its place in the text, not by its word. An #end inside the body
    // that closes an inner entry stands elsewhere and takes the normal path.
    if (top_kind() != Cond::Macro_Running || cond_stack.back().macro->end != Scanner_Position().next) {
        return false;
    }
    parse_end();
    return true;
}

bool Is_Defined() {
    // The name is read raw, so it arrives as undeclared even when it has entries; the entries
    // alone decide. A keyword gives false, not an error.
    Expect(Token::Left_Paren);
    const bool defined =
        Get_Raw_Token() == Token::Undeclared_Identifier && !Current_Token.name->entries.empty();
    Expect(Token::Right_Paren);
    return defined;
}

bool Inside_Conditional() { return !cond_stack.empty(); }

void Destroy_Cond_Stack() { cond_stack = Array<Cond_Entry>(); }
