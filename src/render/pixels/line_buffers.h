// The row being traced and the row above it, and their way into the output file.
#pragma once

#include <span>

#include "maths/colour.h"

void Init_Line_Buffers();
void Free_Line_Buffers();

// Both are as wide as the image and start black.
std::span<Colour> Current_Line();
std::span<Colour> Previous_Line();

// The current line becomes the previous one.
void Swap_Lines();

// Appends a finished row to the output file, if there is one.
void Output_Line(std::span<const Colour> line);
