// Affine transforms, each kept together with its inverse. Vectors are rows: a point p maps to p * matrix.
#pragma once

#include <array>

#include "maths/vector.h"

// Row 3 holds the translation.
using Matrix4 = std::array<std::array<double, 4>, 4>;

constexpr Matrix4 IDENTITY_MATRIX = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

struct Transform_Pair {
    static constexpr auto DESCRIPTION = "transform";

    Matrix4 matrix = IDENTITY_MATRIX;
    Matrix4 inverse = IDENTITY_MATRIX;
};

Matrix4 Matrix_Multiply(const Matrix4& a, const Matrix4& b);
Matrix4 Matrix_Transpose(const Matrix4& m);

// A singular matrix is fatal.
Matrix4 MInvers(const Matrix4& m);

Transform_Pair Scaling_Transform(const Vector& factors);
Transform_Pair Translation_Transform(const Vector& offset);
Transform_Pair Matrix_Transform(const Matrix4& matrix);

// About x first, then y, then z.
Transform_Pair Rotation_Transform(const Vector& degrees);

// About an axis of any length through the origin.
Transform_Pair Axis_Rotation_Transform(const Vector& axis, double radians);

// Maps the cylinder of radius 1 from z = 0 to z = 1 onto the one that starts at `base`.
Transform_Pair Axis_Frame_Transform(const Vector& base, const Vector& unit_axis, double radius,
                                    double length);

// The transform that applies `first` and after it `then`.
Transform_Pair Combine_Transforms(const Transform_Pair& first, const Transform_Pair& then);

// The vector times the upper 3 x 3 block, and times its transpose.
inline Vector Times_Linear(const Vector& v, const Matrix4& m) {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

inline Vector Times_Transposed(const Vector& v, const Matrix4& m) {
    return {v.x * m[0][0] + v.y * m[0][1] + v.z * m[0][2], v.x * m[1][0] + v.y * m[1][1] + v.z * m[1][2],
            v.x * m[2][0] + v.y * m[2][1] + v.z * m[2][2]};
}

inline Vector Times_Affine(const Vector& p, const Matrix4& m) {
    return Times_Linear(p, m) + Vector{m[3][0], m[3][1], m[3][2]};
}

// None of these normalises its result.
inline Vector Transform_Point(const Vector& p, const Transform_Pair& t) { return Times_Affine(p, t.matrix); }

inline Vector Inverse_Transform_Point(const Vector& p, const Transform_Pair& t) {
    return Times_Affine(p, t.inverse);
}

inline Vector Transform_Direction(const Vector& d, const Transform_Pair& t) {
    return Times_Linear(d, t.matrix);
}

inline Vector Inverse_Transform_Direction(const Vector& d, const Transform_Pair& t) {
    return Times_Linear(d, t.inverse);
}

inline Vector Transform_Normal(const Vector& n, const Transform_Pair& t) {
    return Times_Transposed(n, t.inverse);
}

inline Vector Inverse_Transform_Normal(const Vector& n, const Transform_Pair& t) {
    return Times_Transposed(n, t.matrix);
}
