// The preview's colormap, and the pixel value that comes nearest to a wanted colour.
#pragma once

#include "core/ownership.h"
#include "platform/x11/visual.h"

// A pixel value, and the colour that it really shows.
struct Shown_Colour {
    unsigned long pixel = 0;
    Intensities intensities = {};
};

struct Cache_Cell {
    Shown_Colour colour;
    bool valid = false;
};

struct Preview_Colours {
    Display* display = nullptr;
    Chosen_Visual visual;
    Colormap colormap = None;

    // The rest serves visuals whose pixel values are indices.
    bool is_private = false;
    bool grey = false;
    Array<XColor> cells;  // a copy of the colormap, with the cells that are ours first
    int owned = 0;
    int limit = 1;           // of `owned`
    unsigned threshold = 0;  // a colour no farther than this from the wanted one will do
    int allocations_since_refresh = 0;
    Array<Cache_Cell> cache;  // by grey level, or by the top bits of the channels
};

Preview_Colours XDisplay_Setup_Colormap(Display* display, const Chosen_Visual& visual);

// Asks the server at most once for each cell of the cache.
Shown_Colour XDisplay_Lookup_Color(Preview_Colours& colours, const Intensities& wanted);
