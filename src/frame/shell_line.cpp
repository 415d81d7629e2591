// The line's quoting is followed just far enough to keep each name in one piece.
#include "frame/shell_line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/messages.h"
#include "core/text.h"

namespace {

// Lower-case letters pass through Upper_Case. A space, a quote, '$' or any other character not
// listed makes add_data use a variable.
bool is_ordinary(char c) {
    constexpr std::string_view PLAIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+.,:/@";
    return PLAIN.find(Upper_Case(c)) != PLAIN.npos;
}

}  // namespace

void Shell_Line::add_syntax(std::string_view syntax) {
    for (const char c : syntax) {
        // The flag covers one character, which is added without affecting the quoting.
        // follow_quoting runs before the append, because it checks whether the line so far ends in
        // '$'.
        if (!std::exchange(escaped, false)) follow_quoting(c);
        line += c;
    }
}

void Shell_Line::add_data(const std::string& name, const char* variable) {
    if (std::ranges::all_of(name, is_ordinary)) return add_syntax(name);

    setenv(variable, name.c_str(), 1);
    if (escaped) add_syntax("\n");  // the shell drops this together with the backslash
    // Inside single quotes nothing expands, so they are closed, the variable is put in double
    // quotes, and they are opened again. The quoting ends as it began, so `open` stays unchanged.
    if (innermost() == '"') line += Format("${%s}", variable);
    else if (innermost() == '\'') line += Format("'\"${%s}\"'", variable);
    else line += Format("\"${%s}\"", variable);
}

void Shell_Line::follow_quoting(char c) {
    const char inside = innermost();
    const bool closes = inside == '(' ? c == ')' : c == inside;
    const bool opens = inside == '"' ? c == '`' || (c == '(' && line.ends_with('$'))
                                     : c == '`' || c == '(' || c == '"' || c == '\'';
    // Closing is tested first, since the same quote character both opens and closes.
    if (closes) open.pop_back();
    else if (inside == '\'') return;
    else if (opens) open += c;
    else escaped = c == '\\';
}
