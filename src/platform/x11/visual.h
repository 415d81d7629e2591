// The choice of the visual that the preview is drawn with.
#pragma once

#include "core/options.h"
// After the options, one of which shares its name with the type Display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>

// Red, green and blue on X's scale of 0 to MAX_INTENSITY.
using Intensities = std::array<int, 3>;

constexpr int INTENSITY_BITS = 16;
constexpr int MAX_INTENSITY = (1 << INTENSITY_BITS) - 1;

// Where a channel lies in a pixel value.
struct Channel_Field {
    int shift = 0;
    unsigned long levels = 1;
};

struct Chosen_Visual {
    Visual* visual = nullptr;
    int depth = 0;
    int visual_class = StaticGray;
    int colormap_size = 0;
    std::array<Channel_Field, 3> fields;  // only where the pixel values are made of channels
};

// True when a pixel value is made of channels, false when it is an index into a colormap.
inline bool Has_Channel_Fields(const Chosen_Visual& chosen) {
    return chosen.visual_class == TrueColor || chosen.visual_class == DirectColor;
}

// Announces its choice. A grey visual switches to the grey palette.
Chosen_Visual XDisplay_Choose_Visual(Display* display);
