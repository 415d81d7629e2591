// Each of these statements may begin with an identifier of its own kind, and goes on from a copy of that.
#include "language/textures/layer_statements.h"

#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/pattern_statement.h"

namespace {

// Reads pigments, normals, finishes and densities, each by the same path: a declared identifier,
// if one comes first, overwrites the record with a copy, and the items behind it change that copy.
// The Block functions add the braces around this. Accept_Layer_Item chooses by keyword and
// Accept_Layer_Identifier by a bare identifier, both reporting false when neither fits. Normals
// differ in that they sit behind a pointer that may be null, so Ensure_Normal supplies a record
// before anything is written to it.
template <typename Record>
bool accept_copy(Token identifier, Record& record) {
    const auto* declared = Accept_Identifier<Record>(identifier);
    if (declared) record = *declared;
    return declared != nullptr;
}

bool accept_normal_copy(Owned<Tnormal>& normal) {
    const auto* declared = Accept_Identifier<Tnormal>(Token::Normal_Identifier);
    // Makes a new record instead of assigning into the old one, because there may be none yet.
    if (declared) normal = Make_Owned<Tnormal>(*declared);
    return declared != nullptr;
}

void Warn_Interior_Keyword(const char* text) {
    // `text` is the start of a sentence that the next message completes, so it has to read on into
    // "should be specified".
    Parse_Warning(0, "%s", text);
    Warning_Message(0, "should be specified in 'interior{...}' statement.\n");
    Compatibility_Warning(Incompatible::Perhaps);
}

float parse_interior_value(const char* name) {
    // The value is read before the warning is given, and it is still used.
    const float value = Parse_Single();
    Warn_Interior_Keyword(name);
    return value;
}

float parse_roughness() {
    const float roughness = Parse_Single();
    // The finish keeps the reciprocal, so 0.05 becomes 20. Zero is stored as 0, which avoids an
    // infinite exponent.
    if (roughness != 0) return 1 / roughness;
    Parse_Warning(0, "Zero roughness used.");
    return 0;
}

// irid { AMOUNT thickness F | turbulence V ... }
void parse_iridescence(Finish& finish) {
    Open_Brace();
    // The amount is required and comes first; the settings after it are optional. Of the
    // turbulence vector only x is kept.
    finish.irid = Parse_Single();
    while (true) {
        if (Accept(Token::Thickness)) finish.irid_thickness = Parse_Single();
        else if (Accept(Token::Turbulence)) finish.irid_turbulence = static_cast<float>(Parse_Vector().x);
        else break;
    }
    Close_Brace();
}

}  // namespace

void Parse_Pigment_Body(Pigment& pigment) {
    accept_copy(Token::Pigment_Identifier, pigment);
    Parse_Pattern_Body({pigment, Map_Type::Pigment});
    // A default block may set just part of a pigment, so a missing type is no cause for a warning
    // there.
    if (pigment.type == Pattern_Type::None && !Inside_Default_Block()) {
        Parse_Warning(1.7, "Pigment type unspecified or not 1st item.");
    }
}

void Parse_Normal_Body(Owned<Tnormal>& normal) {
    accept_normal_copy(normal);
    // Without an identifier the pattern items still need a record to fill, which Ensure_Normal
    // provides.
    Parse_Pattern_Body(Pattern_Target(Ensure_Normal(normal)));
}

Pigment Parse_Density_Body() {
    // Begins with a fresh pigment, so nothing carries over from an earlier density. The map type
    // is what sets it apart from a pigment when the body is parsed.
    Pigment density;
    accept_copy(Token::Density_Identifier, density);
    Parse_Pattern_Body({density, Map_Type::Density});
    return density;
}

void Parse_Pigment_Block(Pigment& pigment) {
    Open_Brace();
    Parse_Pigment_Body(pigment);
    Close_Brace();
}

void Parse_Normal_Block(Owned<Tnormal>& normal) {
    Open_Brace();
    Parse_Normal_Body(normal);
    Close_Brace();
}

void Parse_Finish_Block(Finish& finish) {
    Open_Brace();
    accept_copy(Token::Finish_Identifier, finish);
    // Stops at the first token that is no finish item; that token has been given back, so
    // Close_Brace sees it.
    while (Accept_Finish_Item(finish)) {
    }
    Close_Brace();
}

Pigment Parse_Density_Block() {
    Open_Brace();
    Pigment density = Parse_Density_Body();
    Close_Brace();
    return density;
}

bool Accept_Layer_Item(Texture_Layer& layer) {
    if (Accept(Token::Pigment)) Parse_Pigment_Block(layer.pigment);
    else if (Accept(Token::Normal)) Parse_Normal_Block(layer.normal);
    else if (Accept(Token::Finish)) Parse_Finish_Block(layer.finish);
    else return false;
    return true;
}

bool Accept_Layer_Identifier(Texture_Layer& layer) {
    // The tests stop at the first match, so one call takes one identifier at most.
    return accept_copy(Token::Pigment_Identifier, layer.pigment) || accept_normal_copy(layer.normal) ||
           accept_copy(Token::Finish_Identifier, layer.finish);
}

Tnormal& Ensure_Normal(Owned<Tnormal>& normal) {
    // The default texture's normal is preferred, and an empty record is made only if that has
    // none. The result therefore refers to a record in either case, and it holds until `normal` is
    // replaced.
    if (!normal) normal = Default_Texture().normal;
    if (!normal) normal = Make_Owned<Tnormal>();
    return *normal;
}

bool Accept_Finish_Item(Finish& finish) {
    switch (Get_Token()) {
        case Token::Ambient: finish.ambient = Rgb(Parse_Colour()); break;
        case Token::Brilliance: finish.brilliance = Parse_Single(); break;
        case Token::Caustics: finish.caustics = parse_interior_value("Caustics value"); break;
        case Token::Crand: finish.crand = Parse_Single(); break;
        case Token::Diffuse: finish.diffuse = Parse_Single(); break;
        case Token::Ior: finish.ior = parse_interior_value("Index of refraction value"); break;
        case Token::Irid: parse_iridescence(finish); break;
        // The number is optional: the keyword alone means 1.
        case Token::Metallic: finish.metallic = Float_Follows() ? Parse_Single() : 1; break;
        case Token::Phong: finish.phong = Parse_Single(); break;
        case Token::Phong_Size: finish.phong_size = Parse_Single(); break;
        case Token::Reflection: finish.reflection = Rgb(Parse_Colour()); break;
        // Kept as the reciprocal, so an exponent of 2 is stored as 0.5.
        case Token::Reflection_Exponent: finish.reflection_exponent = 1 / Parse_Single(); break;
        case Token::Refraction: finish.refraction = Parse_Refraction(); break;
        case Token::Roughness: finish.roughness = parse_roughness(); break;
        case Token::Specular: finish.specular = Parse_Single(); break;
        // The token was taken to choose a case, so it has to go back for the caller.
        default: Unget_Token(); return false;
    }
    return true;
}

float Parse_Refraction() {
    // The text ends in "keywords " so that the message after it completes the sentence. The
    // interior block reads its refraction through here as well.
    return parse_interior_value(
        "Refraction value unnecessary to turn on refraction.\n"
        "To attenuate, the fade_power and fade_distance keywords ");
}
