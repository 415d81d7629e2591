// Any transform of a plane is another plane, so its equation is all that is kept.
#include "objects/basic/plane.h"

#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// A normal this close to an axis tilts the plane by less than rounding does, across the whole world.
constexpr double AXIS_TOLERANCE = 1e-15;

struct Plane : Object_Header {
    static constexpr auto DESCRIPTION = "plane";

    Vector plane_normal;
    double distance = 0;
};

double height_above(const Plane& plane, const Vector& point) {
    return Dot(plane.plane_normal, point) + plane.distance;
}

bool All_Plane_Intersections(const Plane& plane, const Ray& ray, Istack& stack) {
    const double approach = Dot(plane.plane_normal, ray.direction);
    const double depth = -height_above(plane, ray.origin) / approach;
    const bool met = std::abs(approach) >= EPSILON && depth >= MIN_DEPTH && depth <= MAX_DEPTH;
    return Count_Test(Test_Stat::Plane_Tests, met) && Push_Hit(stack, plane, ray, depth);
}

bool Inside_Plane(const Vector& point, const Plane& plane) { return height_above(plane, point) < EPSILON; }

Vector Plane_Normal(const Plane& plane, const Istack_Entry&) { return plane.plane_normal; }

void Transform_Plane(Plane& plane, const Transform_Pair& transform) {
    const Vector normal = Transform_Normal(plane.plane_normal, transform);
    const double length = Length(normal);
    plane.distance = height_above(plane, Inverse_Transform_Point({}, transform)) / length;
    plane.plane_normal = normal / length;
    plane.bbox = Clip_List_BBox(plane.clipped_by);
}

void Invert_Plane(Plane& plane) {
    plane.plane_normal = -plane.plane_normal;
    plane.distance = -plane.distance;
}

// Only a plane across an axis narrows the limits.
BBox Compute_Plane_Min_Max(const Plane& plane, const BBox& limits) {
    const Vector& n = plane.plane_normal;
    BBox inside = UNBOUNDED_BBOX;
    for (const Axis axis : AXES) {
        if (std::abs(n[(axis + 1) % 3]) + std::abs(n[(axis + 2) % 3]) > AXIS_TOLERANCE) continue;
        if (n[axis] > 0) inside.upper[axis] = -plane.distance;
        else inside.lower[axis] = plane.distance;
    }
    return Overlap(inside, limits);
}

constexpr Shape_Methods<Plane> PLANE_SLOTS = {
    .all_intersections = All_Plane_Intersections,
    .inside = Inside_Plane,
    .normal = Plane_Normal,
    .transform = Transform_Plane,
    .invert = Invert_Plane,
    .solid_bbox = Compute_Plane_Min_Max,
};
constexpr Object_Methods Plane_Methods = Adapt_Methods<PLANE_SLOTS>();

}  // namespace

Object Create_Plane(const Vector& unit_normal, double offset) {
    Owned<Plane> plane = Create_Object<Plane>(Plane_Methods);
    plane->plane_normal = unit_normal;
    plane->distance = -offset;
    return plane;
}
