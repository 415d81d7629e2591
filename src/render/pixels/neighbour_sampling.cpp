// A pixel is compared with the one to its left and the one above, so a row is finished only once the row
// below it has been traced.
#include "render/pixels/neighbour_sampling.h"

#include "core/scoped_value.h"
#include "core/statistics.h"
#include "render/pixels/fields.h"
#include "render/pixels/jitter.h"
#include "render/pixels/line_buffers.h"
#include "render/pixels/line_status.h"
#include "render/pixels/pixel.h"
#include "render/pixels/preview.h"
#include "render/pixels/user_abort.h"

namespace {

struct Row {
    int y;
    std::span<Colour> colours;
    Array<char> refined;  // by column: whether the pixel has been supersampled
};

// Averages the pixel's one sample with a square grid of them. An odd grid has that sample as its centre.
Colour Supersample(Colour sum, int x, int y) {
    const int depth = options.antialias_depth;
    if (depth <= 1) return sum;
    Count(Stat::Number_Of_Pixels_Supersampled);
    // The samples of one pixel can well share their radiosity estimates.
    const Scoped_Value lenient(options.radiosity.error_bound, 2 * options.radiosity.error_bound);
    const double half_step = 0.5 / depth;
    int count = 1;
    for (int i = 1 - depth; i < depth; i += 2) {
        for (int j = 1 - depth; j < depth; j += 2) {
            if (i == 0 && j == 0) continue;
            const UV_Vector jitter = Jitter_Offset(x, y, depth);
            sum += Trace_Sample(x + i * half_step + jitter.u, y + j * half_step + jitter.v);
            ++count;
        }
    }
    return sum / count;
}

void plot(const Row& row, int x) {
    if (row.y >= options.rows.first) Plot_Pixel(x, row.y, row.colours[x]);
}

// Returns how many pixels it supersampled: 0 or 1.
int refine(Row& row, int x) {
    if (std::exchange(row.refined[x], true)) return 0;
    row.colours[x] = Supersample(row.colours[x], x, row.y);
    return 1;
}

// Refines both pixels of each pair that differs, and returns how many that were.
int Check_Anti_Aliasing(Row& row, Row& above, int x) {
    int count = 0;
    bool on_edge = false;
    const auto compare_with = [&](Row& other, int column) {
        if (Colour_Distance(other.colours[column], row.colours[x]) < options.antialias_threshold) return;
        on_edge = true;
        if (refine(other, column) == 0) return;
        plot(other, column);
        ++count;
    };
    row.refined[x] = false;
    if (x > options.columns.first) compare_with(row, x - 1);
    if (row.y >= options.rows.first && !Is_On(Option::Field_Render)) compare_with(above, x);
    return on_edge ? count + refine(row, x) : count;
}

void trace_row(Row& row, Row& above) {
    Show_Line_Status(row.y);
    const bool smoothed = !Is_On(Option::Field_Render) || (row.y >= options.rows.first && Is_In_Field(row.y));
    int supersampled = 0;
    for (int x = options.columns.first; x < options.columns.end; ++x) {
        Check_User_Abort();
        row.colours[x] = Trace_Pixel(x, row.y);
        if (smoothed) supersampled += Check_Anti_Aliasing(row, above, x);
        plot(row, x);
    }
    Finish_Line_Status(supersampled);
}

}  // namespace

void Trace_With_Neighbour_Sampling() {
    const Window_Range& rows = options.rows;
    if (rows.first >= rows.end) return;
    Row above = {0, Previous_Line(), Make_Array<char>(options.width, "previous line flags")};
    Row row = {0, Current_Line(), Make_Array<char>(options.width, "current line flags")};
    // The row above the window is traced only to be compared with.
    for (int y = rows.first - 1; y < rows.end; ++y) {
        row.y = y;
        trace_row(row, above);
        if (y > rows.first) Output_Line(above.colours);
        std::swap(row, above);
    }
    Output_Line(above.colours);
}
