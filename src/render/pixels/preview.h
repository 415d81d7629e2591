// Shows traced colours in the preview window. Without a window, plotting does nothing.
#pragma once

#include "core/options.h"
#include "maths/colour.h"
#include "platform/display.h"

// For a colour within the unit range; grey when the palette is.
inline Display_Colour Extract_Colours(const Colour& colour) {
    const auto byte = [](double level) { return static_cast<std::uint8_t>(To_Int(level * 255)); };
    if (options.palette != GREY_PALETTE) return {byte(colour.red), byte(colour.green), byte(colour.blue)};
    const std::uint8_t grey = byte(Grey_Level(colour));
    return {grey, grey, grey};
}

inline void Plot_Pixel(int x, int y, const Colour& colour) {
    if (Is_On(Option::Display)) XDisplay_Plot(x, y, Extract_Colours(colour));
}

// Fills the square whose top left pixel is (x, y), as far as it lies in the render window.
inline void Plot_Block(int x, int y, int size, const Colour& colour) {
    if (!Is_On(Option::Display)) return;
    XDisplay_Plot_Rect(x, y, x + std::min(size, options.columns.end - x) - 1,
                       y + std::min(size, options.rows.end - y) - 1, Extract_Colours(colour));
}
