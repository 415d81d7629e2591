// What may follow the parameters of any object: transforms, textures, bounds, clips and switches.
#include <iterator>

#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/scene_linking.h"
#include "language/parser.h"
#include "language/textures/interior_statements.h"
#include "language/textures/texture_statements.h"
#include "language/transform_items.h"
#include "objects/basic/quadric.h"
#include "objects/csg.h"
#include "shapes/height_field.h"

namespace {

// Before this version a water level counted in the 256 levels of an image.
constexpr double UNIT_WATER_LEVEL_VERSION = 2.0;
constexpr double IMAGE_LEVELS = 256;

// From this version on a colour has no place among the modifiers.
constexpr double NO_QUICK_COLOUR_VERSION = 1.5;

// Passes on the vector as written along with the matrix, so that a shape can use whichever suits
// it. A general transform has no such vector.
void apply(const Transform_Item& item, Object_Header& object) {
    switch (item.kind) {
        case Transform_Kind::Translate: return Object_Translate(object, item.vector, item.transform);
        case Transform_Kind::Rotate: return Object_Rotate(object, item.vector, item.transform);
        case Transform_Kind::Scale: return Object_Scale(object, item.vector, item.transform);
        case Transform_Kind::General: return Object_Transform(object, item.transform);
    }
}

// OBJECT ... transforms
Object_List Parse_Bound_Clip_List() {
    Object_List list;
    while (Object object = Parse_Object()) {
        if (object->type_bits.has(KIND_PATCH) || object->type_bits.has(KIND_TEXTURED)) {
            Fatal_Error("Illegal texture or patch in clip or bound.");
        }
        list.push_back(std::move(object));
    }
    // The transforms stand behind the objects and move every one of them, in the order written.
    while (const auto item = Accept_Transform_Item()) {
        for (const Object& object : list) apply(*item, *object);
    }
    // Checked after the transforms, so a list that holds nothing but transforms is an error as
    // well.
    if (list.empty()) Expected_Error("object");
    return list;
}

// The two statements mirror each other; each can take over the list of its twin.
struct List_Statement {
    // A pointer to a member, through which parse_list_statement reaches either list of an object
    // with the same code.
    Shared<Object_List> Object_Header::*list;
    Token keyword;
    const char* contents;
};

constexpr List_Statement BOUNDED_BY = {&Object_Header::bounded_by, Token::Bounded_By, "bounds"};
constexpr List_Statement CLIPPED_BY = {&Object_Header::clipped_by, Token::Clipped_By, "clips"};

// bounded_by { OBJECT ... transforms | clipped_by }, and the other way round
void parse_list_statement(Object_Header& object, const List_Statement& own, const List_Statement& twin) {
    // A reference into the object, so the assignments below change the object itself.
    Shared<Object_List>& list = object.*own.list;
    Open_Brace();
    // Both members holding the same list is what marks them as linked. Adding would replace the
    // pointer on one side only and so break the link.
    if (list && list == object.*twin.list) {
        Fatal_Error("Cannot add %s after linking bounds and clips.", own.contents);
    }
    if (Accept(twin.keyword)) {
        if (list) Fatal_Error("Cannot link %s with previous %s.", twin.contents, own.contents);
        // Shares the twin's list as it is now. The twin's statement must therefore come first: a
        // null list links nothing.
        list = object.*twin.list;
    } else {
        Object_List newest_first = Parse_Bound_Clip_List();
        // A repeated statement adds to the list, with the earlier objects behind the new ones: A
        // in the first and B in the second give B, A.
        if (list) std::ranges::move(*list, std::back_inserter(newest_first));
        list = Make_Shared<Object_List>(std::move(newest_first));
    }
    Close_Brace();
}

void parse_quick_colour(const Object_Header& object) {
    // Read before anything is decided, so that the colour is consumed even when it is ignored.
    const Colour colour = Parse_Colour();
    const bool wanted = options.language_version < NO_QUICK_COLOUR_VERSION && Is_On(Quality::Quick_Colour);
    if (wanted && object.texture && Is_Plain(*object.texture)) object.texture->pigment.colour = colour;
    else Parse_Warning(0, "Quick color belongs in texture. Color ignored.");
}

// Reaches every shape of a composite that has no `hollow` of its own.
void hand_down_hollow(Object_Header& object, bool hollow) {
    const CSG* csg = As_CSG(object);
    if (!csg) return;
    for (const Object& child : csg->children) {
        // A child with its own setting is passed over together with everything below it.
        if (child->flags.has(OBJ_HOLLOW_GIVEN)) continue;
        // A nested composite is only walked through to reach its shapes; its own flag stays
        // unchanged.
        if (As_CSG(*child)) hand_down_hollow(*child, hollow);
        else child->flags.set(OBJ_HOLLOW, hollow);
    }
}

void parse_hollow(Object_Header& object) {
    const bool hollow = Parse_Optional_Boolean();
    object.flags.set(OBJ_HOLLOW, hollow);
    // Records that the value was written out. Children are read before the modifiers of the
    // composite around them, so their marks are already in place when hand_down_hollow looks for
    // them.
    object.flags.set(OBJ_HOLLOW_GIVEN);
    hand_down_hollow(object, hollow);
}

// In a scene older than version 2.0 a level of 128 becomes 128 / 256 = 0.5; from 2.0 on the number
// is used unchanged.
void parse_water_level(Object_Header& object) {
    const double level = Parse_Float();
    Set_Water_Level(object,
                    options.language_version < UNIT_WATER_LEVEL_VERSION ? level / IMAGE_LEVELS : level);
}

void invert(Object_Header& object) {
    if (object.type_bits.has(KIND_PATCH)) Parse_Warning(0, "Cannot invert a patch object.");
    Object_Invert(object);
}

bool accept_surface_modifier(Object_Header& object) {
    if (Accept(Token::Texture)) Layer_Textures(object.texture, Parse_Texture());
    else if (!Accept_Layer_Modifier(object.texture)) return false;
    // Parse_Bound_Clip_List refuses objects with this mark, and Post_Process_Object gives them no
    // default texture.
    object.type_bits.set(KIND_TEXTURED);
    return true;
}

// The keywords that only some kinds of object take.
bool accept_shape_switch(Object_Header& object) {
    // The keyword is taken before the kind is tested, so on an object that does not support it the
    // statement fails here with a message that names the keyword.
    const auto accept = [&](Token keyword, Object_Type_Bits needed) {
        if (!Accept(keyword)) return false;
        if (!object.type_bits.has(needed)) Not_With_Error(Token_Text(keyword), "this object");
        return true;
    };
    if (accept(Token::Sturm, KIND_TAKES_STURM)) object.flags.set(OBJ_STURM, Parse_Optional_Boolean());
    else if (accept(Token::Hierarchy, KIND_TAKES_HIERARCHY)) {
        object.flags.set(OBJ_HIERARCHY, Parse_Optional_Boolean());
    } else if (accept(Token::Water_Level, KIND_TAKES_WATER_LEVEL)) parse_water_level(object);
    else if (accept(Token::Smooth, KIND_TAKES_SMOOTH)) {
        object.flags.set(OBJ_SMOOTH);
        // Unlike sturm and hierarchy, smooth takes no boolean: its presence alone sets both the
        // flag and the kind.
        object.type_bits.set(KIND_SMOOTH_NORMALS);
    } else return false;
    return true;
}

void shrink_bbox(Object_Header& object) {
    // A bound that linking is going to remove lends the object no box either, so that it cannot cut it.
    if (object.bounded_by && Keeps_Bounds(object)) {
        const BBox bound = Clip_List_BBox(object.bounded_by);
        // The bound's box replaces the object's box whole, with no intersection of the two, and
        // only when it has less volume: 8 against 27 is taken, 27 against 8 is not. An empty box
        // is left out, as its volume says nothing about the object.
        if (!Is_Empty(bound) && Volume(bound) < Volume(object.bbox)) object.bbox = bound;
    }
    if (!object.clipped_by) return;
    // The clips of a quadric are known only now, so its box is worked out again before the clips
    // cut it.
    if (object.methods == &Quadric_Methods) Compute_Quadric_BBox(object);
    object.bbox = Clip_List_BBox(object.clipped_by, object.bbox);
}

}  // namespace

bool Accept_Object_Transform(Object_Header& object) {
    const std::optional<Transform_Item> item = Accept_Transform_Item();
    if (item) apply(*item, object);
    return item.has_value();
}

// Expects the opening brace to have been read. Modifiers may come in any order and repeat, and
// they take effect as they are read, so a transform acts on what stands before it. The first token
// that no branch takes must be the closing brace.
void Parse_Object_Modifiers(Object_Header& object) {
    while (true) {
        if (Accept_Object_Transform(object) || accept_surface_modifier(object) ||
            accept_shape_switch(object)) {
            continue;
        }
        if (Colour_Follows()) parse_quick_colour(object);
        else if (Accept(Token::Bounded_By)) parse_list_statement(object, BOUNDED_BY, CLIPPED_BY);
        else if (Accept(Token::Clipped_By)) parse_list_statement(object, CLIPPED_BY, BOUNDED_BY);
        else if (Accept(Token::Interior)) Parse_Interior_Modifier(object.interior);
        else if (Accept(Token::Material)) Parse_Material_Modifier(object.texture, object.interior);
        else if (Accept(Token::Inverse)) invert(object);
        else if (Accept(Token::No_Shadow)) object.flags.set(OBJ_NO_SHADOW);
        else if (Accept(Token::Hollow)) parse_hollow(object);
        else if (Accept(Token::Light_Source)) Fatal_Error("Light source must be defined using new syntax.");
        else break;
    }
    // Left until after the loop, because later transforms, bounds and clips can still change the
    // boxes it compares.
    shrink_bbox(object);
    Close_Brace();
}
