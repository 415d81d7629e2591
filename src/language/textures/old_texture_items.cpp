// The old syntax knows only some of the keywords, and reads a few of them differently.
#include "language/textures/old_texture_items.h"

#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/layer_statements.h"
#include "language/textures/map_statements.h"
#include "language/textures/pattern_statement.h"
#include "language/textures/warp_statement.h"

namespace {

// The statement that a loose keyword belongs in.
std::optional<Token> proper_statement(Token keyword) {
    using enum Token;
    // clang-format off
    switch (keyword) {
        case Agate: case Bozo: case Checker: case Colour_Map: case Gradient: case Granite: case Hexagon:
        case Image_Map: case Leopard: case Mandel: case Marble: case Onion: case Quick_Colour: case Spotted:
        case Wood:
            return Pigment;
        case Bump_Map: case Bumps: case Dents: case Frequency: case Phase: case Ripples: case Waves:
        case Wrinkles:
            return Normal;
        case Ambient: case Brilliance: case Crand: case Diffuse: case Metallic: case Phong: case Phong_Size:
        case Reflection: case Roughness: case Specular:
            return Finish;
        // These belong to no part of a layer; the caller uses the answer for its warning and then
        // reads them with the finish items.
        case Ior: case Refraction:
            return Interior;
        default:
            return {};
    }
    // clang-format on
}

void parse_pigment_item(Pigment& pigment) {
    using enum Pattern_Type;
    if (Accept(Token::Colour_Map)) {
        // Sees the pattern as read so far. It only warns: the map is still read and stored, so its
        // tokens are consumed.
        if (pigment.type == Checker || pigment.type == Hexagon || pigment.type == Plain ||
            pigment.type == Image) {
            Parse_Warning(1.5, "Cannot use color map with this pigment type.");
        }
        pigment.map = Parse_Colour_Map();
    } else if (Accept(Token::Quick_Colour)) {
        // Read in every case, to take its tokens. The pattern type stays as it is, even when the
        // colour is used.
        const Colour colour = Parse_Colour();
        if (Is_On(Quality::Quick_Colour)) pigment.colour = colour;
    } else {
        // Here marble and wood do not bring their triangle wave with them.
        const Wave_Shape wave = pigment.wave;
        // The Colour kind makes a block pattern read bare colours, and lets image_map through in
        // parse_image.
        Parse_Pattern_Keyword({pigment, Map_Type::Colour});
        pigment.wave = wave;
    }
}

void parse_normal_item(Tnormal& normal) {
    // Kept because Accept moves past the keyword, while the warning and both branches still need
    // it.
    const Token keyword = Peek();
    if (Accept(Token::Frequency) || Accept(Token::Phase)) {
        if (normal.type != Pattern_Type::Waves && normal.type != Pattern_Type::Ripples) {
            Parse_Warning(1.5, "Cannot use %s with this normal.", Token_Text(keyword));
        }
        float& setting = keyword == Token::Frequency ? normal.frequency : normal.phase;
        setting = Parse_Single();
    } else {
        Parse_Pattern_Keyword(Pattern_Target(normal));
        // The number is read without a test here, whereas Parse_Pattern_Body treats it as
        // optional. For a bump map, parse_image has already handed on the amount.
        if (keyword != Token::Bump_Map) normal.amount = Parse_Single();
    }
}

void parse_finish_item(Finish& finish) {
    // One number scales the whole of WHITE, while `metallic` takes no number and means 1.
    if (Accept(Token::Ambient)) finish.ambient = Rgb(WHITE * Parse_Float());
    else if (Accept(Token::Reflection)) finish.reflection = Rgb(WHITE * Parse_Float());
    else if (Accept(Token::Metallic)) finish.metallic = 1;
    else Accept_Finish_Item(finish);
}

}  // namespace

bool Accept_Old_Texture_Item(Texture_Layer& layer) {
    // Colours need their own test, because proper_statement lists no colour keyword. The warning
    // must come before the item is read, while Peek still gives its keyword.
    if (const auto statement = Colour_Follows() ? Token::Pigment : proper_statement(Peek())) {
        Warn_Statement(Peek(), *statement);
        if (statement == Token::Pigment) parse_pigment_item(layer.pigment);
        else if (statement == Token::Normal) parse_normal_item(Ensure_Normal(layer.normal));
        else parse_finish_item(layer.finish);
    } else if (At_Turbulence_Item()) {
        // Loose turbulence goes to the pigment alone; the normal is not touched.
        Parse_Turbulence_Item(Get_Turbulence_Warp(layer.pigment.warps));
    } else if (Float_Follows()) {
        // A bare number has no keyword to go by, so it is tried last and becomes crand.
        layer.finish.crand = Parse_Single();
        Parse_Warning(1.5, "Should use crand keyword in finish statement.");
    } else return false;
    return true;
}
