// The statements of triangles, loose and in a mesh.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "objects/basic/mesh.h"
#include "objects/basic/mesh_data.h"
#include "objects/basic/triangle.h"

namespace {

// Corner i and normal i belong together; parse_smooth_corners fills both in one pass.
struct Smooth_Corners {
    Vector_Triple corners;
    Vector_Triple normals;  // of length 1, or NaN where the zero vector was given
};

// Reads every vector but the first of a list, so that a comma in front of the first one is not
// accepted.
Vector parse_comma_and_vector() {
    Skip_Optional_Comma();
    return Parse_Vector();
}

// corner, corner, corner
Vector_Triple parse_corners() { return {Parse_Vector(), parse_comma_and_vector(), parse_comma_and_vector()}; }

// corner, normal, corner, normal, corner, normal
Smooth_Corners parse_smooth_corners() {
    Smooth_Corners smooth;
    for (std::size_t i = 0; i < smooth.corners.size(); ++i) {
        // The first corner follows the opening brace directly, so no comma is skipped there.
        smooth.corners[i] = i == 0 ? Parse_Vector() : parse_comma_and_vector();
        smooth.normals[i] = Normalise(parse_comma_and_vector());
    }
    return smooth;
}

// A degenerate triangle only draws a warning. It is still returned with its modifiers, which keeps
// the parser in step with the text.
Object finish_triangle(Object triangle) {
    if (triangle->flags.has(OBJ_DEGENERATE)) Parse_Warning(0, "Degenerate triangle. Please remove.");
    return With_Modifiers(std::move(triangle));
}

// [texture { identifier }] ...; the last one counts.
Shared<const Texture> Parse_Mesh_Texture() {
    Shared<const Texture> texture;
    while (Accept(Token::Texture)) {
        Open_Brace();
        Expect(Token::Texture_Identifier);
        // Shares ownership of the declared texture. This must happen before Close_Brace reads on,
        // as the current token then no longer refers to it.
        texture = std::static_pointer_cast<const Texture>(Current_Token.location.value->record);
        Close_Brace();
    }
    return texture;
}

// Stops at the first token that starts no triangle and leaves it for the modifiers of the mesh. A
// mesh without triangles gives an empty draft.
Mesh_Draft parse_mesh_triangles() {
    Mesh_Draft draft;
    while (true) {
        if (Accept(Token::Triangle)) {
            Open_Brace();
            // Kept in a variable because the order in which function arguments are evaluated is
            // unspecified, and the corners stand before the texture in the text.
            const Vector_Triple corners = parse_corners();
            Add_Mesh_Triangle(draft, corners, Parse_Mesh_Texture());
        } else if (Accept(Token::Smooth_Triangle)) {
            Open_Brace();
            const Smooth_Corners smooth = parse_smooth_corners();
            Add_Smooth_Mesh_Triangle(draft, smooth.corners, smooth.normals, Parse_Mesh_Texture());
        } else {
            return draft;
        }
        Close_Brace();
    }
}

}  // namespace

Object Parse_Triangle() { return finish_triangle(Create_Triangle(parse_corners())); }

Object Parse_Smooth_Triangle() {
    const Smooth_Corners smooth = parse_smooth_corners();
    return finish_triangle(Create_Smooth_Triangle(smooth.corners, smooth.normals));
}

// mesh { triangle {...} | smooth_triangle {...} ... }
Object Parse_Mesh() {
    Object mesh = Create_Mesh(parse_mesh_triangles());
    Parse_Object_Modifiers(*mesh);
    // Comes last, when all triangles and modifiers have been read.
    Mesh_Build_Box_Tree(*mesh);
    return mesh;
}
