// Times are in units of 10 microseconds. The grid covers the whole image, whatever the render window is.
#include "render/pixels/histogram.h"

#include <cstdint>

#include "core/files.h"
#include "core/messages.h"
#include "imagefiles/image_file_handle.h"
#include "platform/timer.h"

namespace {

// Adds up tracing time for each grid cell and writes the totals as numbers or as a grey picture.
// Histogram_Timer starts the timer when a pixel's scope opens and books the elapsed time to the
// pixel's cell when it closes. Init_Histogram has to size the grid before a pixel is booked, and
// Destroy_Histogram has to wait until the grid is written.
constexpr int HISTOGRAM_BITS = 12;

Array<std::uint32_t> Histogram_Grid;

// Over all frames so far, so that the frames of an animation can be compared.
std::uint32_t Histogram_Max = 0;

// Integer division picks the cell: with 10 cells across a width of 320, x = 319 gives 3190 / 320 =
// 9, the last column. Both coordinates must lie on the image, or the index leaves the pixel's row
// or the grid.
std::uint32_t& cell_at(std::size_t x, std::size_t y) {
    const std::size_t column = x * options.histogram.cells_across / options.width;
    const std::size_t row = y * options.histogram.cells_down / options.height;
    return Histogram_Grid[row * options.histogram.cells_across + column];
}

bool on_image(int x, int y) { return x >= 0 && x < options.width && y >= 0 && y < options.height; }

// These two return false when the file will not open.
bool write_numbers(const std::string& name) {
    File file(std::fopen(name.c_str(), "w"));
    if (!file) return false;
    for (std::size_t i = 0; i < Histogram_Grid.size(); ++i) {
        const bool ends_row = (i + 1) % options.histogram.cells_across == 0;
        std::fprintf(file.get(), "%010u%s", Histogram_Grid[i], ends_row ? "\n" : ", ");
    }
    // A false result here ends the run, whereas a file that will not open only leads to a warning
    // from Write_Histogram.
    if (!Close_Written_File(std::move(file))) Fatal_Error("Error writing histogram file %s.\n", name.c_str());
    return true;
}

bool write_image(const std::string& name, Image_Format format) {
    const Image_Layout layout = {.format = format,
                                 .width = options.width,
                                 .height = options.height,
                                 .grey = true,
                                 .bits_per_colour = HISTOGRAM_BITS};
    Image_File_Handle file;
    if (!Open_File(file, {.name = name}, layout)) return false;
    Array<Colour> row = Make_Array<Colour>(options.width, "histogram buffer");
    for (int y = 0; y < options.height; ++y) {
        for (int x = 0; x < options.width; ++x) {
            // A cell of 50 under a maximum of 200 comes out as 0.25 grey. The floor of 1 avoids
            // dividing zero by zero when no time was booked, and its type keeps the division from
            // being done in integers.
            row[x] = WHITE * (cell_at(x, y) / std::max<double>(Histogram_Max, 1));
        }
        Write_Line(file, row);
    }
    Close_File(file);
    return true;
}

// Run-length encoded when the picture is, and plain beside a picture of another format.
Image_Format targa_format() {
    const bool run_length = Picture_Layout().format == Image_Format::Run_Length_Targa;
    return run_length ? Image_Format::Run_Length_Targa : Image_Format::Targa;
}

bool write_file(const std::string& name) {
    switch (options.histogram.type) {
        case Histogram_Type::CSV: return write_numbers(name);
        case Histogram_Type::PPM: return write_image(name, Image_Format::PPM);
        case Histogram_Type::PNG: return write_image(name, Image_Format::PNG);
        default: return write_image(name, targa_format());
    }
}

}  // namespace

void Init_Histogram() {
    const Histogram_Options& histogram = options.histogram;
    if (!histogram.wanted) return;
    const std::size_t cells = static_cast<std::size_t>(histogram.cells_across) * histogram.cells_down;
    Histogram_Grid = Make_Array<std::uint32_t>(cells, "histogram grid");
}

void Write_Histogram(const std::string& name) {
    Status_Message("\nWriting histogram file '%s'", name.c_str());
    if (!write_file(name)) Warning_Message(0, "Cannot open file %s for histogram output.", name.c_str());
}

// Histogram_Max stays, since it spans the frames.
void Destroy_Histogram() { Histogram_Grid = Array<std::uint32_t>(); }

void Histogram_Timer::start() { Timer_Start(); }

void Histogram_Timer::book(int x, int y) {
    // Stopped before the position is checked, so that each start has its stop. A row of -1 must
    // not reach cell_at, where it would turn into a huge unsigned number.
    Timer_Stop();
    if (!on_image(x, y)) return;  // the row above the first that antialiasing traces
    Histogram_Max = std::max(Histogram_Max, cell_at(x, y) += Timer_Elapsed());
}
