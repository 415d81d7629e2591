// Antialiasing method 2: a pixel is the mean of its corners, and is quartered for as long as they differ.
// All corners lie on one fine lattice over the image, and no point of it is traced twice.
#include "core/statistics.h"
#include "render/pixels/fields.h"
#include "render/pixels/histogram.h"
#include "render/pixels/jitter.h"
#include "render/pixels/line_buffers.h"
#include "render/pixels/line_status.h"
#include "render/pixels/pixel.h"
#include "render/pixels/preview.h"
#include "render/pixels/user_abort.h"
#include "render/renderer.h"

namespace {

// Remembers the samples that can still be asked for: those on the two edges of the current row of pixels,
// and those of the current pixel between them. Each slot names its point, so none ever needs clearing.
class Sample_Lattice {
public:
    explicit Sample_Lattice(int cells_per_pixel)
        : cells(cells_per_pixel),
          row_length(cells * static_cast<std::size_t>(options.width) + 1),
          edges(Make_Array<Slot>(2 * row_length, "row buffer")),
          block(Make_Array<Slot>((cells + 1) * (cells + 1), "block buffer")) {}

    const int cells;  // along the side of a pixel

    // `column` and `row` count cells from the top left corner of pixel (x, y).
    Colour sample(int x, int y, int column, int row) {
        const std::size_t across = static_cast<std::size_t>(x) * cells + column;
        const std::size_t down = static_cast<std::size_t>(y) * cells + row;
        const bool on_edge = row == 0 || row == cells;
        Slot& slot = on_edge ? edges[(y + (row == cells)) % 2 * row_length + across]
                             : block[row * (cells + 1) + across % (cells + 1)];
        const std::size_t point = down * row_length + across;
        if (slot.point != point) {
            const UV_Vector jitter = Jitter_Offset(x, y, cells + 1);
            slot = {point, Trace_Sample(x + offset(column) + jitter.u, y + offset(row) + jitter.v)};
        }
        return slot.colour;
    }

private:
    struct Slot {
        std::size_t point = SIZE_MAX;
        Colour colour;
    };

    double offset(int cell) const { return static_cast<double>(cell) / cells - 0.5; }

    std::size_t row_length;
    Array<Slot> edges;
    Array<Slot> block;
};

// Top left, bottom left, top right, bottom right.
using Corners = std::array<Colour, 4>;

struct Square_Colour {
    Colour colour;
    bool quartered;
};

bool any_two_differ(const Corners& corners) {
    for (std::size_t a = 0; a < corners.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            if (Colour_Distance(corners[a], corners[b]) >= options.antialias_threshold) return true;
        }
    }
    return false;
}

// The square of `size` cells whose top left corner is at `column` and `row` of pixel (x, y).
Square_Colour Trace_Sub_Pixel(Sample_Lattice& lattice, int x, int y, int column, int row, int size) {
    Corners corners;
    for (int i = 0; i < 4; ++i) corners[i] = lattice.sample(x, y, column + i / 2 * size, row + i % 2 * size);
    const bool quartered = size > 1 && any_two_differ(corners) && Is_In_Field(y);
    if (quartered) {
        const int half = size / 2;
        for (int i = 0; i < 4; ++i) {
            corners[i] =
                Trace_Sub_Pixel(lattice, x, y, column + i / 2 * half, row + i % 2 * half, half).colour;
        }
    }
    return {(corners[0] + corners[1] + corners[2] + corners[3]) * 0.25, quartered};
}

Square_Colour trace_from_corners(Sample_Lattice& lattice, int x, int y) {
    Count(Stat::Number_Of_Pixels);
    const Histogram_Timer timer(x, y);
    return Trace_Sub_Pixel(lattice, x, y, 0, 0, lattice.cells);
}

}  // namespace

void Trace_Adaptive() {
    if (!Is_On(Option::Antialias)) return Trace_Non_Adaptive();
    Sample_Lattice lattice(1 << options.antialias_depth);
    const std::span<Colour> line = Current_Line();
    for (int y = options.rows.first; y < options.rows.end; ++y) {
        Show_Line_Status(y);
        int supersampled = 0;
        for (int x = options.columns.first; x < options.columns.end; ++x) {
            Check_User_Abort();
            const auto [colour, quartered] = trace_from_corners(lattice, x, y);
            line[x] = colour;
            supersampled += quartered;
            Plot_Pixel(x, y, colour);
        }
        Finish_Line_Status(supersampled);
        Output_Line(line);
    }
}
