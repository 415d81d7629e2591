// The plain, patterned, tiled and material-mapped forms of a texture, and layering.
#include "language/textures/texture_statements.h"

#include "language/parser.h"
#include "language/textures/image_statements.h"
#include "language/textures/layer_statements.h"
#include "language/textures/old_texture_items.h"
#include "language/textures/pattern_statement.h"
#include "language/transform_items.h"

namespace {

// From this language version on, the items of a texture must stand in their own statements.
constexpr double STRICT_TEXTURE_VERSION = 3.0;

// From this one on, the old syntax insists on a pigment.
constexpr double PIGMENT_REQUIRED_VERSION = 1.5;

void require_plain_base(const Texture& texture) {
    if (!Is_Plain(texture)) Fatal_Error("Cannot layer over a patterned texture.\n");
}

bool accept_transform(Texture& texture) {
    const auto item = Accept_Transform_Item();
    // Applied at once to what the texture holds so far, so items read later are not affected by
    // it.
    if (item) Transform_Textures(texture, item->transform);
    return item.has_value();
}

void Parse_Texture_Transforms(Texture& texture) {
    while (accept_transform(texture)) {
    }
}

// One or more texture statements, layered.
Shared<Texture> parse_tile() {
    Shared<Texture> tile;
    Expect(Token::Texture);
    // The first round has no texture to layer over and takes this one as it is, even if patterned.
    // With a second statement, both must be plain.
    do Layer_Textures(tile, Parse_Texture());
    while (Accept(Token::Texture));
    return tile;
}

// tiles { TEXTURES tile2 TEXTURES }
Texture Parse_Tiles_Block() {
    Open_Brace();
    // The values 0 and 1 are positions, as in the list that Parse_Blend_List makes for a checker.
    Array<Blend_Map_Entry> tiles = {{0, parse_tile()}};
    Expect(Token::Tile2);
    tiles.push_back({1, parse_tile()});
    Close_Brace();

    Texture texture;
    texture.type = Pattern_Type::Checker;
    texture.map = Create_Blend_Map(Map_Type::Texture, std::move(tiles));
    return texture;
}

// material_map { FILE SETTINGS TEXTURES }
Texture Parse_Material_Map_Block() {
    Open_Brace();
    Texture texture;
    texture.type = Pattern_Type::Image;
    texture.values = Parse_Material_Image();

    Array<Blend_Map_Entry> materials;
    Expect(Token::Texture);
    // Each statement becomes an entry of its own, not a layer as in parse_tile. The values are all
    // 0, so only the position tells the entries apart.
    do materials.push_back({0, Make_Shared<Texture>(Parse_Texture())});
    while (Accept(Token::Texture));
    texture.map = Create_Blend_Map(Map_Type::Texture, std::move(materials));
    Close_Brace();
    return texture;
}

// An identifier, a material map or tiles; without any of these, the default texture.
Texture parse_starting_texture() {
    // Returned by value, so that the items that follow change a copy and not the declared texture.
    if (const auto* declared = Accept_Identifier<Texture>(Token::Texture_Identifier)) return *declared;
    if (Accept(Token::Material_Map)) return Parse_Material_Map_Block();
    if (Accept(Token::Tiles)) return Parse_Tiles_Block();
    return Default_Texture();
}

Token statement_for(Token identifier) {
    if (identifier == Token::Pigment_Identifier) return Token::Pigment;
    return identifier == Token::Normal_Identifier ? Token::Normal : Token::Finish;
}

// False when there was nothing to read.
bool parse_plain_items(Texture& texture) {
    bool any = false;
    // Bare identifiers are taken only here, ahead of the first statement or transform.
    for (; Accept_Layer_Identifier(texture); any = true) {
        Warn_Statement(Current_Token.id, statement_for(Current_Token.id));
    }
    while (Accept_Layer_Item(texture) || accept_transform(texture)) any = true;
    return any;
}

void parse_old_items(Texture& texture) {
    while (Accept_Layer_Identifier(texture)) {
    }
    // A texture identifier can bring in a patterned texture, which ends the loop and leaves only
    // transforms to be read.
    while (Is_Plain(texture)) {
        if (const auto* declared = Accept_Identifier<Texture>(Token::Texture_Identifier)) {
            Parse_Warning(0, "Texture identifier overwriting previous values.");
            texture = *declared;
        } else if (!Accept_Layer_Item(texture) && !accept_transform(texture) &&
                   !Accept_Old_Texture_Item(texture)) {
            // Worked out only once nothing more fits, so the pigment may stand anywhere among the
            // items. A pigment still at None is an error in version 2, but not in version 1 or in
            // a default block.
            const bool pigment_required =
                options.language_version >= PIGMENT_REQUIRED_VERSION && !Inside_Default_Block();
            if (pigment_required && texture.pigment.type == Pattern_Type::None) {
                Expected_Token_Error(Token::Pigment_Identifier);
            }
            return;
        }
    }
}

// Modifiers without a pattern are read, and leave `texture` as it is.
void parse_patterned_texture(Texture& texture) {
    Texture patterned;
    Parse_Pattern_Body(Pattern_Target(patterned));
    if (!Is_Plain(patterned)) texture = std::move(patterned);
}

}  // namespace

// Expects no braces, so that it can also read the bracketed entries of a texture_map.
Texture Parse_Texture_Block() {
    const bool old_syntax = options.language_version < STRICT_TEXTURE_VERSION;
    // Has to be asked before parse_starting_texture takes the token.
    const bool from_identifier = Peek() == Token::Texture_Identifier;
    Texture texture = parse_starting_texture();
    if (Is_Plain(texture)) {
        // In the newer syntax a pattern is looked for only if no item was found and no identifier
        // came first, so `texture { }` gives the default texture.
        if (old_syntax) parse_old_items(texture);
        else if (!parse_plain_items(texture) && !from_identifier) parse_patterned_texture(texture);
    }
    Parse_Texture_Transforms(texture);
    return texture;
}

Texture Parse_Texture() {
    Open_Brace();
    Texture texture = Parse_Texture_Block();
    Close_Brace();
    return texture;
}

void Layer_Textures(Texture& texture, Texture layers) {
    require_plain_base(texture);
    if (!Is_Plain(layers)) Fatal_Error("Cannot layer a patterned texture over another.\n");

    // Refers to the layer part alone, so that moving from it leaves the list of lower layers in
    // place.
    Texture_Layer& top = texture;
    // The list runs from the bottom up. If A lies under B, and C under D is laid over them, it
    // becomes A, B, C, and D is the top.
    texture.lower_layers.push_back(std::move(top));
    std::move(layers.lower_layers.begin(), layers.lower_layers.end(),
              std::back_inserter(texture.lower_layers));
    // Assigns only the layer part; assigning to the whole texture would replace the list just
    // built.
    top = std::move(layers);
}

void Layer_Textures(Shared<Texture>& texture, Texture layers) {
    if (texture) Layer_Textures(*texture, std::move(layers));
    else texture = Make_Shared<Texture>(std::move(layers));
}

bool Accept_Layer_Modifier(Shared<Texture>& texture) {
    // Only looks ahead, so when the answer is false no token is taken and a null texture stays
    // null.
    const Token next = Peek();
    if (next != Token::Pigment && next != Token::Normal && next != Token::Finish) return false;
    if (!texture) texture = Make_Shared<Texture>(Default_Texture());
    // Must follow the line above, which makes sure that there is a texture to look at.
    require_plain_base(*texture);
    // Changes the texture in place, so whoever shares it sees the new item.
    return Accept_Layer_Item(*texture);
}
