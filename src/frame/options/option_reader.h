// Reads options from the command line and from INI files. Later settings override earlier ones.
#pragma once

#include <span>
#include <string>
#include <string_view>

// One argument, or one line of an INI file: switches, INI file names and at most one keyword item.
void Read_Option_String(std::string_view text);

// `name` may end in a section, as in "sizes[small]". False when there is no such file.
bool Process_INI_File(std::string_view name);

// The same for the Include_Ini keyword: a missing file is fatal, and so is a cycle of includes.
void Include_INI_File(std::string_view name);

// Reads the file that KVNINI names; false when there is none.
bool Read_Env_INI();

// Reads the first INI file to be found in the usual places, if any.
void Find_Default_INI();

void Read_Command_Line(std::span<const std::string> arguments);
