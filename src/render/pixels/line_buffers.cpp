// Pixels outside the render window are never touched, so they reach the file black.
#include "render/pixels/line_buffers.h"

#include "core/options.h"
#include "imagefiles/image_file_handle.h"

namespace {

// Keeps two rows of colours that callers fill and read through spans. Init_Line_Buffers must come
// first, and it and Free_Line_Buffers replace the arrays, so spans taken earlier must not be used
// afterwards.
struct Line_Buffers {
    Array<Colour> previous;
    Array<Colour> current;
};

Line_Buffers lines;

}  // namespace

void Init_Line_Buffers() {
    lines = {Make_Array<Colour>(options.width, "previous line buffer"),
             Make_Array<Colour>(options.width, "current line buffer")};
}

void Free_Line_Buffers() { lines = {}; }

std::span<Colour> Current_Line() { return lines.current; }
std::span<Colour> Previous_Line() { return lines.previous; }

// Nothing is cleared: the new current line still holds the older row.
void Swap_Lines() { std::swap(lines.previous, lines.current); }

void Output_Line(std::span<const Colour> line) {
    if (Is_On(Option::Output_To_File)) Write_Line(Output_File_Handle, line);
}
