// Numbers are decimal and finite, and read alike in every locale.
#include "frame/options/option_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/numbers.h"
#include "core/text.h"

namespace {

using Words = std::array<std::string_view, 4>;

constexpr Words TRUE_WORDS = {"on", "true", "yes", "1"};
constexpr Words FALSE_WORDS = {"off", "false", "no", "0"};

bool abbreviates_any(std::string_view text, const Words& words) {
    // When the text is empty or all spaces, find_last_not_of gives npos, and adding 1 wraps that
    // to 0, so the text becomes empty.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    return std::ranges::any_of(words, [&](std::string_view word) { return Starts_With_No_Case(word, text); });
}

}  // namespace

std::optional<double> Scan_Number(std::string_view text) {
    // from_chars takes a minus sign but not a plus, so one leading plus is dropped here.
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), number).ec;
    // from_chars also reads "inf" and "nan" without an error, so finiteness needs its own test.
    if (error != std::errc() || !std::isfinite(number)) return {};
    return number;
}

std::optional<int> Scan_Whole_Number(std::string_view text) {
    // Cutting at the first other character keeps fractions and exponents out: "2.9" gives 2 and
    // "1e3" gives 1.
    const std::optional<double> number = Scan_Number(text.substr(0, text.find_first_not_of("+-0123456789")));
    if (!number) return {};
    return To_Int(*number);
}

bool Is_True_Value(std::string_view text) {
    return std::ranges::any_of(TRUE_WORDS, [&](std::string_view word) {
        return Starts_With_No_Case(text, word) || Starts_With_No_Case(word, text);
    });
}

bool Is_True_Word(std::string_view text) { return abbreviates_any(text, TRUE_WORDS); }

bool Is_False_Word(std::string_view text) { return abbreviates_any(text, FALSE_WORDS); }
