// The outline of one glyph of a TrueType font, in em units.
#pragma once

#include "objects/bbox.h"
#include "shapes/text/truetype_font.h"

// A quadratic Bézier curve; a straight edge has its control point halfway.
struct Glyph_Arc {
    UV_Vector start;
    UV_Vector control;
    UV_Vector end;
};

struct Glyph_Outline {
    static constexpr auto DESCRIPTION = "ttf";

    std::size_t glyph_index = 0;
    std::size_t metrics_index = 0;  // the glyph whose advance, bearing and kerning it has
    int x_min = 0;                  // its left edge, in font units
    Array<Glyph_Arc> arcs;          // of all its closed contours
    BBox box;                       // around the arcs, at z = 0
};

// `character` is the code that led to the glyph. The space has no arcs, whatever the font says.
Glyph_Outline Extract_Glyph(const FontFileInfo& font, std::size_t glyph_index, std::uint8_t character);
