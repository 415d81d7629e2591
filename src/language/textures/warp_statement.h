// The warp statement, and the settings of a turbulence wherever they stand.
#pragma once

#include "texture/warp.h"

// The braces and their contents, after the keyword.
Warp Parse_Warp_Block();

// True when `turbulence`, `octaves`, `omega` or `lambda` comes next; nothing is read.
bool At_Turbulence_Item();

// Reads that keyword and its value.
void Parse_Turbulence_Item(Turbulence_Warp& warp);
