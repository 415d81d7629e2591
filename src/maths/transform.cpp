// Building, combining and inverting transforms.
#include "maths/transform.h"

#include "core/messages.h"

namespace {

// The determinant of what is left of `m` without one row and one column, with its chessboard sign.
double cofactor(const Matrix4& m, int without_row, int without_column) {
    std::array<Vector, 3> minor;
    for (const int row : AXES) {
        for (const int column : AXES) {
            // Each comparison adds 1 from the omitted row or column onwards, which steps over it.
            // With without_row = 1, rows 0, 1, 2 of the minor come from rows 0, 2, 3 of `m`.
            minor[row][column] = m[row + (row >= without_row)][column + (column >= without_column)];
        }
    }
    const double determinant = Dot(minor[0], Cross(minor[1], minor[2]));
    return (without_row + without_column) % 2 == 0 ? determinant : -determinant;
}

// Turns the axis after `axis` in the cycle x, y, z towards the one after that.
Matrix4 rotation_about(Axis axis, double degrees) {
    // For Z this gives from = X and to = Y, so at 90 degrees the row vector (1, 0, 0) maps to (0,
    // 1, 0).
    const int from = (axis + 1) % 3;
    const int to = (axis + 2) % 3;
    Matrix4 m = IDENTITY_MATRIX;
    m[from][from] = m[to][to] = std::cos(Radians(degrees));
    m[from][to] = std::sin(Radians(degrees));
    m[to][from] = -m[from][to];
    return m;
}

}  // namespace

// Since points are rows, p * (a * b) equals (p * a) * b: the left factor acts first. The product
// has to start at zero because the inner loop adds to it.
Matrix4 Matrix_Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 product{};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            for (int j = 0; j < 4; ++j) product[i][j] += a[i][k] * b[k][j];
        }
    }
    return product;
}

Matrix4 Matrix_Transpose(const Matrix4& m) {
    Matrix4 transposed;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) transposed[i][j] = m[j][i];
    }
    return transposed;
}

// Expands the determinant along row 0, then divides the transposed cofactors by it; hence the
// swapped indices in cofactor(m, j, i). The determinant is tested before anything is divided by
// it.
Matrix4 MInvers(const Matrix4& m) {
    double determinant = 0;
    for (int j = 0; j < 4; ++j) determinant += m[0][j] * cofactor(m, 0, j);
    if (determinant == 0) Fatal_Error("Singular matrix in MInvers.\n");

    Matrix4 inverse;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) inverse[i][j] = cofactor(m, j, i) / determinant;
    }
    return inverse;
}

// No factor may be zero, as the inverse holds the reciprocals: factors (2, 4, 1) give an inverse
// diagonal of 0.5, 0.25, 1.
Transform_Pair Scaling_Transform(const Vector& factors) {
    Transform_Pair t;
    for (const Axis axis : AXES) {
        t.matrix[axis][axis] = factors[axis];
        t.inverse[axis][axis] = 1 / factors[axis];
    }
    return t;
}

Transform_Pair Translation_Transform(const Vector& offset) {
    Transform_Pair t;
    t.matrix[3] = {offset.x, offset.y, offset.z, 1};
    t.inverse[3] = {-offset.x, -offset.y, -offset.z, 1};
    return t;
}

Transform_Pair Matrix_Transform(const Matrix4& matrix) { return {matrix, MInvers(matrix)}; }

Transform_Pair Rotation_Transform(const Vector& degrees) {
    const Matrix4 xy = Matrix_Multiply(rotation_about(X, degrees.x), rotation_about(Y, degrees.y));
    const Matrix4 xyz = Matrix_Multiply(xy, rotation_about(Z, degrees.z));
    // A rotation's rows are perpendicular unit vectors, so its transpose is its inverse and
    // MInvers isn't needed.
    return {xyz, Matrix_Transpose(xyz)};
}

Transform_Pair Axis_Rotation_Transform(const Vector& axis, double radians) {
    // Dividing by the length allows an axis of any length but zero, which would fill the matrix
    // with NaN.
    const auto [x, y, z] = axis / Length(axis);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double u = 1 - c;
    const Matrix4 m = {{{x * x + (1 - x * x) * c, u * x * y + s * z, u * x * z - s * y, 0},
                        {u * x * y - s * z, y * y + (1 - y * y) * c, u * y * z + s * x, 0},
                        {u * x * z + s * y, u * y * z - s * x, z * z + (1 - z * z) * c, 0},
                        {0, 0, 0, 1}}};
    return {m, Matrix_Transpose(m)};
}

Transform_Pair Axis_Frame_Transform(const Vector& base, const Vector& unit_axis, double radius,
                                    double length) {
    // Close to the z axis, (-y, x, 0) is too short to give a direction to turn about. The turn is
    // then about x: by PI for an axis pointing down, by 0 for one pointing up.
    const bool along_z = std::abs(unit_axis.z) > 1 - EPSILON;
    const Transform_Pair turn =
        along_z ? Axis_Rotation_Transform({1, 0, 0}, unit_axis.z < 0 ? PI : 0)
                : Axis_Rotation_Transform({-unit_axis.y, unit_axis.x, 0}, std::acos(unit_axis.z));
    // Scaling comes first, while the cylinder still lies along z, so that radius and length act on
    // the right axes; moving comes last, so that `base` is neither scaled nor turned.
    return Combine_Transforms(Combine_Transforms(Scaling_Transform({radius, radius, length}), turn),
                              Translation_Transform(base));
}

Transform_Pair Combine_Transforms(const Transform_Pair& first, const Transform_Pair& then) {
    // The inverse undoes the steps backwards, so its factors stand in the opposite order.
    return {Matrix_Multiply(first.matrix, then.matrix), Matrix_Multiply(then.inverse, first.inverse)};
}
