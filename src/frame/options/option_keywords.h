// The keywords of the options. One table serves INI files, the command line, the switches and the INI writer.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a keyword's value gets into the options, and out again.
struct Option_Access {
    using Values = std::vector<std::string>;

    std::function<void(std::string_view)> set;
    // The values, as an INI file spells them, that would restore the setting: one as a rule.
    std::function<Values()> get;
};

struct INI_Keyword {
    const char* name;
    Option_Access access;
};

// In the order in which they are written.
std::span<const INI_Keyword> INI_Keyword_Table();

// Case-blind; null for a word that is no keyword.
const INI_Keyword* Find_INI_Keyword(std::string_view word);

// `keyword` must be in the table.
void Set_INI_Option(std::string_view keyword, std::string_view value);
