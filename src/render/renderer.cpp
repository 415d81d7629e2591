// The frame's set-up, the mosaic and the plain pixel loop.
#include "render/renderer.h"

#include "render/pixels/fields.h"
#include "render/pixels/focal_blur.h"
#include "render/pixels/histogram.h"
#include "render/pixels/line_buffers.h"
#include "render/pixels/line_status.h"
#include "render/pixels/neighbour_sampling.h"
#include "render/pixels/pixel.h"
#include "render/pixels/preview.h"
#include "render/pixels/primary_ray.h"
#include "render/pixels/user_abort.h"

namespace {

// A block whose top left pixel a coarser pass has traced already has its colour.
void trace_mosaic_pass(int size, bool first_pass) {
    const Window_Range& rows = options.rows;
    const Window_Range& columns = options.columns;
    for (int y = rows.first; y < rows.end; y += size) {
        Show_Line_Status(y, size);
        for (int x = columns.first; x < columns.end; x += size) {
            Check_User_Abort();
            // With size 4 after a pass of 8, offsets 0 and 8 give the even indices 0 and 2, and
            // offset 4 gives 1. Only blocks even in both directions are known, a quarter of them,
            // which relies on the earlier size being exactly double.
            const bool known =
                !first_pass && (x - columns.first) / size % 2 == 0 && (y - rows.first) / size % 2 == 0;
            if (!known) Plot_Block(x, y, size, Trace_Pixel(x, y));
        }
        if (Is_On(Option::Verbose)) Status_Message("\r");
    }
}

void trace_row(int y) {
    Show_Line_Status(y);
    const std::span<Colour> line = Current_Line();
    for (int x = options.columns.first; x < options.columns.end; ++x) {
        Check_User_Abort();
        // `line` is indexed by image column, not by offset into the window, so the buffer must
        // reach `options.columns.end`.
        line[x] = Trace_Pixel(x, y);
        Plot_Pixel(x, y, line[x]);
    }
    Finish_Line_Status(0);
    // Makes the finished row the previous line, which is the one that Trace_Non_Adaptive outputs
    // and neither function may touch before then.
    Swap_Lines();
}

}  // namespace

void Init_Renderer() {
    Init_Line_Buffers();
    Init_Histogram();
    Init_Focal_Blur();
    Init_Primary_Rays();
}

void Deinit_Renderer() {
    Free_Line_Buffers();
    Free_Focal_Blur();
}

void Trace_Mosaic_Preview(int start_size, int end_size) {
    // From 8 down to 2 this runs passes of 8, 4 and 2. `end_size` must be at least 1, because
    // halving ends at 0.
    for (int size = start_size; size >= end_size; size /= 2) trace_mosaic_pass(size, size == start_size);
}

void Trace_Non_Adaptive() {
    if (Is_On(Option::Antialias)) return Trace_With_Neighbour_Sampling();
    for (int y = options.rows.first; y < options.rows.end; ++y) {
        // Skipping the trace also skips the swap, so the previous line keeps its content and a
        // line still goes out for every row.
        if (Is_In_Field(y)) trace_row(y);
        Output_Line(Previous_Line());  // a row of the other field repeats the one above it
    }
}
