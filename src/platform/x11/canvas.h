// Our own copy of the picture in the visual's pixel values, from which the window is painted.
#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/x11/colormap.h"

struct Image_Destroyer {
    void operator()(XImage* image) const {
        image->data = nullptr;  // not the library's to free
        XDestroyImage(image);
    }
};

struct Canvas {
    Preview_Colours colours;
    std::unique_ptr<XImage, Image_Destroyer> image;
    Array<char> pixels;
    unsigned long opaque_bits = 0;  // the alpha channel, in a visual that has one

    // Floyd-Steinberg dithering; empty when the visual shows every colour exactly. A column's entry is the
    // error owed to its pixel in the current row and, once that is stored, to the one below.
    Array<Intensities> errors;
    Intensities carry = {};  // owed to the pixel below and to the right of the last one
};

Canvas Create_Canvas(Preview_Colours colours, int width, int height);

// The pixel value nearest to the colour, without dithering.
unsigned long Nearest_Pixel(Canvas& canvas, Display_Colour colour);

// The pixel value for the next pixel of a row; what it misses is handed on to its neighbours.
unsigned long Dithered_Pixel(Canvas& canvas, int x, Display_Colour colour);

// Positions must lie on the canvas.
inline void XDisplay_Store_Pixel(Canvas& canvas, int x, int y, Display_Colour colour) {
    const auto& [red, green, blue] = canvas.colours.visual.fields;
    const auto place = [](unsigned long byte, const Channel_Field& field) { return byte << field.shift; };
    const unsigned long pixel =
        canvas.errors.empty() ? place(colour.red, red) | place(colour.green, green) | place(colour.blue, blue)
                              : Dithered_Pixel(canvas, x, colour);
    XPutPixel(canvas.image.get(), x, y, pixel | canvas.opaque_bits);
}

void Store_Rect(Canvas& canvas, int x1, int y1, int x2, int y2, Display_Colour colour);
