// Colour, pigment, normal, slope, texture and density maps, and the short lists of block patterns.
#pragma once

#include "texture/pattern.h"

// The braces and entries of a color_map.
Shared<Blend_Map> Parse_Colour_Map();

// The braces and entries of any other map. In the map of an average the values are optional weights.
Shared<Blend_Map> Parse_Blend_Map_Body(Map_Type type, Pattern_Type pattern = Pattern_Type::None);

// The entries that may follow checker, brick or hexagon; a normal without any gets no map.
Shared<Blend_Map> Parse_Blend_List(Map_Type type, Pattern_Type pattern);
