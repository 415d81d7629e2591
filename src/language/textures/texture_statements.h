// The texture statement, and the modifiers that dress an object, a blob component or a mesh triangle.
#pragma once

#include "texture/texture.h"

// What stands between the braces of a texture statement.
Texture Parse_Texture_Block();

// The braces and their contents, after the keyword `texture`.
Texture Parse_Texture();

// Lays `layers` over `texture`; fatal unless both are plain.
void Layer_Textures(Texture& texture, Texture layers);

// The same where there may be no texture yet. After `texture`: `Layer_Textures(slot, Parse_Texture())`.
void Layer_Textures(Shared<Texture>& texture, Texture layers);

// Reads a `pigment`, `normal` or `finish` statement, keyword included, into the top layer; false when none
// comes next. A missing texture starts as the default one.
bool Accept_Layer_Modifier(Shared<Texture>& texture);
