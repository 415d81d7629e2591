// The shadow test: what is left of a light after all that lies between it and a point.
#pragma once

#include "render/shading/lighting.h"

void Init_Shadows();
void Free_Shadows();

// The colour of `path`, filtered by the objects, media and fog along it.
Colour Shadow_Test(const Light_Source& light, const Light_Path& path);
