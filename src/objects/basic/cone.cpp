// In its own space a cone stands on z = 0 with a radius of 1 and ends at z = 1; a cylinder is a cone that
// does not taper.
#include "objects/basic/cone.h"

#include "core/messages.h"
#include "maths/polynomial.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this, in the cone's own space, are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// Terms this small, against the length of the ray's direction, leave the crossings of a ray that runs along a
// line of the side to rounding: such a ray, or one along a cylinder's axis, meets no side.
constexpr double ALONG_SIDE = 1e-10;

enum Cone_Surface { BASE_CAP, TOP_CAP, SIDE };

struct Cone : Object_Header {
    static constexpr auto DESCRIPTION = "cone";

    double taper = 0;  // the radius lost from the base to the top
    Transform_Pair transform;
};

double radius_at(const Cone& cone, double z) { return 1 - cone.taper * z; }

// The box around the two end circles, which is much the smaller for a slanting cone.
void Compute_Cone_BBox(Cone& cone) {
    const Vector u = Transform_Direction({1, 0, 0}, cone.transform);
    const Vector v = Transform_Direction({0, 1, 0}, cone.transform);
    const Vector squares = u * u + v * v;
    const Vector reach = {std::sqrt(squares.x), std::sqrt(squares.y), std::sqrt(squares.z)};
    BBox box = EMPTY_BBOX;
    for (const double z : {0, 1}) {
        const Vector centre = Transform_Point({0, 0, z}, cone.transform);
        const Vector offset = reach * radius_at(cone, z);
        box = Enclose(Enclose(box, centre - offset), centre + offset);
    }
    cone.bbox = Overlap(box, UNBOUNDED_BBOX);
}

// Calls `meet(depth, surface)` where the line of a ray in the cone's own space crosses it.
template <typename Meet>
void Intersect_Cone(const Ray& ray, const Cone& cone, const Meet& meet) {
    // With the radius in place of z, the side is x^2 + y^2 = z^2.
    const Vector p = {ray.origin.x, ray.origin.y, radius_at(cone, ray.origin.z)};
    const Vector d = {ray.direction.x, ray.direction.y, -cone.taper * ray.direction.z};
    const auto form = [](const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y - a.z * b.z; };

    // In this form the discriminant keeps its digits for a thin rod far away.
    const Vector moment = Cross(p, d);
    // A cone's terms are measured in the space where its side is x^2 + y^2 = z^2, which `d` is in.
    const double speed_squared = Length_Squared(cone.taper == 0 ? ray.direction : d);
    const bool along_side =
        std::abs(form(d, d)) <= ALONG_SIDE * speed_squared &&
        (cone.taper == 0 || std::abs(form(p, d)) <= ALONG_SIDE * std::sqrt(speed_squared));
    if (const double discriminant = form(moment, moment); discriminant >= 0 && !along_side) {
        for (const double depth : Quadratic_Roots(form(d, d), form(p, d), form(p, p), discriminant)) {
            const double z = ray.origin.z + depth * ray.direction.z;
            if (z >= 0 && z <= 1) meet(depth, SIDE);
        }
    }

    if (!cone.flags.has(OBJ_CLOSED) || ray.direction.z == 0) return;
    for (const Cone_Surface cap : {BASE_CAP, TOP_CAP}) {
        const double z = cap == TOP_CAP ? 1 : 0;
        const double depth = (z - ray.origin.z) / ray.direction.z;
        const Vector point = Point_At(ray, depth);
        if (Square(point.x) + Square(point.y) <= Square(radius_at(cone, z))) meet(depth, cap);
    }
}

bool All_Cone_Intersections(const Cone& cone, const Ray& ray, Istack& stack) {
    const Ray local = Inverse_Transform_Ray(ray, cone.transform);
    bool met = false;
    bool found = false;
    Intersect_Cone(local, cone, [&](double depth, Cone_Surface surface) {
        if (depth > 0 && depth < MAX_DEPTH && Length_Squared(depth * local.direction) > Square(MIN_DEPTH)) {
            met = true;
            found |= Push_Hit(stack, cone, ray, depth, {.kind_int1 = surface});
        }
    });
    Count_Test(Test_Stat::Cone_Cylinder_Tests, met);
    return found;
}

// The surface itself is inside an open cone and outside a closed one.
bool Inside_Cone(const Vector& point, const Cone& cone) {
    const Vector p = Inverse_Transform_Point(point, cone.transform);
    const double margin = cone.flags.has(OBJ_CLOSED) ? -EPSILON : EPSILON;
    const bool within = Square(p.x) + Square(p.y) <= Square(radius_at(cone, p.z)) + margin;
    return (within && p.z >= -margin && p.z <= 1 + margin) != Is_Inverted(cone);
}

Vector Cone_Normal(const Cone& cone, const Istack_Entry& hit) {
    Vector normal = {0, 0, hit.detail.kind_int1 == TOP_CAP ? 1.0 : -1.0};
    if (hit.detail.kind_int1 == SIDE) {
        const Vector p = Inverse_Transform_Point(hit.hit_point, cone.transform);
        normal = {p.x, p.y, cone.taper * radius_at(cone, p.z)};
    }
    return Safe_Normalise(Transform_Normal(normal, cone.transform));
}

void Transform_Cone(Cone& cone, const Transform_Pair& transform) {
    cone.transform = Combine_Transforms(cone.transform, transform);
    Compute_Cone_BBox(cone);
}

constexpr Shape_Methods<Cone> CONE_SLOTS = {
    .all_intersections = All_Cone_Intersections,
    .inside = Inside_Cone,
    .normal = Cone_Normal,
    .transform = Transform_Cone,
};
constexpr Object_Methods Cone_Methods = Adapt_Methods<CONE_SLOTS>();

Object create_tapered(const Cone_End& base, const Vector& top, double taper) {
    const double length = Length(top - base.centre);
    Owned<Cone> cone = Create_Object<Cone>(Cone_Methods, {}, {OBJ_CLOSED});
    cone->taper = taper;
    cone->transform = Axis_Frame_Transform(base.centre, (top - base.centre) / length, base.radius, length);
    Compute_Cone_BBox(*cone);
    return cone;
}

}  // namespace

Object Create_Cone(const Cone_End& end1, const Cone_End& end2) {
    if (std::abs(end1.radius - end2.radius) < EPSILON) {
        return Create_Cylinder(end1.centre, end2.centre, end1.radius);
    }
    if (!(Length(end2.centre - end1.centre) > EPSILON)) Fatal_Error("Degenerate cone/cylinder.\n");
    const bool narrowing = std::abs(end1.radius) >= std::abs(end2.radius);
    const Cone_End& base = narrowing ? end1 : end2;
    const Cone_End& top = narrowing ? end2 : end1;
    return create_tapered(base, top.centre, 1 - top.radius / base.radius);
}

Object Create_Cylinder(const Vector& end1, const Vector& end2, double radius) {
    if (!(Length(end2 - end1) > EPSILON)) Fatal_Error("Degenerate cylinder, base point = apex point.\n");
    return create_tapered({end1, radius}, end2, 0);
}
