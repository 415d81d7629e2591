// The syntax that pigments, normals, textures and densities share: a pattern keyword, then modifiers.
#pragma once

#include "texture/texture.h"

// The record that a pattern is read into. Its kind, named by the type of its maps, decides what is legal.
struct Pattern_Target {
    Pattern_Header& pattern;
    Map_Type kind;  // Colour for a pigment of the old syntax, whose lists hold nothing but colours
    Pigment* pigment = nullptr;  // the same record, when it is a pigment or a density
    Tnormal* normal = nullptr;   // the same record, when it is a normal

    Pattern_Target(Pigment& record, Map_Type map_type) : pattern(record), kind(map_type), pigment(&record) {}
    explicit Pattern_Target(Tnormal& record) : pattern(record), kind(Map_Type::Normal), normal(&record) {}
    explicit Pattern_Target(Texture& record) : pattern(record), kind(Map_Type::Texture) {}
};

// Reads up to the first token that is neither the keyword nor a modifier.
void Parse_Pattern_Body(const Pattern_Target& target);

// A pattern keyword with its own arguments, or a plain colour; nothing when neither comes next.
void Parse_Pattern_Keyword(const Pattern_Target& target);
