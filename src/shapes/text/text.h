// A line of solid letters in a TrueType font: a union with one glyph for each byte of the text.
#pragma once

#include <string>
#include <string_view>

#include "shapes/text/glyph.h"

// One unit is the font's em square. The x and y of `offset` are added between the characters.
Object Build_Text_Object(const std::string& font_name, std::string_view text, double depth,
                         const Vector& offset);

// Forgets the fonts read so far, so that the next frame reads them again.
void Free_Font_Cache();
