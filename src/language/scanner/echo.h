// The text that was read last, for the context of an error. Nothing is copied until an error is shown.
#pragma once

#include <string>
#include <string_view>

#include "language/scanner/source_files.h"

// Notes a stretch of text that has been read in one go. `file` is what keeps it alive.
void Add_To_Echo(Shared<const Source_File> file, std::string_view text);

// The last few lines of all that was noted, followed by `latest`. At the end of the input they end with the
// last text, not with the blank lines behind it.
std::string Echoed_Lines(std::string_view latest, bool at_end);

void Clear_Echo();
