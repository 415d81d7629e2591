// interior { ... } and material { ... }
#include "language/textures/interior_statements.h"

#include "language/atmosphere_statements.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/layer_statements.h"
#include "language/textures/texture_statements.h"
#include "language/transform_items.h"

namespace {

// From the scene's figure, around 1, to the exponent that focuses the light in a shadow.
constexpr float CAUSTICS_SCALE = 45;

// Moves the contents out of the shared record, which is left behind emptied, so the caller must
// have no more use for it. A null record gives a null result.
template <typename Record>
Owned<Record> take(const Shared<Record>& record) {
    return record ? Make_Owned<Record>(std::move(*record)) : nullptr;
}

}  // namespace

Interior Parse_Interior_Block(Interior interior) {
    Open_Brace();
    // An identifier replaces everything that was passed in, and it is accepted only as the first
    // item.
    if (const auto* declared = Accept_Identifier<Interior>(Token::Interior_Identifier)) interior = *declared;
    // Items may come in any order, and a plain value given twice keeps the later one. A caustics
    // figure of 1 is stored as 45.
    while (true) {
        if (Accept(Token::Ior)) interior.ior = Parse_Single();
        else if (Accept(Token::Caustics)) interior.caustics = Parse_Single() * CAUSTICS_SCALE;
        else if (Accept(Token::Fade_Distance)) interior.fade_distance = Parse_Single();
        else if (Accept(Token::Fade_Power)) interior.fade_power = Parse_Single();
        else if (Accept(Token::Media)) Parse_Media_Block(interior.media);
        else if (Accept(Token::Refraction)) interior.refraction = Parse_Refraction();
        else break;
    }
    Close_Brace();
    return interior;
}

void Parse_Interior_Modifier(Shared<Interior>& interior) {
    // Starts from the present settings but stores a new record, so others that share the old one
    // see no change.
    interior = Make_Shared<Interior>(Parse_Interior_Block(interior ? *interior : Interior()));
}

void Parse_Material_Modifier(Shared<Texture>& texture, Shared<Interior>& interior) {
    Open_Brace();
    if (const auto* declared = Accept_Identifier<Material>(Token::Material_Identifier)) {
        if (declared->texture) Layer_Textures(texture, *declared->texture);
        // The texture is layered onto what is there, but the interior is replaced, even by none.
        // The copy keeps later items from altering the declared material.
        interior = declared->interior ? Make_Shared<Interior>(*declared->interior) : nullptr;
    }
    while (true) {
        if (Accept(Token::Texture)) Layer_Textures(texture, Parse_Texture());
        else if (Accept(Token::Interior)) Parse_Interior_Modifier(interior);
        else if (const auto item = Accept_Transform_Item()) {
            // Acts at once on all that has been gathered so far, including what the object brought
            // along; textures and interiors that follow are not moved.
            if (texture) Transform_Textures(*texture, item->transform);
            if (interior) Transform_Interior(*interior, item->transform);
        } else break;
    }
    Close_Brace();
}

Material Parse_Material_Block() {
    Shared<Texture> texture;
    Shared<Interior> interior;
    // Starting with nothing, this reads the same items as the modifier does; either half of the
    // result may stay empty.
    Parse_Material_Modifier(texture, interior);
    return {take(texture), take(interior)};
}
