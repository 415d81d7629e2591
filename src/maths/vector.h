// Points, directions and normals in two, three and four dimensions.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numbers.h"

// Supplies the small value types for geometry and their arithmetic, with everything defined in the
// header. Operators build new values, and the compound assignments are written in terms of them.
// Axis numbers the components of Vector, so code can loop over AXES and index a vector instead of
// repeating itself for x, y and z. Dot is the base for lengths, and the lengths in turn for the
// normalising functions. UV_Vector and Vector4 carry just a few operators of their own and do not
// convert to Vector.
enum Axis { X, Y, Z };

constexpr std::array<Axis, 3> AXES = {X, Y, Z};

struct Vector {
    double x = 0;
    double y = 0;
    double z = 0;

    // An index other than X or Y selects z, with no range check, so callers must keep to 0, 1 and
    // 2.
    constexpr double& operator[](int axis) { return axis == X ? x : axis == Y ? y : z; }
    constexpr double operator[](int axis) const { return axis == X ? x : axis == Y ? y : z; }
    // Compares exactly, without a tolerance; a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vector&) const = default;
};

constexpr Vector Uniform_Vector(double value) { return {value, value, value}; }

constexpr Vector operator-(const Vector& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector operator*(const Vector& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
constexpr Vector operator*(double k, const Vector& v) { return v * k; }
constexpr Vector operator/(const Vector& v, double k) { return {v.x / k, v.y / k, v.z / k}; }

// Component by component.
constexpr Vector operator*(const Vector& a, const Vector& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero component in `b` gives an infinity or NaN in that component alone.
constexpr Vector operator/(const Vector& a, const Vector& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

constexpr Vector& operator+=(Vector& a, const Vector& b) { return a = a + b; }
constexpr Vector& operator-=(Vector& a, const Vector& b) { return a = a - b; }
constexpr Vector& operator*=(Vector& v, double k) { return v = v * k; }
constexpr Vector& operator/=(Vector& v, double k) { return v = v / k; }

constexpr double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The order of the arguments matters: x cross y gives (0, 0, 1), y cross x gives (0, 0, -1).
constexpr Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Saves the square root where squares can be compared instead.
constexpr double Length_Squared(const Vector& v) { return Dot(v, v); }
inline double Length(const Vector& v) { return std::sqrt(Dot(v, v)); }

// The zero vector has no direction: it gives NaN.
inline Vector Normalise(const Vector& v) { return v * (1 / Length(v)); }

// For a gradient that may vanish, as at the tip of a cone: there it gives the x axis.
inline Vector Safe_Normalise(const Vector& v) {
    const double length = Length(v);
    // NaN fails the first test and an infinite length the second. Components near 1e200 overflow
    // when squared, so such a vector also gives the x axis.
    return length > 0 && std::isfinite(length) ? v * (1 / length) : Vector{1, 0, 0};
}

// The mirror image of `direction` in the plane with the given unit normal.
constexpr Vector Reflect(const Vector& direction, const Vector& normal) {
    // Direction (1, -1, 0) on normal (0, 1, 0) has a dot product of -1, so twice the normal is
    // added, giving (1, 1, 0).
    return direction - 2 * Dot(direction, normal) * normal;
}

// Works on each component separately, so the result may equal neither argument: (1, 5, 0) and (2,
// 3, 0) give (1, 3, 0). With Max it turns two arbitrary corners into a lower and an upper one.
constexpr Vector Min(const Vector& a, const Vector& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vector Max(const Vector& a, const Vector& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

inline Vector Abs(const Vector& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
// Signs count: (-5, 1, 2) gives 2. Apply Abs first to get the largest magnitude.
constexpr double Max_Component(const Vector& v) { return std::max(v.x, std::max(v.y, v.z)); }

struct UV_Vector {
    double u = 0;
    double v = 0;

    constexpr bool operator==(const UV_Vector&) const = default;
};

constexpr UV_Vector operator+(const UV_Vector& a, const UV_Vector& b) { return {a.u + b.u, a.v + b.v}; }
constexpr UV_Vector operator-(const UV_Vector& a, const UV_Vector& b) { return {a.u - b.u, a.v - b.v}; }
constexpr UV_Vector operator*(const UV_Vector& a, double k) { return {a.u * k, a.v * k}; }
constexpr UV_Vector operator*(double k, const UV_Vector& a) { return a * k; }

struct Vector4 {
    double x = 0;
    double y = 0;
    double z = 0;
    double t = 0;
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.t + b.t};
}
constexpr Vector4 operator*(const Vector4& q, double k) { return {q.x * k, q.y * k, q.z * k, q.t * k}; }
constexpr double Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.t * b.t;
}
