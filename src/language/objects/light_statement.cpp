// The light_source statement. It takes transforms, but none of the other object modifiers.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "objects/light_source.h"

namespace {

// The renderer keeps a sample of 24 bytes for each light of the grid, and clears them all for every shadow
// test of it: this many take 384 MiB.
constexpr int MAX_AREA_LIGHTS = 1 << 24;

// looks_like { OBJECT modifiers }
void parse_looks_like(Light_Source& light) {
    // The shape is the light's only child, so a child already present means a second looks_like.
    if (!light.children.empty()) Fatal_Error("Only one looks_like allowed per light_source.");
    Open_Brace();
    Object shape = Expect_Object();
    // The shape is modelled around the origin and moved to where the light stands at this point of
    // the statement. Its own modifiers follow, so they act on the shape after that move.
    Object_Translate(*shape, light.centre, Translation_Transform(light.centre));
    Parse_Object_Modifiers(*shape);
    // Without this the shape around the light would block the light's own rays.
    shape->flags.set(OBJ_NO_SHADOW);
    // With a shape to show, the light no longer counts as a patch, a kind that bounds and clips
    // refuse.
    light.type_bits.clear(KIND_PATCH);
    Adopt_Child(light, std::move(shape));
}

// Rejects zero and negative sizes, so the product that parse_area_light checks is at least 1.
int parse_area_size() {
    Skip_Optional_Comma();
    const int size = Parse_Int();
    if (size < 1) Fatal_Error("An area light needs at least 1 light along each axis.");
    return size;
}

// area_light AXIS, AXIS, SIZE, SIZE
void parse_area_light(Light_Source& light) {
    light.area_light = true;
    light.axis1 = Parse_Vector();
    Skip_Optional_Comma();
    light.axis2 = Parse_Vector();
    light.area_size1 = parse_area_size();
    light.area_size2 = parse_area_size();
    // Multiplied in 64 bits, because 65536 by 65536 would not fit in an int. A grid of 4096 by
    // 4096 is exactly the limit and passes.
    if (std::int64_t{light.area_size1} * light.area_size2 > MAX_AREA_LIGHTS) {
        Fatal_Error("An area light can have at most %d lights in all.", MAX_AREA_LIGHTS);
    }
}

// The light is checked as it has been read so far, so the keyword that gives it a beam must come
// before these items. On a light without a beam they are an error, not an unknown token.
bool accept_beam_item(Light_Source& light) {
    const auto accept = [&](Token keyword) {
        if (!Accept(keyword)) return false;
        if (!Has_Beam(light)) Not_With_Error(Token_Text(keyword), "standard light source");
        return true;
    };
    if (accept(Token::Point_At)) light.point_at = Parse_Vector();
    else if (accept(Token::Tightness)) light.tightness = Parse_Float();
    else if (accept(Token::Radius)) light.radius = Parse_Float();
    else if (accept(Token::Falloff)) light.falloff = Parse_Float();
    else return false;
    return true;
}

}  // namespace

// light_source { LOCATION, COLOUR items }
Object Parse_Light_Source() {
    Owned<Light_Source> light = New_Light_Source();
    light->centre = Parse_Vector();
    Skip_Optional_Comma();
    light->light_colour = Parse_Colour();
    while (true) {
        // `track` is accepted, and has no effect.
        if (Accept_Object_Transform(*light) || accept_beam_item(*light) || Accept(Token::Track)) continue;
        if (Accept(Token::Looks_Like)) parse_looks_like(*light);
        else if (Accept(Token::Shadowless)) light->light_type = LIGHT_SHADOWLESS;
        else if (Accept(Token::Spotlight)) light->light_type = LIGHT_SPOT;
        else if (Accept(Token::Cylinder)) light->light_type = LIGHT_CYLINDER;
        else if (Accept(Token::Fade_Distance)) light->fade_distance = Parse_Float();
        else if (Accept(Token::Fade_Power)) light->fade_power = Parse_Float();
        else if (Accept(Token::Area_Light)) parse_area_light(*light);
        else if (Accept(Token::Jitter)) light->jitter = true;
        else if (Accept(Token::Adaptive)) light->adaptive_level = Parse_Int();
        else if (Accept(Token::Media_Attenuation)) light->media_attenuation = Parse_Optional_Boolean();
        else if (Accept(Token::Media_Interaction)) light->media_interaction = Parse_Optional_Boolean();
        else break;
    }
    // Closed here because a light never goes through Parse_Object_Modifiers, which closes the
    // brace for other objects.
    Close_Brace();

    // Waits for the end of the loop, when the type is final. For a spotlight both values are
    // angles in degrees and become cosines: 60 turns into 0.5. The order is thereby reversed, as a
    // wider angle has a smaller cosine. Other lights keep the numbers as they are.
    if (light->light_type == LIGHT_SPOT) {
        light->radius = std::cos(Radians(light->radius));
        light->falloff = std::cos(Radians(light->falloff));
    }
    // Comes last, when the items and transforms that can change the light's position, target and
    // type have all been read.
    Aim_Light_Source(*light);
    return light;
}
