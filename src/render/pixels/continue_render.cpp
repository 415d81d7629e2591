// Reads an unfinished picture back and lets its header overrule the options.
#include "render/pixels/continue_render.h"

#include <algorithm>

#include "core/messages.h"
#include "core/options.h"
#include "imagefiles/image_file_handle.h"
#include "render/pixels/preview.h"

namespace {

// A window that reached the edge of the image still does when the file has another size.
void adopt_extent(int& size, Window_Range& window, int file_size, int file_first) {
    // Compares with the old size, so `size` must be overwritten last. For a size of 320 and a file
    // of 640, an end of 320 becomes 640 but an end of 200 stays.
    window.end = window.end >= size ? file_size : std::min(window.end, file_size);
    window.first = file_first;
    size = file_size;
}

void adopt_layout(const Image_Layout& layout) {
    adopt_extent(options.width, options.columns, layout.width, layout.first_column);
    adopt_extent(options.height, options.rows, layout.height, layout.first_row);
    options.flags.set(Option::Output_Alpha, layout.alpha);
    options.flags.set(Option::Grey_16, layout.grey);
    options.bits_per_colour = layout.bits_per_colour;
    // A file that is not grey leaves the palette alone, and one in neither Targa format leaves the
    // output type.
    if (layout.grey) options.palette = GREY_PALETTE;
    if (layout.format == Image_Format::Targa) options.output_type = 'T';
    if (layout.format == Image_Format::Run_Length_Targa) options.output_type = 'C';
}

}  // namespace

// The options change only if a layout came back; on failure they stay as they were.
bool Open_Rendered_Part(const std::string& name) {
    const auto layout = Open_Partial_File(Output_File_Handle, Picture_Destination(name), Picture_Layout());
    if (layout) adopt_layout(*layout);
    return layout.has_value();
}

void Read_Rendered_Part(std::span<Colour> previous_line) {
    // A reference, so counting rows moves the render window itself: from row 0, a file with 100
    // rows leaves the window starting at 100.
    int& next_row = options.rows.first;
    Line_Status status = Line_Status::End;
    while ((status = Read_Line(Output_File_Handle, previous_line)) == Line_Status::Read) {
        // Surplus rows are still read, to get to the end of the file, but neither shown nor
        // counted.
        if (next_row >= options.rows.end) continue;
        // Runs over the full width, which Open_Rendered_Part may have changed, so the line must be
        // allocated after that call.
        for (int x = 0; x < options.width; ++x) Plot_Pixel(x, next_row, previous_line[x]);
        ++next_row;
    }
    if (status == Line_Status::Damaged) Fatal_Error("Error reading aborted data file.\n");
    if (!Resume_File(Output_File_Handle)) Fatal_Error("Error opening output file.\n");
}
