// In its own space a disc lies in the plane z = 0, around the origin.
#include "objects/basic/disc.h"

#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-3;

// Keeps the box of a flat disc from having no depth at all; it is applied on both sides of z = 0,
// before the transform.
constexpr double BBOX_HALF_THICKNESS = 1e-3;

struct Disc : Object_Header {
    static constexpr auto DESCRIPTION = "disc";

    Transform_Pair transform;
    Vector disc_normal;  // in world space
    // Both radii are kept squared so that a hit can be tested without a square root. An inner
    // value of 0 means no hole.
    double inner_radius_sq = 0;
    double outer_radius_sq = 1;
};

void Compute_Disc_BBox(Disc& disc) {
    const double radius = std::sqrt(disc.outer_radius_sq);
    const Vector reach = {radius, radius, BBOX_HALF_THICKNESS};
    disc.bbox = Recompute_Object_BBox({-reach, reach}, disc.transform);
}

std::optional<double> Intersect_Disc(const Ray& ray, const Disc& disc) {
    const Ray local = Inverse_Transform_Ray(ray, disc.transform);
    // Rejects rays almost parallel to the plane, before the division by direction.z. Scaling by
    // the squared length makes the test depend on the angle alone, however long the local
    // direction is.
    if (Square(local.direction.z) <= Square(EPSILON) * Length_Squared(local.direction)) return {};
    // The depth at which z reaches 0: from z = 5 with direction.z = -2 it is 2.5.
    const double depth = -local.origin.z / local.direction.z;
    const Vector p = Point_At(local, depth);
    const double radius_sq = Square(p.x) + Square(p.y);
    const bool on_ring = radius_sq >= disc.inner_radius_sq && radius_sq <= disc.outer_radius_sq;
    if (on_ring && depth > MIN_DEPTH && depth < MAX_DEPTH) return depth;
    return {};
}

bool All_Disc_Intersections(const Disc& disc, const Ray& ray, Istack& stack) {
    const std::optional<double> depth = Intersect_Disc(ray, disc);
    // The && keeps an empty depth from being dereferenced when the ray misses.
    return Count_Test(Test_Stat::Disc_Tests, depth.has_value()) && Push_Hit(stack, disc, ray, *depth);
}

bool Inside_Disc(const Vector& point, const Disc& disc) {
    // Neither radius plays a part here: the plane alone divides inside from outside, and inverting
    // the disc swaps the two.
    return (Inverse_Transform_Point(point, disc.transform).z < 0) != Is_Inverted(disc);
}

Vector Disc_Normal(const Disc& disc, const Istack_Entry&) { return disc.disc_normal; }

void Transform_Disc(Disc& disc, const Transform_Pair& transform) {
    // The stored normal is already in world space, so it takes only the new transform, not the
    // combined one. The box is computed last because it reads the combined transform.
    disc.disc_normal = Normalise(Transform_Normal(disc.disc_normal, transform));
    disc.transform = Combine_Transforms(disc.transform, transform);
    Compute_Disc_BBox(disc);
}

// A half-space has no bounds of its own, so the limits come back unchanged.
BBox half_space_bbox(const Disc&, const BBox& limits) { return limits; }

constexpr Shape_Methods<Disc> DISC_SLOTS = {
    .all_intersections = All_Disc_Intersections,
    .inside = Inside_Disc,
    .normal = Disc_Normal,
    .transform = Transform_Disc,
    .solid_bbox = half_space_bbox,
};
constexpr Object_Methods Disc_Methods = Adapt_Methods<DISC_SLOTS>();

}  // namespace

Object Create_Disc(const Vector& centre, const Vector& unit_normal, double outer_radius,
                   double inner_radius) {
    Owned<Disc> disc = Create_Object<Disc>(Disc_Methods);
    // Radius and length of 1 leave the size alone: this transform only turns and moves, and the
    // real radii stay in the squared fields.
    disc->transform = Axis_Frame_Transform(centre, unit_normal, 1, 1);
    // Must have unit length, since Disc_Normal hands it out as it is until a transform normalises
    // it.
    disc->disc_normal = unit_normal;
    disc->inner_radius_sq = Square(inner_radius);
    disc->outer_radius_sq = Square(outer_radius);
    Compute_Disc_BBox(*disc);
    return disc;
}
