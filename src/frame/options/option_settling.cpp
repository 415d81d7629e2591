// The names, the window and the grids that follow from the options.
#include "frame/options/option_settling.h"

#include <algorithm>
#include <bit>

#include "core/files.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"

namespace {

// Takes a range from pixels counted from 1, or fractions, to pixels counted from 0.
void settle_range(Window_Range& range, int size) {
    // For a width of 320, a fraction of 0.25 gives pixel 80, stored as 79. A first given in pixels
    // must be settled only once: 11 becomes 10, and a second pass would make it 9.
    if (range.first_fraction > 0) range.first = To_Int(range.first_fraction * size);
    range.first = std::max(range.first, 1) - 1;
    if (range.end == Window_Range::BY_FRACTION) range.end = To_Int(range.end_fraction * size);
    // `end` is not lowered by one: the last pixel counted from 1 is also the position just past it
    // counted from 0. Pixels 11 to 20 become 10 and 20, ten in all.
    range.end = std::min(range.end, size);
}

void clip_range(Window_Range& range, int size) {
    // `first` is limited before `end`, because std::clamp needs its lower bound not to exceed the
    // upper. A range of 50 to 30 in 100 pixels becomes 50 to 50.
    range.first = std::min(range.first, size);
    range.end = std::clamp(range.end, range.first, size);
}

int settled_block_size(int size, const char* keyword) {
    size = std::max(size, 1);
    // Rounds down: 12 becomes 8 with a warning. Zero and negative sizes were raised to 1 above,
    // without one.
    const int power = static_cast<int>(std::bit_floor(static_cast<unsigned>(size)));
    if (power != size) Warning_Message(0, "%s must be a power of 2. Changing to %d.\n", keyword, power);
    return power;
}

void settle_mosaic_preview() {
    const int start = settled_block_size(options.preview_start_size, "Preview_Start_Size");
    const int end = settled_block_size(options.preview_end_size, "Preview_End_Size");
    options.preview_start_size = start;
    // A pass of single pixels would be the picture itself.
    options.preview_end_size = std::min(std::max(end, 2), start);
    // The start size alone decides whether the preview runs, overriding the flag's earlier state.
    // A start of 1 turns it off; a start of 16 with an end of 1 runs from 16 to 2.
    options.flags.set(Option::Mosaic_Preview, start > 1);
}

// As many cells as fit when each is a whole number of pixels wide, up to the number `wanted`.
int fitted_cell_count(int wanted, int pixels) {
    if (wanted < 1 || wanted > pixels) return pixels;
    // Division rounded up, so the cells never outnumber `wanted`: 100 cells over 320 pixels are 4
    // pixels wide, and 80 fit. The test above keeps zero away from the divisor.
    const int cell_size = (pixels - 1) / wanted + 1;
    return pixels / cell_size;
}

// The cases without a return rely on Fatal_Error not coming back.
const char* output_extension(char type) {
    switch (type) {
        case '\0':
        case 'c':
        case 's':
        case 't': return ".tga";
        case 'n': return ".png";
        case 'p': return ".ppm";
        case 'd': Fatal_Error("Dump format no longer supported.\n");
        case 'r': Fatal_Error("Raw format no longer supported.\n");
        default: Fatal_Error("Unrecognized output file format %c.\n", type);
    }
}

}  // namespace

void Check_Image_Size() {
    if (options.width < 1 || options.height < 1) {
        Fatal_Error("Image width and height must be at least 1, not %d by %d.\n", options.width,
                    options.height);
    }
}

void Make_Scene_Name() {
    const std::string& input = options.input_file_name;
    const std::size_t slash = input.rfind('/');
    const std::size_t start = slash == input.npos || input.size() == 1 ? 0 : slash + 1;
    const std::size_t dot = input.rfind('.');
    // The dot must lie in the last path component: "scenes/ball.pov" gives "ball", and "a.b/ball"
    // also gives "ball". A dot that opens the whole input name starts no extension.
    const bool has_extension = dot != input.npos && dot > 0 && dot >= start;
    options.scene_name = input.substr(start, has_extension ? dot - start : input.npos);
}

void Check_Render_Window() {
    settle_range(options.columns, options.width);
    settle_range(options.rows, options.height);
    // Has to follow settle_range, which resolves an end given as a fraction and leaves other
    // negative ends alone. Such an end means the full width.
    if (options.columns.end < 0) options.columns.end = options.width;

    settle_mosaic_preview();

    if (Histogram_Options& histogram = options.histogram; histogram.wanted) {
        histogram.cells_across = fitted_cell_count(histogram.cells_across, options.width);
        histogram.cells_down = fitted_cell_count(histogram.cells_down, options.height);
    }
}

void Clip_Render_Window() {
    clip_range(options.columns, options.width);
    clip_range(options.rows, options.height);
}

void Select_Output_Format() {
    // Looked up even if the name brings its own extension, so that an unsupported type is always
    // fatal.
    const char* extension = output_extension(options.output_type);
    auto [directory, name] = Split_Path(options.output_file_name);
    // Needs the result of Make_Scene_Name: scene "ball" with type 'n' gives "ball.png".
    if (name.empty()) name = options.scene_name + extension;
    else if (!Is_On(Option::To_Stdout) && !Has_Extension(name)) name += extension;

    options.output_directory = directory;
    options.output_file_name = name;
    options.frame_output_name = name;
}
