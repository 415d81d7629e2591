// Flat and smooth triangles, and the ray test that every shape made of triangles shares.
#pragma once

#include <array>

#include "objects/object.h"

// The corners of a triangle, or the normals at them.
using Vector_Triple = std::array<Vector, 3>;

// A triangle without area gets OBJ_DEGENERATE, as does one whose normals are not all on one side of it.
Object Create_Triangle(const Vector_Triple& corners);
Object Create_Smooth_Triangle(const Vector_Triple& corners, const Vector_Triple& unit_normals);

// In world space; nothing when the object is not a flat or smooth triangle.
std::optional<Vector_Triple> Triangle_Vertices(const Object_Header& object);

// Its length is twice the area.
inline Vector Face_Normal(const Vector_Triple& corners) {
    return Cross(corners[0] - corners[1], corners[2] - corners[1]);
}

inline BBox Triangle_BBox(const Vector_Triple& corners) {
    return Enclose(Enclose(BBox{corners[0], corners[0]}, corners[1]), corners[2]);
}

// The value at a point of a triangle, given the shares that the second and the third corner have in it.
inline Vector Interpolate_Corners(const Vector_Triple& values, double weight2, double weight3) {
    return values[0] + weight2 * (values[1] - values[0]) + weight3 * (values[2] - values[0]);
}

struct Triangle_Hit {
    double depth;  // of either sign: the caller applies its own limits
    double weight2;
    double weight3;
};

// Where a point lies as seen along `direction`, whose largest component is on the axis MAIN.
template <Axis MAIN>
UV_Vector Project_Along(const Vector& direction, const Vector& p) {
    constexpr int U = (MAIN + 1) % 3;
    constexpr int V = (MAIN + 2) % 3;
    return {p[U] * direction[MAIN] - p[MAIN] * direction[U], p[V] * direction[MAIN] - p[MAIN] * direction[V]};
}

// For each corner, the signed area between the ray and the opposite edge, as seen along the ray.
template <Axis MAIN>
Vector Edge_Areas(const Ray& ray, const Vector_Triple& corners) {
    const UV_Vector a = Project_Along<MAIN>(ray.direction, corners[0] - ray.origin);
    const UV_Vector b = Project_Along<MAIN>(ray.direction, corners[1] - ray.origin);
    const UV_Vector c = Project_Along<MAIN>(ray.direction, corners[2] - ray.origin);
    return {b.u * c.v - b.v * c.u, c.u * a.v - c.v * a.u, a.u * b.v - a.v * b.u};
}

// Where the ray's line crosses the triangle, edges included. A corner is projected alike in every triangle
// that shares it, so no ray slips between neighbours. A ray in the triangle's plane misses.
[[gnu::always_inline]] inline std::optional<Triangle_Hit> Intersect_Triangle(const Ray& ray,
                                                                             const Vector_Triple& corners) {
    const Vector size = Abs(ray.direction);
    const Vector areas = size.z >= std::max(size.x, size.y) ? Edge_Areas<Z>(ray, corners)
                         : size.y >= size.x                 ? Edge_Areas<Y>(ray, corners)
                                                            : Edge_Areas<X>(ray, corners);
    if (std::min(Max_Component(areas), Max_Component(-areas)) > 0) return {};

    const Vector normal = Face_Normal(corners);
    const double approach = Dot(normal, ray.direction);
    const double area = areas.x + areas.y + areas.z;
    if (!(Square(approach) > Square(EPSILON) * Length_Squared(normal)) || area == 0) return {};
    const double share = 1 / area;
    return Triangle_Hit{Dot(normal, corners[0] - ray.origin) / approach, areas.y * share, areas.z * share};
}
