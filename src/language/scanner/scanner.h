// Splits text into tokens. It knows nothing of directives, nor of what identifiers stand for.
#pragma once

#include <optional>

#include "language/scanner/source_files.h"
#include "language/tokens.h"

// Makes the next token of the current file the current token. Every name that is not reserved comes as an
// undeclared identifier.
Token Scan_Token();

// Passes over white space and shows the character behind it; nothing at the end of the file.
std::optional<char> Skip_Spaces();

const Source_Position& Scanner_Position();

// Goes on reading at `target`, and returns where reading stood.
Source_Position Jump_To(Source_Position target);

// The same, with the text that follows on an echo line of its own.
Source_Position Jump_To_New_Line(Source_Position target);

// Goes back over text that has just been scanned, as if it had not been read.
void Rewind_To(const Source_Position& earlier);

void Start_Scanner(const Source_Position& start);
void Stop_Scanner();
