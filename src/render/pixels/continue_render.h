// Picks an interrupted render up from the rows that its output file already holds.
#pragma once

#include <span>
#include <string>

#include "maths/colour.h"

// Opens the file as Output_File_Handle and makes the options (size, window, format) agree with it.
// False, with the handle closed, when there is nothing to continue.
[[nodiscard]] bool Open_Rendered_Part(const std::string& name);

// Shows the finished rows in the preview, moves the window's first row past them and leaves the handle
// ready for the rest. The last of them stays in `previous_line`, which is as wide as the image.
void Read_Rendered_Part(std::span<Colour> previous_line);
