// Letter case, for ASCII letters only: the bytes of any other text pass unchanged.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Compares and converts text without regard to case by folding one byte at a time to upper case;
// the locale plays no part, and the string versions work on a copy.
constexpr char Upper_Case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char Lower_Case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string Upper_Case(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = Upper_Case(c);
    return upper;
}

inline std::string Lower_Case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower_Case(c);
    return lower;
}

constexpr bool Equal_No_Case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Upper_Case(x) == Upper_Case(y); });
}

// A text shorter than `start` is handled by substr, which stops at its end; the lengths then
// differ and std::equal answers false.
constexpr bool Starts_With_No_Case(std::string_view text, std::string_view start) {
    return Equal_No_Case(text.substr(0, start.size()), start);
}
