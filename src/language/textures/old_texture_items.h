// Before language version 3, the items of a pigment, a normal and a finish could stand loose in a texture.
#pragma once

#include "texture/texture.h"

// Reads one such item, and warns that it belongs in a statement of its own; false when none comes next.
bool Accept_Old_Texture_Item(Texture_Layer& layer);
