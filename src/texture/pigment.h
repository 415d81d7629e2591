// Pigments give a colour to each point of a surface, a sky or a medium.
#pragma once

#include "texture/pattern.h"

struct Pigment : Pattern_Header {
    static constexpr auto DESCRIPTION = "pigment";

    Colour colour;  // of a plain pigment
};

// The colours that a pattern has when the scene gives none.
Shared<Blend_Map> Default_Colour_Map(Pattern_Type type);

// Once the pigment is complete, and before it is evaluated: supplies what is missing and settles `opaque`.
void Prepare_Pigment(Pigment& pigment);

struct Pigment_Colour {
    Colour colour;
    bool found = true;  // false beyond the edge of an image, where the colour is a clear white
};

Pigment_Colour Patterned_Pigment_Colour(const Pigment& pigment, const Vector& point);

inline Pigment_Colour Get_Pigment_Colour(const Pigment& pigment, const Vector& point) {
    if (pigment.type == Pattern_Type::Plain) return {pigment.colour};
    return Patterned_Pigment_Colour(pigment, point);
}
