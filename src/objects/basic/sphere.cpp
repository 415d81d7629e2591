// A plain sphere is tested in world space; only an ellipsoid pays for a transform.
#include "objects/basic/sphere.h"

#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// Stays a centre and a radius in world space for as long as every change keeps it round. The first
// change that would not hands the object over to Ellipsoid_Methods, and from then on centre and
// radius stay fixed while the transform collects all further changes. Both method tables share
// push_crossings and Inside_Sphere; the ellipsoid versions only carry the ray or point into the
// shape's own space first. Whatever alters centre, radius or transform must end in
// Compute_Sphere_BBox, or the box no longer fits.
struct Sphere : Object_Header {
    static constexpr auto DESCRIPTION = "sphere";

    Vector centre;  // for an ellipsoid, in its own space
    double radius = 1;
    Owned<Transform_Pair> transform;  // only an ellipsoid has one
};

void Compute_Sphere_BBox(Sphere& sphere) {
    sphere.bbox = BBox_Around(sphere.centre, sphere.radius);
    if (sphere.transform) sphere.bbox = Recompute_Object_BBox(sphere.bbox, *sphere.transform);
}

// Both crossings are tried, so a ray that starts inside drops the entry behind it and keeps the
// exit. Dividing by the stretch turns a local depth into one along the world ray: with a stretch
// of 2, local depth 6 is pushed as 3.
bool push_crossings(const Sphere& sphere, const Ray& ray, const Local_Ray& local, Istack& stack) {
    const auto range = Intersect_Sphere(local.ray, sphere.centre, Square(sphere.radius));
    if (!range) return false;
    bool found = false;
    for (const double depth : {range->entry, range->exit}) {
        if (depth > MIN_DEPTH && depth < MAX_DEPTH) {
            found |= Push_Hit(stack, sphere, ray, depth / local.stretch);
        }
    }
    return found;
}

bool All_Sphere_Intersections(const Sphere& sphere, const Ray& ray, Istack& stack) {
    return push_crossings(sphere, ray, {ray, 1}, stack);
}

bool All_Ellipsoid_Intersections(const Sphere& sphere, const Ray& ray, Istack& stack) {
    return push_crossings(sphere, ray, Make_Local_Ray(ray, *sphere.transform), stack);
}

// The surface is outside, whether or not the sphere is inverted.
bool Inside_Sphere(const Vector& point, const Sphere& sphere) {
    const double excess = Length_Squared(point - sphere.centre) - Square(sphere.radius);
    return Is_Inverted(sphere) ? excess > 0 : excess < 0;
}

bool Inside_Ellipsoid(const Vector& point, const Sphere& sphere) {
    return Inside_Sphere(Inverse_Transform_Point(point, *sphere.transform), sphere);
}

Vector Sphere_Normal(const Sphere& sphere, const Istack_Entry& hit) {
    // A hit lies one radius from the centre, so the division alone gives length 1.
    return (hit.hit_point - sphere.centre) * (1 / sphere.radius);
}

Vector Ellipsoid_Normal(const Sphere& sphere, const Istack_Entry& hit) {
    const Vector p = Inverse_Transform_Point(hit.hit_point, *sphere.transform);
    return Normalise(Transform_Normal(p - sphere.centre, *sphere.transform));
}

// Declared early because the ellipsoid table refers to this function, which in turn takes the
// address of that table.
void Transform_Sphere(Sphere& sphere, const Transform_Pair& transform);

constexpr Shape_Methods<Sphere> ELLIPSOID_SLOTS = {
    .all_intersections = All_Ellipsoid_Intersections,
    .inside = Inside_Ellipsoid,
    .normal = Ellipsoid_Normal,
    .transform = Transform_Sphere,
};
constexpr Object_Methods Ellipsoid_Methods = Adapt_Methods<ELLIPSOID_SLOTS>();

void Transform_Sphere(Sphere& sphere, const Transform_Pair& transform) {
    // The ellipsoid methods dereference the transform without a check, so the switch and the
    // appended transform belong together. The box comes last because it reads the transform.
    sphere.methods = &Ellipsoid_Methods;
    Append_Transform(sphere.transform, transform);
    Compute_Sphere_BBox(sphere);
}

// Serves every transform that keeps a sphere round.
void move_centre(Sphere& sphere, const Vector&, const Transform_Pair& transform) {
    sphere.centre = Transform_Point(sphere.centre, transform);
    Compute_Sphere_BBox(sphere);
}

void Scale_Sphere(Sphere& sphere, const Vector& factors, const Transform_Pair& transform) {
    // Factors of -2, -2, -2 double the radius and stay here; 2, 2, 1 make an ellipsoid. The radius
    // must change before move_centre, which rebuilds the box from it.
    if (factors != Uniform_Vector(factors.x)) return Transform_Sphere(sphere, transform);
    sphere.radius *= std::abs(factors.x);
    move_centre(sphere, factors, transform);
}

constexpr Shape_Methods<Sphere> SPHERE_SLOTS = {
    .all_intersections = All_Sphere_Intersections,
    .inside = Inside_Sphere,
    .normal = Sphere_Normal,
    .translate = move_centre,
    .rotate = move_centre,
    .scale = Scale_Sphere,
    .transform = Transform_Sphere,
};
constexpr Object_Methods Sphere_Methods = Adapt_Methods<SPHERE_SLOTS>();

}  // namespace

Object Create_Sphere(const Vector& centre, double radius) {
    Owned<Sphere> sphere = Create_Object<Sphere>(Sphere_Methods);
    sphere->centre = centre;
    sphere->radius = std::abs(radius);
    Compute_Sphere_BBox(*sphere);
    return sphere;
}

// From the origin along z, a sphere at z = 5 with a squared radius of 4 has clearance 21 and
// closest 5. The squared half chord is 25 - 21 = 4, so the range is 3 to 7.
std::optional<Depth_Range> Intersect_Sphere(const Ray& ray, const Vector& centre, double radius_squared) {
    const Vector to_centre = centre - ray.origin;
    const double clearance = Length_Squared(to_centre) - radius_squared;
    const double closest = Dot(to_centre, ray.direction);
    const double half_chord_squared = Square(closest) - clearance;
    // Only an origin outside or on the sphere can be turned away like this; from inside, the exit
    // is ahead even when the centre is behind.
    const bool moving_away = clearance >= 0 && closest < EPSILON;
    if (!Count_Test(Test_Stat::Sphere_Tests, !moving_away && half_chord_squared > EPSILON)) return {};
    const double half_chord = std::sqrt(half_chord_squared);
    return Depth_Range{closest - half_chord, closest + half_chord};
}
