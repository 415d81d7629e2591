// Sets a line of text, and keeps each font and outline that it has read.
#include "shapes/text/text.h"

#include <algorithm>

#include "objects/csg.h"

namespace {

// Turns a string into a union of solid glyphs, set one after another by a pen that moves in em
// units. Opened fonts and their outlines stay in a cache that outlives the call, so a repeated
// letter is not extracted again until Free_Font_Cache empties it. Each byte of the text passes
// through Get_Glyph for its outline, is kerned against the glyph before it, and then advances the
// pen.
struct Cached_Font {
    std::string name;  // as the scene gives it
    FontFileInfo file;
    std::array<Shared<const Glyph_Outline>, 256> outlines;  // by character
};

Array<Cached_Font> font_cache;

Cached_Font& Open_Font(const std::string& name) {
    const auto cached = std::ranges::find(font_cache, name, &Cached_Font::name);
    return cached != font_cache.end() ? *cached
                                      : font_cache.emplace_back(Cached_Font{name, Read_Font_Tables(name)});
}

const Shared<const Glyph_Outline>& Get_Glyph(Cached_Font& font, std::uint8_t character) {
    Shared<const Glyph_Outline>& outline = font.outlines[character];
    if (outline) return outline;
    const std::size_t index = Map_Char_To_Glyph(font.file, character);
    // Glyph 0 is still extracted and kept below, so the warning comes once for a character, not at
    // each use.
    if (index == 0) {
        Warning_Message(0, "Character %d (0x%X) not found in %s\n", character, character,
                        font.file.name.c_str());
    }
    return outline = Make_Shared<Glyph_Outline>(Extract_Glyph(font.file, index, character));
}

}  // namespace

Object Build_Text_Object(const std::string& font_name, std::string_view text, double depth,
                         const Vector& offset) {
    Cached_Font& font = Open_Font(font_name);
    const double scale = 1.0 / font.file.units_per_em;
    Owned<CSG> line = Create_CSG_Union();
    UV_Vector pen;
    const Glyph_Outline* previous = nullptr;
    for (const char character : text) {
        const auto& outline = Get_Glyph(font, character);
        const Horizontal_Metrics metrics = font.file.metrics[outline->metrics_index];
        // The first glyph touches x = 0. Kerning moves its own glyph, but not the pen.
        if (!previous) pen.u = -scale * metrics.left_bearing;
        const Kerning kerning =
            previous ? Kerning_Between(font.file, previous->glyph_index, outline->metrics_index) : Kerning();
        // With 1000 units per em, a bearing of 50 and an x_min of 30, the first pen is at -0.05
        // and the shift is 0.02, so the left edge lands at -0.05 + 0.02 + 0.03 = 0.
        const UV_Vector shift = {scale * (metrics.left_bearing - outline->x_min + kerning.x),
                                 scale * kerning.y};

        line->children.push_back(Create_Glyph_Object(outline, depth, pen + shift));
        line->children.back()->type_bits.set(KIND_CSG_CHILD);
        pen = pen + UV_Vector{scale * metrics.advance + offset.x, offset.y};
        previous = outline.get();
    }
    std::ranges::reverse(line->children);
    Compute_CSG_BBox(*line);
    return line;
}

void Free_Font_Cache() { font_cache = Array<Cached_Font>(); }
