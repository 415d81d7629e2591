// Reads the value of an option: a number at the start of a text, or a word for true or false.
#pragma once

#include <optional>
#include <string_view>

// Whatever follows the number is ignored.
std::optional<double> Scan_Number(std::string_view text);

// A number that no int holds gives the nearest that does.
std::optional<int> Scan_Whole_Number(std::string_view text);

// True for "on", "true", "yes" and "1", for their beginnings, and for any text that begins with one of them.
bool Is_True_Value(std::string_view text);

// For a value that may also be a file name: only such a word or its beginning counts, not a longer text.
bool Is_True_Word(std::string_view text);
bool Is_False_Word(std::string_view text);

// The first character; '\0' for an empty text.
inline char First_Letter(std::string_view text) { return text.empty() ? '\0' : text.front(); }

inline bool Starts_With_Digit(std::string_view text) {
    return First_Letter(text) >= '0' && First_Letter(text) <= '9';
}
