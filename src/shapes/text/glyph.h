// One solid letter: an outline in the x-y plane, drawn out along z.
#pragma once

#include "objects/object.h"
#include "shapes/text/glyph_outline.h"

extern const Object_Methods Glyph_Methods;

// It reaches from z = 0 to z = `depth`, and the outline's origin lies at `place`.
Object Create_Glyph_Object(Shared<const Glyph_Outline> outline, double depth, const UV_Vector& place);
