// Reads media, fogs, rainbows and sky spheres, and refuses the values that cannot be rendered.
#include "language/atmosphere_statements.h"

#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/layer_statements.h"
#include "language/textures/map_statements.h"
#include "language/textures/warp_statement.h"
#include "language/transform_items.h"

namespace {

// The last language version in which a fog's distance was a bare number.
constexpr double BARE_DISTANCE_VERSION = 1.5;

// A copy of the declared record whose identifier comes next, or else a new one.
template <typename Record>
Record declared_or_new(Token kind) {
    // The record is returned by value, so the items read after the identifier change this block's
    // own copy and leave the declared record as it was.
    const Record* declared = Accept_Identifier<Record>(kind);
    return declared ? *declared : Record();
}

void parse_intervals(Media& medium) {
    medium.intervals = Parse_Int();
    if (medium.intervals < 1) Fatal_Error("At least one interval is needed in media.\n");
}

// The comma between the two counts is optional. Both are read before either is checked, so
// `samples 0, 3` is refused for its minimum and `samples 5, 3` for its order.
void parse_samples(Media& medium) {
    medium.min_samples = Parse_Int();
    Skip_Optional_Comma();
    medium.max_samples = Parse_Int();
    if (medium.min_samples < 1) Fatal_Error("At least one sample per interval is needed in media.\n");
    if (medium.max_samples < medium.min_samples) {
        Fatal_Error("Maximum number of samples per interval smaller than minimum number.\n");
    }
}

void parse_confidence(Media& medium) {
    medium.confidence = Parse_Float();
    // Both ends are excluded. The test is negated so that a NaN, for which every comparison is
    // false, is refused too.
    if (!(medium.confidence > 0 && medium.confidence < 1)) {
        Fatal_Error("Illegal confidence value in media.\n");
    }
}

void parse_eccentricity(Media& medium) {
    // This looks at the type in the record at this moment, so parse_scattering has to store the
    // type before it reads this item.
    if (medium.type != Scattering_Type::Henyey_Greenstein) {
        Fatal_Error("Eccentricity cannot be used with this scattering type.");
    }
    medium.eccentricity = Parse_Float();
}

// scattering { TYPE, COLOUR [eccentricity F] [extinction F] }
void parse_scattering(Media& medium) {
    Open_Brace();
    medium.type = Scattering_Type{Parse_Int()};
    // An unknown number only draws a warning: it stays in the record and the rest of the block is
    // still read.
    if (medium.type < Scattering_Type::Isotropic || medium.type > Scattering_Type::Henyey_Greenstein) {
        Parse_Warning(0, "Unknown atmospheric scattering type.");
    }
    Skip_Optional_Comma();
    medium.scattering = Parse_Colour();
    // The two optional items may come in either order. One that is left out keeps the value the
    // medium already had, for instance from a declared media.
    while (true) {
        if (Accept(Token::Eccentricity)) parse_eccentricity(medium);
        else if (Accept(Token::Extinction)) medium.extinction_factor = Parse_Float();
        else break;
    }
    Close_Brace();
}

void parse_fog_type(Fog& fog) {
    fog.type = Fog_Type{Parse_Int()};
    if (fog.type != Fog_Type::Constant && fog.type != Fog_Type::Ground) Parse_Warning(0, "Unknown fog type.");
}

// Reached when a number stands in the block without a keyword. It sets the same field as
// `distance`, so the later of the two wins.
void parse_bare_distance(Fog& fog) {
    Parse_Warning(BARE_DISTANCE_VERSION, "Should use distance keyword.");
    fog.distance = Parse_Float();
}

void parse_fog_turbulence(Fog& fog) {
    // The turbulence is created by the first item that needs it. Later items, and those after a
    // fog identifier that already brought one, go on changing the same record.
    if (!fog.turbulence) fog.turbulence.emplace();
    Parse_Turbulence_Item(*fog.turbulence);
}

void turn_fog(Fog& fog, const Transform_Item& item) {
    // A direction has no position to move, so the item is read and otherwise ignored.
    if (item.kind == Transform_Kind::Translate) Parse_Warning(0, "A fog's up vector can't be translated.");
    else fog.up = Transform_Direction(fog.up, item.transform);
}

// The scene gives the whole arc, the record keeps the part to either side of its top.
double parse_half_arc(const char* name) {
    const double degrees = Parse_Float();
    // 0 and 360 are both allowed, and the negated test also refuses a NaN.
    if (!(degrees >= 0 && degrees <= 360)) {
        Fatal_Error("Illegal %s angle in rainbow (Use value from 0 to 360 degrees).\n", name);
    }
    // A whole arc of 120 degrees is kept as 60 degrees, about 1.047 radians.
    return Radians(degrees) / 2;
}

// Wraps the colour map in a gradient pigment with the vector (1, 0, 0). Prepare_Pigment comes last
// because it needs the pattern and the map in place.
Owned<Pigment> parse_rainbow_colours() {
    Owned<Pigment> pigment = Make_Owned<Pigment>();
    pigment->type = Pattern_Type::Gradient;
    pigment->values = Gradient_Values{{1, 0, 0}};
    pigment->map = Parse_Colour_Map();
    Prepare_Pigment(*pigment);
    return pigment;
}

// Makes `direction`, `right` and `up` unit vectors at right angles.
void square_up(Rainbow& rainbow) {
    // A vector without length has no direction to normalise, so both lengths are checked first.
    if (Length_Squared(rainbow.direction) < EPSILON) Fatal_Error("Rainbow's direction vector is zero.\n");
    if (Length_Squared(rainbow.up) < EPSILON) Fatal_Error("Rainbow's up vector is zero.\n");
    rainbow.direction = Normalise(rainbow.direction);
    const Vector up = Normalise(rainbow.up);
    // The dot product of two unit vectors is the cosine of the angle between them, near 1 or -1
    // when they share a line. Their cross product would then have no length to normalise.
    if (1 - std::abs(Dot(rainbow.direction, up)) < EPSILON) {
        Fatal_Error("Rainbow's up and direction vector are co-linear.\n");
    }
    // `direction` keeps its course and `up` gives way. With direction (0, 0, 1) and up (0, 1, 1),
    // right becomes (1, 0, 0) and up becomes (0, 1, 0).
    rainbow.right = Normalise(Cross(up, rainbow.direction));
    rainbow.up = Normalise(Cross(rainbow.direction, rainbow.right));
}

}  // namespace

void Parse_Media_Block(Array<Media>& media) {
    Open_Brace();
    const auto* declared = Accept_Identifier<Array<Media>>(Token::Media_Identifier);
    // A declared media is a list, and its front entry is the one copied, so the list must not be
    // empty.
    Media medium = declared ? declared->front() : Media();
    while (true) {
        // Each density goes to the front, so the last one read comes first. A transform acts on
        // the medium as read so far and does not reach densities that follow it.
        if (Accept(Token::Absorption)) medium.absorption = Parse_Colour();
        else if (Accept(Token::Emission)) medium.emission = Parse_Colour();
        else if (Accept(Token::Scattering)) parse_scattering(medium);
        else if (Accept(Token::Density)) medium.density.insert(medium.density.begin(), Parse_Density_Block());
        else if (Accept(Token::Intervals)) parse_intervals(medium);
        else if (Accept(Token::Samples)) parse_samples(medium);
        else if (Accept(Token::Confidence)) parse_confidence(medium);
        else if (Accept(Token::Variance)) medium.variance = Parse_Float();
        else if (Accept(Token::Ratio)) medium.ratio = Parse_Float();
        else if (const auto item = Accept_Transform_Item()) Transform_Density(medium, item->transform);
        else break;
    }
    Close_Brace();
    media.insert(media.begin(), std::move(medium));
}

Fog Parse_Fog_Block() {
    Open_Brace();
    Fog fog = declared_or_new<Fog>(Token::Fog_Identifier);
    while (true) {
        // The order of these tests matters: a colour is tried before a bare number, and `scale`
        // before the general transform items, so that it multiplies `up` component by component.
        if (Colour_Follows()) fog.colour = Parse_Colour();
        else if (Float_Follows()) parse_bare_distance(fog);
        else if (Accept(Token::Distance)) fog.distance = Parse_Float();
        else if (Accept(Token::Fog_Type)) parse_fog_type(fog);
        else if (Accept(Token::Fog_Alt)) fog.fog_alt = Parse_Float();
        else if (Accept(Token::Fog_Offset)) fog.fog_offset = Parse_Float();
        else if (Accept(Token::Turb_Depth)) fog.turb_depth = Parse_Float();
        else if (At_Turbulence_Item()) parse_fog_turbulence(fog);
        else if (Accept(Token::Up)) fog.up = Parse_Vector();
        else if (Accept(Token::Scale)) fog.up = fog.up * Parse_Vector();  // here a factor of 0 stays 0
        else if (const auto item = Accept_Transform_Item()) turn_fog(fog, *item);
        else break;
    }
    Close_Brace();
    // Scaling and transforms change the length of `up`, so it is made a unit vector only here.
    // Scaling (0, 1, 0) by (1, 0, 1) leaves zero, which only a ground fog refuses.
    if (Length(fog.up) > 0) fog.up = Normalise(fog.up);
    else if (fog.type == Fog_Type::Ground) Fatal_Error("Fog's up vector is zero.\n");
    return fog;
}

Rainbow Parse_Rainbow_Block() {
    Open_Brace();
    Rainbow rainbow = declared_or_new<Rainbow>(Token::Rainbow_Identifier);
    // Both angles wait until the block ends, because an arc angle also sets the falloff angle and
    // would otherwise overwrite one given before it.
    std::optional<double> arc_angle;
    std::optional<double> falloff_angle;
    while (true) {
        if (Accept(Token::Angle)) rainbow.angle = Radians(Parse_Float());
        else if (Accept(Token::Width)) rainbow.width = Radians(Parse_Float());
        else if (Accept(Token::Distance)) rainbow.distance = Parse_Float();
        else if (Accept(Token::Jitter)) rainbow.jitter = Parse_Float();
        else if (Accept(Token::Direction)) rainbow.direction = Parse_Vector();
        else if (Accept(Token::Up)) rainbow.up = Parse_Vector();
        else if (Accept(Token::Arc_Angle)) arc_angle = parse_half_arc("arc");
        else if (Accept(Token::Falloff_Angle)) falloff_angle = parse_half_arc("falloff");
        else if (Accept(Token::Colour_Map)) rainbow.colour_map = parse_rainbow_colours();
        else break;
    }
    Close_Brace();
    // `arc_angle 120` alone makes both halves 60 degrees; with `falloff_angle 60` anywhere in the
    // block, the falloff becomes 30.
    if (arc_angle) rainbow.arc_angle = rainbow.falloff_angle = *arc_angle;
    if (falloff_angle) rainbow.falloff_angle = *falloff_angle;
    // The final values are compared, so a new falloff angle is also held against an arc angle the
    // record already had.
    if (rainbow.falloff_angle > rainbow.arc_angle) {
        Fatal_Error("Arc angle is smaller than falloff angle in rainbow.\n");
    }
    square_up(rainbow);
    return rainbow;
}

Sky_Sphere Parse_Sky_Sphere_Block() {
    Open_Brace();
    Sky_Sphere sky = declared_or_new<Sky_Sphere>(Token::Sky_Sphere_Identifier);
    while (true) {
        // New pigments are added behind those copied from a declared sky sphere.
        if (Accept(Token::Pigment)) Parse_Pigment_Block(sky.pigments.emplace_back());
        else if (const auto item = Accept_Transform_Item()) {
            // The transforms gather in one field for the whole sphere, so their place among the
            // pigments makes no difference.
            sky.transform = Combine_Transforms(sky.transform, item->transform);
        } else break;
    }
    Close_Brace();
    // Pigments from a declared sky sphere count, so a block holding just an identifier can pass.
    if (sky.pigments.empty()) Fatal_Error("Empty sky_sphere statement.");
    return sky;
}
