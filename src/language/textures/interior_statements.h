// The interior and material statements. All read the braces and their contents, after the keyword.
#pragma once

#include "texture/interior.h"

Interior Parse_Interior_Block(Interior interior = {});
Material Parse_Material_Block();

// As modifiers of an object, whose texture and interior may be missing so far.
void Parse_Interior_Modifier(Shared<Interior>& interior);
void Parse_Material_Modifier(Shared<Texture>& texture, Shared<Interior>& interior);
