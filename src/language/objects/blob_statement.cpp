// The blob statement and its components.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "language/textures/texture_statements.h"
#include "language/transform_items.h"
#include "shapes/blob.h"

namespace {

// Builds a blob from a threshold and a run of components, which may come in any order. Each
// component parser appends one entry to components and one to textures, so the two arrays keep the
// same length and an index means the same component in both. The braced forms end in
// Parse_Blob_Element_Modifiers, which reads to the closing brace and gives the texture; the bare
// form has neither braces nor modifiers. Parse_Blob moves both arrays into the new object and then
// reads the modifiers of the whole blob.
struct Component_List {
    Array<Blob_Component> components;
    Array<Owned<Texture>> textures;
};

// Reads up to and including the closing brace, and gives the component's texture if it has one.
Owned<Texture> Parse_Blob_Element_Modifiers(Blob_Component& component) {
    Shared<Texture> texture;
    while (true) {
        if (const std::optional<Transform_Item> item = Accept_Transform_Item()) {
            Transform_Blob_Component(component, item->transform);
            // Moves only the layers read so far. A texture written after a transform is not moved
            // by it.
            if (texture) Transform_Textures(*texture, item->transform);
        } else if (Accept(Token::Texture)) {
            Layer_Textures(texture, Parse_Texture());
        } else if (!Accept_Layer_Modifier(texture)) {
            break;
        }
    }
    Close_Brace();
    // Null still becomes an entry in the list, and marks a component without a texture of its own.
    if (!texture) return nullptr;
    Post_Textures(*texture);
    return Make_Owned<Texture>(std::move(*texture));
}

// , radius, [strength] F
void parse_radius_and_strength(Blob_Component& component) {
    Skip_Optional_Comma();
    // Kept squared: a radius of 3 is stored as 9.
    component.radius_squared = Square(Parse_Float());
    Skip_Optional_Comma();
    // The result is ignored because the keyword is optional: "3, strength 1" and "3, 1" read
    // alike.
    Accept(Token::Strength);
    component.strength = Parse_Float();
}

// component strength, radius, <centre>
void parse_bare_component(Component_List& list) {
    Blob_Component& component = list.components.emplace_back();
    component.strength = Parse_Float();
    Skip_Optional_Comma();
    component.radius_squared = Square(Parse_Float());
    Skip_Optional_Comma();
    component.centre = Parse_Vector();
    // The empty entry keeps textures in step with components.
    list.textures.emplace_back();
}

// sphere { <centre>, radius, [strength] F modifiers }
void parse_sphere_component(Component_List& list) {
    Blob_Component& component = list.components.emplace_back();
    Open_Brace();
    component.centre = Parse_Vector();
    parse_radius_and_strength(component);
    list.textures.push_back(Parse_Blob_Element_Modifiers(component));
}

// cylinder { <end>, <end>, radius, [strength] F modifiers }
void parse_cylinder_component(Component_List& list) {
    Blob_Component& component = list.components.emplace_back();
    Open_Brace();
    const Vector start = Parse_Vector();
    Skip_Optional_Comma();
    // The second end becomes an offset from the first: <1, 0, 0> and <1, 0, 4> give the axis <0,
    // 0, 4> and the length 4.
    const Vector axis = Parse_Vector() - start;
    parse_radius_and_strength(component);
    component.length = Length(axis);
    // Has to come before the division by the length below.
    if (component.length < EPSILON) Fatal_Error("Degenerate cylindrical component in blob.\n");
    // Set before the modifiers are read, so that their transforms act on a cylinder already placed
    // at its start and along its axis.
    component.transform =
        Make_Owned<Transform_Pair>(Axis_Frame_Transform(start, axis / component.length, 1, 1));
    list.textures.push_back(Parse_Blob_Element_Modifiers(component));
}

}  // namespace

// blob { threshold F | component ... | sphere {...} | cylinder {...} ... modifiers }
Object Parse_Blob() {
    double threshold = 1;
    Component_List list;
    while (true) {
        if (Accept(Token::Threshold)) threshold = Parse_Float();
        else if (Accept(Token::Component)) parse_bare_component(list);
        else if (Accept(Token::Sphere)) parse_sphere_component(list);
        else if (Accept(Token::Cylinder)) parse_cylinder_component(list);
        else break;
    }
    Object blob = Create_Blob(threshold, std::move(list.components), std::move(list.textures));
    Parse_Object_Modifiers(*blob);
    return blob;
}
