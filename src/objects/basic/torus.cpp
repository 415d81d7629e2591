// A ray meets a torus at the roots of a quartic. Those are only as good as its coefficients are small, so it
// is set up where the ray reaches the torus, and with the outer radius as the unit of length.
#include "objects/basic/torus.h"

#include "maths/polynomial.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-4;

// The quartic is set up this far before the bounding region, so that no hit is taken for the ray's start.
constexpr double RUN_UP = 0.1;

// The bounding region is this much too large, so that rounding loses no ray that touches the torus.
constexpr double BOUND_MARGIN = 1e-9;

struct Torus : Object_Header {
    static constexpr auto DESCRIPTION = "torus";

    // Their sum is 1: the size is part of the transform.
    double major = 0;
    double minor = 0;
    Transform_Pair transform;
};

// Where the ray enters the cylinder around the torus; nothing when it misses that or only passes the hole.
std::optional<double> Test_Torus_Bound(const Ray& ray, const Torus& torus) {
    const Vector& p = ray.origin;
    const Vector& d = ray.direction;
    const double height = torus.minor + BOUND_MARGIN;
    const double to_bottom = (-height - p.y) / d.y;
    const double to_top = (height - p.y) / d.y;
    double entry = std::max(0.0, std::min(to_bottom, to_top));
    double exit = std::max(to_bottom, to_top);

    if (const double pace = Square(d.x) + Square(d.z); pace > 0) {
        const double discriminant = pace * Square(1 + BOUND_MARGIN) - Square(p.x * d.z - p.z * d.x);
        if (!(discriminant > 0)) return {};
        const double closest = -(p.x * d.x + p.z * d.z) / pace;
        const double half_chord = std::sqrt(discriminant) / pace;
        entry = std::max(entry, closest - half_chord);
        exit = std::min(exit, closest + half_chord);
    }
    const auto in_hole = [&](double depth) {
        const Vector point = Point_At(ray, depth);
        return std::sqrt(Square(point.x) + Square(point.z)) < torus.major - height;
    };
    if (!(entry <= exit) || (in_hole(entry) && in_hole(exit))) return {};
    return entry;
}

// The roots of (|p|^2 - major^2 - minor^2)^2 + 4 major^2 (p.y^2 - minor^2) along the ray.
Root_List solve_torus(const Vector& p, const Vector& d, const Torus& torus, double epsilon) {
    const double along = Dot(p, d);
    const double excess = Length_Squared(p) - Square(torus.major) - Square(torus.minor);
    // Without a ring the quartic is the square of a sphere's equation, and every root a double one.
    if (torus.major == 0) return Find_Polynomial_Roots(std::array{1.0, 2 * along, excess}, false, 0);

    const double ring = 4 * Square(torus.major);
    const std::array quartic = {1.0, 4 * along, 2 * excess + 4 * Square(along) + ring * Square(d.y),
                                4 * along * excess + 2 * ring * p.y * d.y,
                                Square(excess) + ring * (Square(p.y) - Square(torus.minor))};
    return Find_Polynomial_Roots(quartic, torus.flags.has(OBJ_STURM), epsilon);
}

// The depths are in world space.
Root_List Intersect_Torus(const Ray& ray, const Torus& torus) {
    const Local_Ray local = Make_Local_Ray(ray, torus.transform);
    const std::optional<double> entry = Test_Torus_Bound(local.ray, torus);
    if (!Count_Test(Test_Stat::Torus_Bound_Tests, entry.has_value())) return {};

    const double start = std::max(*entry - RUN_UP, 0.0);
    const double epsilon = MIN_DEPTH * std::min(local.stretch, 1.0);
    Root_List depths = solve_torus(Point_At(local.ray, start), local.ray.direction, torus, epsilon);
    for (double& depth : depths) depth = (start + depth) / local.stretch;
    return depths;
}

bool All_Torus_Intersections(const Torus& torus, const Ray& ray, Istack& stack) {
    const Root_List depths = Intersect_Torus(ray, torus);
    Count_Test(Test_Stat::Torus_Tests, !depths.empty());
    bool found = false;
    for (const double depth : depths) {
        if (depth > MIN_DEPTH && depth < MAX_DEPTH) found |= Push_Hit(stack, torus, ray, depth);
    }
    return found;
}

bool Inside_Torus(const Vector& world_point, const Torus& torus) {
    const Vector p = Inverse_Transform_Point(world_point, torus.transform);
    const double from_circle = std::sqrt(Square(p.x) + Square(p.z)) - torus.major;
    return (Square(from_circle) + Square(p.y) <= Square(torus.minor)) != Is_Inverted(torus);
}

Vector Torus_Normal(const Torus& torus, const Istack_Entry& hit) {
    const Vector p = Inverse_Transform_Point(hit.hit_point, torus.transform);
    const Vector outwards = {p.x, 0, p.z};
    const double from_axis = Length(outwards);
    const Vector on_circle = from_axis > EPSILON ? outwards * (torus.major / from_axis) : Vector{};
    // A tube thicker than its ring crosses the axis; the spindle beyond belongs to the far side of the
    // circle.
    const bool on_spindle = Length_Squared(p) + Square(torus.major) < Square(torus.minor);
    return Safe_Normalise(Transform_Normal(on_spindle ? p + on_circle : p - on_circle, torus.transform));
}

void Transform_Torus(Torus& torus, const Transform_Pair& transform) {
    torus.transform = Combine_Transforms(torus.transform, transform);
    torus.bbox = Recompute_Object_BBox({{-1, -torus.minor, -1}, {1, torus.minor, 1}}, torus.transform);
}

constexpr Shape_Methods<Torus> TORUS_SLOTS = {
    .all_intersections = All_Torus_Intersections,
    .inside = Inside_Torus,
    .normal = Torus_Normal,
    .transform = Transform_Torus,
};
constexpr Object_Methods Torus_Methods = Adapt_Methods<TORUS_SLOTS>();

}  // namespace

Object Create_Torus(double major, double minor) {
    const double outer_radius = std::abs(major) + std::abs(minor);
    Owned<Torus> torus = Create_Object<Torus>(Torus_Methods, {KIND_TAKES_STURM});
    torus->major = Clamp_Unit(std::abs(major) / outer_radius);
    torus->minor = Clamp_Unit(std::abs(minor) / outer_radius);
    Transform_Torus(*torus, Scaling_Transform(Uniform_Vector(outer_radius)));
    return torus;
}
