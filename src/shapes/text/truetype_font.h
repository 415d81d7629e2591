// A TrueType font file: its tables, its character map, its metrics and its kerning.
#pragma once

#include <cstdint>
#include <string>

#include "core/byte_reader.h"
#include "core/ownership.h"

struct Kern_Pair {
    std::uint16_t left;
    std::uint16_t right;
    std::int16_t value;
};

struct Kern_Table {
    int coverage = 0;
    Array<Kern_Pair> pairs;  // in the order of their left glyphs
};

// In font units, as are the kerning's.
struct Horizontal_Metrics {
    int advance = 0;
    int left_bearing = 0;
};

struct Kerning {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct FontFileInfo {
    std::string name;  // as it was opened
    Array<std::uint8_t> bytes;
    int units_per_em = 0;
    std::size_t cmap_offset = 0;
    Array<std::size_t> glyph_offsets;   // one more than there are glyphs: each ends where the next starts
    Array<Horizontal_Metrics> metrics;  // one for each glyph
    Array<Kern_Table> kern_tables;
};

// Searches the library paths. A font that is missing or damaged is fatal, here or in any later use.
FontFileInfo Read_Font_Tables(const std::string& name);

// A reader at `offset` in the file, whose error message names the calling line.
Byte_Reader Font_Reader(const FontFileInfo& font, std::size_t offset, int line = __builtin_LINE());

[[noreturn]] void Invalid_Font_Error(const FontFileInfo& font);

// 0 for a character that the font lacks.
std::size_t Map_Char_To_Glyph(const FontFileInfo& font, std::uint8_t character);

Kerning Kerning_Between(const FontFileInfo& font, std::size_t left_glyph, std::size_t right_glyph);
