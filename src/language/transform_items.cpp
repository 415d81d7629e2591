// Transform items, matrices and the `transform` block.
#include "language/transform_items.h"

#include "language/expressions.h"
#include "language/parser.h"

namespace {

// Reads transform items and joins them into transforms. Accept_Transform_Item recognises an item
// by its keyword, reads the argument and builds the transform from it, keeping the vector beside
// it for the kinds that have one. Parse_Transform calls it repeatedly and combines the results in
// the order written. Matrices are read number by number and have empty columns repaired before a
// transform is made of them.
Matrix4 Parse_Matrix() {
    Matrix4 m = IDENTITY_MATRIX;
    Expect(Token::Left_Angle);
    // Twelve numbers fill four rows of three: number 7, counted from 0, goes to m[2][1], and the
    // last three go to row 3. The fourth column keeps its values from the identity.
    for (int i = 0; i < 12; ++i) {
        if (i > 0) Skip_Optional_Comma();
        m[i / 3][i % 3] = Parse_Float();
    }
    Expect(Token::Right_Angle);
    for (const Axis column : AXES) {
        // Only the upper three rows count, so an offset in row 3 does not save a column. With such
        // a column the matrix would have no inverse; a 1 on the diagonal takes its place, for Y at
        // m[Y][Y].
        if (Max_Component(Abs({m[X][column], m[Y][column], m[Z][column]})) < EPSILON) {
            Parse_Warning(0, "Illegal matrix column: Scale by 0.0. Changed to 1.0.");
            m[column][column] = 1;
        }
    }
    return m;
}

// The vector is parsed once, before the call, and serves both as the stored argument and as the
// input of `make`.
Transform_Item make_item(Transform_Kind kind, const Vector& vector, Transform_Pair make(const Vector&)) {
    return {kind, vector, make(vector)};
}

}  // namespace

std::optional<Transform_Item> Accept_Transform_Item() {
    using enum Transform_Kind;
    if (Accept(Token::Translate)) return make_item(Translate, Parse_Vector(), Translation_Transform);
    if (Accept(Token::Rotate)) return make_item(Rotate, Parse_Vector(), Rotation_Transform);
    if (Accept(Token::Scale)) return make_item(Scale, Parse_Scale_Vector(), Scaling_Transform);
    // A matrix has no single vector to keep, so the kind stays General and the vector at its
    // default; the same holds for a named transform below.
    if (Accept(Token::Matrix)) return Transform_Item{.transform = Matrix_Transform(Parse_Matrix())};
    if (!Accept(Token::Transform)) return {};
    // Behind the keyword only a declared identifier is taken here, not a block in braces.
    return Transform_Item{.transform = Expect_Identifier<Transform_Pair>(Token::Transform_Identifier)};
}

Transform_Pair Parse_Transform() {
    Transform_Pair whole;
    Open_Brace();
    while (true) {
        // Within the braces a declared transform may stand by its bare name, without the keyword
        // `transform` before it.
        if (const auto* declared = Accept_Identifier<Transform_Pair>(Token::Transform_Identifier)) {
            whole = Combine_Transforms(whole, *declared);
        } else if (const auto item = Accept_Transform_Item()) {
            whole = Combine_Transforms(whole, item->transform);
        } else {
            // The token that is no item remains unread for Close_Brace. Empty braces give a
            // default Transform_Pair.
            break;
        }
    }
    Close_Brace();
    return whole;
}
