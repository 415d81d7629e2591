// Error diffusion works on X's 16-bit scale, where one step of an 8-bit channel is 256.
#include "platform/x11/canvas.h"

#include <algorithm>

#include "core/messages.h"

namespace {

constexpr int BYTE_LEVELS = 256;

Intensities to_intensities(Display_Colour colour) {
    return {colour.red * BYTE_LEVELS, colour.green * BYTE_LEVELS, colour.blue * BYTE_LEVELS};
}

bool shows_every_colour(const Chosen_Visual& visual) {
    const auto is_byte = [](const Channel_Field& field) { return field.levels == BYTE_LEVELS; };
    return Has_Channel_Fields(visual) && std::ranges::all_of(visual.fields, is_byte);
}

// Left at 0, the bits beside the channels would make the window transparent under a compositor.
unsigned long spare_bits(const Chosen_Visual& visual) {
    if (!Has_Channel_Fields(visual)) return 0;
    // The shift is done in 64 bits, as a depth of 32 would not fit a 32-bit one. With 8-bit
    // channels at shifts 0, 8 and 16, depth 32 leaves 0xFF000000 and depth 24 leaves 0.
    auto bits = static_cast<unsigned long>((1ULL << visual.depth) - 1);
    for (const auto& [shift, levels] : visual.fields) bits &= ~((levels - 1) << shift);
    return bits;
}

}  // namespace

Canvas Create_Canvas(Preview_Colours colours, int width, int height) {
    Canvas canvas = {.colours = std::move(colours)};
    Display* display = canvas.colours.display;
    const Chosen_Visual& visual = canvas.colours.visual;
    // Created without data, because the row length that Xlib works out is needed to size the
    // buffer. canvas.pixels owns that buffer and the image only points to it.
    canvas.image.reset(XCreateImage(display, visual.visual, visual.depth, ZPixmap, 0, nullptr, width, height,
                                    BitmapPad(display), 0));
    if (!canvas.image) Out_Of_Memory_Error("X image data", sizeof(XImage));
    canvas.pixels =
        Make_Array<char>(static_cast<std::size_t>(canvas.image->bytes_per_line) * height, "X image data");
    canvas.image->data = canvas.pixels.data();
    canvas.opaque_bits = spare_bits(visual);
    // Left empty when every colour can be shown exactly; Dithered_Pixel must not be called then,
    // as it indexes this array.
    if (!shows_every_colour(visual)) canvas.errors = Make_Array<Intensities>(width, "X dither buffer");
    return canvas;
}

unsigned long Nearest_Pixel(Canvas& canvas, Display_Colour colour) {
    return XDisplay_Lookup_Color(canvas.colours, to_intensities(colour)).pixel | canvas.opaque_bits;
}

// One row of errors serves the whole picture: entries from x on hold what is due in this row,
// those to the left what is due in the next. Pixels must therefore come from left to right.
unsigned long Dithered_Pixel(Canvas& canvas, int x, Display_Colour colour) {
    Array<Intensities>& errors = canvas.errors;
    Intensities wanted = to_intensities(colour);
    for (std::size_t c = 0; c < wanted.size(); ++c) {
        wanted[c] = std::clamp(wanted[c] + errors[x][c], 0, MAX_INTENSITY);
    }
    const Shown_Colour shown = XDisplay_Lookup_Color(canvas.colours, wanted);

    const bool has_right = x + 1 < std::ssize(errors);
    for (std::size_t c = 0; c < wanted.size(); ++c) {
        // A difference of 100 gives (100 + 8) / 16 = 6, of which 42 go right, 18 below left, 30
        // below and 6 below right.
        const int sixteenth = (wanted[c] - shown.intensities[c] + 8) / 16;
        if (x > 0) errors[x - 1][c] += 3 * sixteenth;
        // The old entry has been used up above. The share for below right waits in `carry`, since
        // errors[x + 1] still belongs to this row.
        errors[x][c] = 5 * sixteenth + canvas.carry[c];
        if (has_right) errors[x + 1][c] += 7 * sixteenth;
        canvas.carry[c] = has_right ? sixteenth : 0;
    }
    return shown.pixel;
}

void Store_Rect(Canvas& canvas, int x1, int y1, int x2, int y2, Display_Colour colour) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) XDisplay_Store_Pixel(canvas, x, y, colour);
    }
    // Every row has left its error in the columns on either side, where it should count once.
    for (const int x : {x1 - 1, x2 + 1}) {
        if (x < 0 || x >= std::ssize(canvas.errors)) continue;
        // Four rows leave four errors in one entry, so the sum is divided by 4. The corners are
        // inclusive, and y2 must not be less than y1.
        for (int& error : canvas.errors[x]) error /= y2 - y1 + 1;
    }
}
