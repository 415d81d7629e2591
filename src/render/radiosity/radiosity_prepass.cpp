// Traces one pixel in every block of a coarse grid, so that the picture's first rows already find radiosity
// samples on all sides of them.
#include "core/scoped_value.h"
#include "render/pixels/line_status.h"
#include "render/pixels/pixel.h"
#include "render/pixels/preview.h"
#include "render/pixels/user_abort.h"
#include "render/radiosity/radiosity.h"
#include "render/radiosity/radiosity_cache.h"
#include "texture/noise.h"

namespace {

constexpr int DEFAULT_BLOCK_SIZE = 8;
constexpr int SMALLEST_BLOCK_SIZE = 4;

// Blocks up to this size are shown blended into their neighbours.
constexpr int LARGEST_SMOOTH_BLOCK = 8;

constexpr int STATUS_LINE_WIDTH = 70;

// The middle of a block, or a pixel to either side of it.
int jittered_middle(int block_size) { return block_size / 2 + Noise_Rand() % 3 - 1; }

Display_Colour blend(Display_Colour from, Display_Colour to, int step, int steps) {
    const auto mix = [&](int a, int b) {
        return static_cast<std::uint8_t>((a * (steps - step) + b * step) / steps);
    };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

// A block's sample stands at its lower right corner; the other corners are those of earlier blocks.
struct Block_Corners {
    Display_Colour top_left;
    Display_Colour top_right;
    Display_Colour bottom_left;
    Display_Colour bottom_right;
};

void plot_smooth_block(int x, int y, int size, const Block_Corners& corners) {
    for (int j = 0; j < size && y + j < options.rows.end; ++j) {
        const Display_Colour left = blend(corners.top_left, corners.bottom_left, j, size);
        const Display_Colour right = blend(corners.top_right, corners.bottom_right, j, size);
        for (int i = 0; i < size && x + i < options.columns.end; ++i) {
            XDisplay_Plot(x + i, y + j, blend(left, right, i, size));
        }
    }
}

// The samples of the previous and the current row of blocks, each at its block's first column.
struct Block_Rows {
    Array<Display_Colour> above;
    Array<Display_Colour> current;
};

void show_smoothly(Block_Rows& rows, int x, int y, int size, Display_Colour sample) {
    rows.current[x] = sample;
    if (y == options.rows.first) rows.above[x] = sample;
    Block_Corners corners = {sample, rows.above[x], sample, sample};
    if (x > options.columns.first) {
        corners.top_left = rows.above[x - size];
        corners.bottom_left = rows.current[x - size];
    }
    plot_smooth_block(x, y, size, corners);
}

void trace_pass(int size) {
    const bool smooth = Is_On(Option::Display) && size <= LARGEST_SMOOTH_BLOCK;
    Block_Rows rows;
    if (smooth) {
        rows.above = rows.current = Make_Array<Display_Colour>(options.columns.end, "mosaic row buffer");
    }

    for (int y = options.rows.first; y < options.rows.end; y += size) {
        Show_Line_Status(y, size);
        for (int x = options.columns.first; x < options.columns.end; x += size) {
            Check_User_Abort();
            const int pixel_x = x + jittered_middle(size);
            const int pixel_y = y + jittered_middle(size);
            const Colour colour = Trace_Pixel(pixel_x, pixel_y);
            if (smooth) show_smoothly(rows, x, y, size, Extract_Colours(colour));
            else Plot_Block(x, y, size, colour);
        }
        std::swap(rows.above, rows.current);
        if (Is_On(Option::Verbose)) {
            Status_Message("  %ld radiosity samples.    \r", Line_Radiosity_Samples());
        }
    }
}

// Makes the average estimate 1, so that radiosity moves a scene's ambient light about but keeps its level.
void set_brightness() {
    if (Radiosity_Ambient_Sum.count == 0) return;
    const Colour average = Radiosity_Ambient_Sum.light / Radiosity_Ambient_Sum.count;
    const double channel_sum = average.red + average.green + average.blue;
    if (!(channel_sum > 0)) return;
    options.radiosity.brightness = 3.0 / channel_sum;
    Write_Cache_Brightness(options.radiosity.brightness);
}

}  // namespace

void Trace_Radiosity_Preprocess(int start_size, int end_size) {
    Radiosity_Options& settings = options.radiosity;
    const Scoped_Value tighter(settings.error_bound, settings.error_bound * settings.low_error_factor);
    Radiosity_Ambient_Sum = {};

    if (start_size == 1) start_size = end_size = DEFAULT_BLOCK_SIZE;
    end_size = std::max(end_size, SMALLEST_BLOCK_SIZE);
    start_size = Is_On(Option::Display) ? std::max(start_size, SMALLEST_BLOCK_SIZE) : end_size;

    trace_pass(start_size);
    set_brightness();
    for (int size = start_size / 2; size >= end_size; size /= 2) trace_pass(size);

    if (Is_On(Option::Verbose)) Status_Message("%*s\r", STATUS_LINE_WIDTH, "");
    Write_Cache_Prepass_Done();
    settings.prepass_done = true;
}
