// The table of object keywords, and the statements that are made of other objects.
#include "language/objects/object_statements.h"

#include <algorithm>

#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "objects/csg.h"

namespace {

// Recognises the keyword that starts an object and hands over to the parser of that statement.
// Parse_Object looks at the next token, gets a parser from parser_for, reads the keyword and the
// opening brace, and leaves the rest up to the closing brace to that parser. The composite
// statements call Parse_Object again for each child, so nested objects are handled by recursion.
// The name of a declared object can stand where an object is expected.
enum class CSG_Kind { Union, Merge, Intersection, Difference };

// A difference is built as an intersection: A without B is the part of A that lies outside B.
// Parse_CSG supplies the inversion.
Owned<CSG> create_composite(CSG_Kind kind) {
    if (kind == CSG_Kind::Union) return Create_CSG_Union();
    return kind == CSG_Kind::Merge ? Create_CSG_Merge() : Create_CSG_Intersection();
}

// union | merge | intersection | difference { OBJECT ... modifiers }
template <CSG_Kind KIND>
Object Parse_CSG() {
    Owned<CSG> csg = create_composite(KIND);
    // Assumed until a child that is not a light clears it below. Post_Process_Object handles
    // nothing but the children of such a group.
    csg->type_bits.set(KIND_LIGHT_GROUP);
    while (Object child = Parse_Object()) {
        // Applies to a difference as well, since it is built as an intersection. The child is
        // adopted in spite of the warning.
        if (csg->methods == &CSG_Intersection_Methods && child->type_bits.has(KIND_PATCH)) {
            Parse_Warning(0, "Patch objects not allowed in intersection.");
        }
        // Has to run before the child is adopted, since an empty list is how the first child is
        // known. A, B, C in a difference become A, inverted B, inverted C.
        if (KIND == CSG_Kind::Difference && !csg->children.empty()) Object_Invert(*child);
        if (!child->type_bits.has(KIND_LIGHT_SOURCE)) csg->type_bits.clear(KIND_LIGHT_GROUP);
        // Link_To_Scene takes this mark off again when it splits a union.
        child->type_bits.set(KIND_CSG_CHILD);
        Adopt_Child(*csg, std::move(child));
    }
    std::ranges::reverse(csg->children);  // newest first, like the scene's own list
    if (csg->children.size() < 2) Parse_Warning(1.5, "Should have at least 2 objects in csg.");
    // Needs all the children, and has to precede the modifiers, which transform this box and may
    // shrink it.
    Compute_CSG_BBox(*csg);
    Parse_Object_Modifiers(*csg);
    return csg;
}

Object with_modifiers(Object object) {
    Parse_Object_Modifiers(*object);
    return object;
}

// Null, with the token unread, when no declared object is named here.
Object accept_declared_object() {
    const Object* declared = Accept_Identifier<Object>(Token::Object_Identifier);
    return declared ? *declared : nullptr;
}

using Statement_Parser = Object (*)();

// Null means that the keyword starts no statement of its own; Parse_Object then tries a declared
// name. A new shape needs its keyword here to be reachable.
Statement_Parser parser_for(Token keyword) {
    switch (keyword) {
        case Token::Bicubic_Patch: return Parse_Bicubic_Patch;
        case Token::Blob: return Parse_Blob;
        case Token::Box: return Parse_Box;
        case Token::Composite: return Parse_CSG<CSG_Kind::Union>;
        case Token::Cone: return Parse_Cone;
        case Token::Cubic: return Parse_Cubic;
        case Token::Cylinder: return Parse_Cylinder;
        case Token::Difference: return Parse_CSG<CSG_Kind::Difference>;
        case Token::Disc: return Parse_Disc;
        case Token::Height_Field: return Parse_Height_Field;
        case Token::Intersection: return Parse_CSG<CSG_Kind::Intersection>;
        case Token::Julia_Fractal: return Parse_Julia_Fractal;
        case Token::Lathe: return Parse_Lathe;
        case Token::Light_Source: return Parse_Light_Source;
        case Token::Merge: return Parse_CSG<CSG_Kind::Merge>;
        case Token::Mesh: return Parse_Mesh;
        case Token::Plane: return Parse_Plane;
        case Token::Poly: return Parse_Poly;
        case Token::Polygon: return Parse_Polygon;
        case Token::Prism: return Parse_Prism;
        case Token::Quadric: return Parse_Quadric;
        case Token::Quartic: return Parse_Quartic;
        case Token::Smooth_Triangle: return Parse_Smooth_Triangle;
        case Token::Sor: return Parse_Sor;
        case Token::Sphere: return Parse_Sphere;
        case Token::Superellipsoid: return Parse_Superellipsoid;
        case Token::Text: return Parse_Text;
        case Token::Torus: return Parse_Torus;
        case Token::Triangle: return Parse_Triangle;
        case Token::Union: return Parse_CSG<CSG_Kind::Union>;
        default: return nullptr;
    }
}

}  // namespace

Object Parse_Object() {
    if (Accept(Token::Object)) {
        Open_Brace();
        return with_modifiers(Expect_Object());
    }
    // Only peeked at, so that a token that starts no object stays unread for the caller. The loops
    // over children and bounds end that way.
    const Statement_Parser parse = parser_for(Peek());
    if (!parse) return accept_declared_object();

    const Token keyword = Get_Token();
    if (keyword == Token::Composite) Parse_Warning(1.5, "Use union instead of composite.");
    Open_Brace();
    // Read here because Parse_Text starts with the font name.
    if (keyword == Token::Text) Expect(Token::Ttf);
    // In old scenes any object keyword can stand for `object`.
    if (Object copy = accept_declared_object()) {
        Warn_Statement(Token::Object_Identifier, Token::Object);
        return with_modifiers(std::move(copy));
    }
    // The parser starts behind the opening brace and has to read the closing one itself.
    return parse();
}

Object Expect_Object() {
    Object object = Parse_Object();
    if (!object) Expected_Error("object");
    return object;
}
