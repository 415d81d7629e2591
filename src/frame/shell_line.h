// Builds a line for the shell from the user's own syntax and from names that must never be read as syntax.
#pragma once

#include <string>
#include <string_view>

class Shell_Line {
public:
    void add_syntax(std::string_view syntax);

    // A name with characters that mean something to the shell is put into the environment `variable`, and the
    // line only refers to that: the shell does not look for commands in what a variable expands to.
    void add_data(const std::string& name, const char* variable);

    const std::string& text() const { return line; }

private:
    void follow_quoting(char c);
    char innermost() const { return open.empty() ? '\0' : open.back(); }

    std::string line;
    std::string open;      // the quotes and parentheses not yet closed, outermost first
    bool escaped = false;  // the line ends in a backslash that applies to what comes next
};
