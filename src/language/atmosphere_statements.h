// The media, fog, rainbow and sky_sphere statements. Each is called after its keyword and reads its braces.
#pragma once

#include "scene/atmosphere.h"
#include "texture/media.h"

// Puts the new medium at the front of the list.
void Parse_Media_Block(Array<Media>& media);

Fog Parse_Fog_Block();
Rainbow Parse_Rainbow_Block();
Sky_Sphere Parse_Sky_Sphere_Block();
