// One row for each kind of block that can be declared.
#include "language/directives/block_values.h"

#include "language/atmosphere_statements.h"
#include "language/camera_statement.h"
#include "language/objects/object_statements.h"
#include "language/parser.h"
#include "language/scanner/tokenizer.h"
#include "language/textures/interior_statements.h"
#include "language/textures/layer_statements.h"
#include "language/textures/map_statements.h"
#include "language/textures/texture_statements.h"
#include "language/transform_items.h"

namespace {

// A record that starts as `record` and is changed by the block.
template <typename Record>
Record edited(Record record, void parse_block(Record&)) {
    // `record` is a copy made for this call, so the block can change it freely while the defaults
    // it came from stay as they are.
    parse_block(record);
    return record;
}

// Whatever the block leaves out keeps the value from the `default` blocks read so far.
Pigment parse_pigment() { return edited(Default_Texture().pigment, Parse_Pigment_Block); }
// The normal is reached through a handle, so this relies on Parse_Normal_Block leaving one there.
Tnormal parse_normal() { return *edited(Default_Texture().normal, Parse_Normal_Block); }
Finish parse_finish() { return edited(Default_Texture().finish, Parse_Finish_Block); }
Camera parse_camera() { return edited(Default_Camera(), Parse_Camera); }
// Starting from an empty list leaves exactly one medium in the result, the one that
// Parse_Media_Block later copies from the front when the identifier is used.
Array<Media> parse_media() { return edited({}, Parse_Media_Block); }
Interior parse_interior() { return Parse_Interior_Block(); }

// With the map type as a template argument, each instance is a function without parameters, which
// is the form `stored` needs.
template <Map_Type TYPE>
Shared<Blend_Map> parse_map() {
    return Parse_Blend_Map_Body(TYPE);
}

// The directive mode lasts for this one look ahead and ends before the next texture's block is
// read.
bool accept_further_layer() {
    const auto mode = Directives_Off();
    return Accept(Token::Texture);
}

Texture parse_layers() {
    // Each `texture` block that directly follows is added as a further layer, and the first other
    // token ends the value.
    Texture texture = Parse_Texture();
    while (accept_further_layer()) Layer_Textures(texture, Parse_Texture());
    return texture;
}

// Gives parsers with different result types one common signature, so that pointers to them fit in
// the same table.
template <auto PARSE>
Value stored(Token kind) {
    return Record_Value(kind, PARSE());
}

// `keyword` opens the block in the scene; `kind` is the token under which the finished record is
// stored and later asked for.
struct Block_Kind {
    Token keyword;
    Token kind;
    Value (*parse)(Token kind);
};

// The record type behind each kind must match what its readers request: Parse_Fog_Block, for one,
// asks for a Fog under Fog_Identifier. The first matching row wins, so each keyword should have
// one row.
constexpr Block_Kind BLOCK_KINDS[] = {
    {Token::Texture, Token::Texture_Identifier, stored<parse_layers>},
    {Token::Pigment, Token::Pigment_Identifier, stored<parse_pigment>},
    {Token::Normal, Token::Normal_Identifier, stored<parse_normal>},
    {Token::Finish, Token::Finish_Identifier, stored<parse_finish>},
    {Token::Density, Token::Density_Identifier, stored<Parse_Density_Block>},
    {Token::Colour_Map, Token::Colour_Map_Identifier, stored<Parse_Colour_Map>},
    {Token::Pigment_Map, Token::Pigment_Map_Identifier, stored<parse_map<Map_Type::Pigment>>},
    {Token::Normal_Map, Token::Normal_Map_Identifier, stored<parse_map<Map_Type::Normal>>},
    {Token::Texture_Map, Token::Texture_Map_Identifier, stored<parse_map<Map_Type::Texture>>},
    {Token::Slope_Map, Token::Slope_Map_Identifier, stored<parse_map<Map_Type::Slope>>},
    {Token::Density_Map, Token::Density_Map_Identifier, stored<parse_map<Map_Type::Density>>},
    {Token::Media, Token::Media_Identifier, stored<parse_media>},
    {Token::Interior, Token::Interior_Identifier, stored<parse_interior>},
    {Token::Material, Token::Material_Identifier, stored<Parse_Material_Block>},
    {Token::Fog, Token::Fog_Identifier, stored<Parse_Fog_Block>},
    {Token::Rainbow, Token::Rainbow_Identifier, stored<Parse_Rainbow_Block>},
    {Token::Sky_Sphere, Token::Sky_Sphere_Identifier, stored<Parse_Sky_Sphere_Block>},
    {Token::Camera, Token::Camera_Identifier, stored<parse_camera>},
    {Token::Transform, Token::Transform_Identifier, stored<Parse_Transform>},
};

}  // namespace

std::optional<Value> Parse_Block_Value() {
    for (const auto& [keyword, kind, parse] : BLOCK_KINDS) {
        // Accept has already taken the keyword, so the parser starts at what follows it.
        if (Accept(keyword)) return parse(kind);
    }
    // Objects have no row in the table and are tried once no keyword matches. If there is no
    // object either, the empty result tells the caller that no block value was found.
    Object object = Parse_Object();
    if (!object) return {};
    return Record_Value(Token::Object_Identifier, std::move(object));
}
