// The switches, such as +W320 and -D: short forms of the option keywords.
#pragma once

#include <string_view>

// `word` includes its sign. With `h_means_help`, a height of 0 to 7 asks for that help screen instead.
void Read_Command_Switch(std::string_view word, bool h_means_help);
