// A ray is met segment by segment: the unknown is the segment's parameter, and the depth follows from it.
#include "shapes/splines/lathe.h"

#include "shapes/hit_search.h"
#include "shapes/placed_shape.h"

namespace {

constexpr double MIN_DEPTH = 1e-4;

// A ray that climbs less than this per unit is level: the height of a hit no longer tells its depth.
constexpr double LEVEL_SLOPE = 1e-7;

struct Lathe_Profile {
    static constexpr auto DESCRIPTION = "spline segments of lathe";

    Spline spline;
    BBox_Tree rings;
};

struct Lathe : Placed_Shape {
    static constexpr auto DESCRIPTION = "lathe";

    Shared<const Lathe_Profile> profile;
};

// A ray as seen from above.
struct Ground_Track {
    double speed;              // the distance covered per unit of depth
    double start;              // how far the origin lies past the point nearest to the axis
    double clearance_squared;  // of that point from the axis
};

Ground_Track ground_track(const Ray& ray) {
    const Vector& p = ray.origin;
    const Vector& d = ray.direction;
    const double speed = std::sqrt(Square(d.x) + Square(d.z));
    // A ray down the very axis passes just beside it, and so cannot slip through a tip.
    const double beside = Square(EPSILON);
    if (speed == 0) return {0, 0, Square(p.x) + Square(p.z) + beside};
    return {speed, (p.x * d.x + p.z * d.z) / speed, Square((p.x * d.z - p.z * d.x) / speed) + beside};
}

// How much farther from the axis the ray is than the profile, in squares, at the height of each point of a
// segment. The squares are formed anew for each half: a shallow ray's two roots lie so close together that
// halving the squares themselves would lose them to rounding.
template <int N>
struct Radial_Gap {
    Bernstein<N> along_track;
    Bernstein<N> radius;
    double clearance_squared;
};

template <int N>
Bernstein<2 * N> As_Polynomial(const Radial_Gap<N>& gap) {
    return Square(gap.along_track) - Square(gap.radius) + gap.clearance_squared;
}

template <int N>
std::pair<Radial_Gap<N>, Radial_Gap<N>> Halves(const Radial_Gap<N>& gap) {
    const auto along_track = Halves(gap.along_track);
    const auto radius = Halves(gap.radius);
    return {{along_track.first, radius.first, gap.clearance_squared},
            {along_track.second, radius.second, gap.clearance_squared}};
}

// Calls `report(depth, t)` for every crossing of the ray's line with the surface of one segment.
template <int N, typename Report>
void intersect_segment(const Plane_Curve<N>& curve, const Ray& ray, const Ground_Track& track,
                       const Report& report) {
    const double climb = ray.direction.y;
    if (std::abs(climb) > LEVEL_SLOPE * track.speed) {
        const Bernstein<N> depth = (curve.v - ray.origin.y) * (1 / climb);
        For_Each_Crossing(Radial_Gap<N>{depth * track.speed + track.start, curve.u, track.clearance_squared},
                          [&](double t) { report(Evaluate(depth, t), t); });
        return;
    }
    const double nearest = -track.start / track.speed;
    const auto at_height = [&](double t) {
        const double half_chord_squared = Square(Evaluate(curve.u, t)) - track.clearance_squared;
        if (half_chord_squared <= 0) return;
        const double half_chord = std::sqrt(half_chord_squared) / track.speed;
        report(nearest - half_chord, t);
        report(nearest + half_chord, t);
    };
    // An end at the ray's height, from which the profile runs upwards, is a hit too: the heights only touch.
    const Bernstein<N> rise = curve.v - Point_At(ray, nearest).y;
    For_Each_Crossing(rise, at_height);
    For_Each_Touching_End(rise, at_height);
}

bool All_Lathe_Intersections(const Lathe& lathe, const Ray& world_ray, Istack& stack) {
    const Ray ray = Inverse_Transform_Ray(world_ray, lathe.transform);
    const Ground_Track track = ground_track(ray);
    Hit_Search search = {lathe, world_ray, stack, MIN_DEPTH};
    bool met_ring = false;
    if (track.clearance_squared <= Square(lathe.own_bbox.upper.x)) {
        Walk_BBox_Tree(lathe.profile->rings, ray, search.limit, [&](int index) {
            met_ring = true;
            const auto report = [&](double depth, double t) {
                search.offer(depth, {.kind_int1 = index, .kind_real1 = t});
            };
            std::visit([&](const auto& curve) { intersect_segment(curve, ray, track, report); },
                       lathe.profile->spline.segments[index]);
            return search.limit;
        });
    }
    Count_Test(Test_Stat::Lathe_Bound_Tests, met_ring);
    return Count_Test(Test_Stat::Lathe_Tests, search.found);
}

bool Inside_Lathe(const Vector& point, const Lathe& lathe) {
    const Vector p = Inverse_Transform_Point(point, lathe.transform);
    return Encloses(lathe.profile->spline, {std::sqrt(Square(p.x) + Square(p.z)), p.y}) != Is_Inverted(lathe);
}

// Points away from the axis where the profile rises.
Vector Lathe_Normal(const Lathe& lathe, const Istack_Entry& hit) {
    const Vector p = Inverse_Transform_Point(hit.hit_point, lathe.transform);
    const double radius = std::sqrt(Square(p.x) + Square(p.z));
    if (Square(radius) <= EPSILON) return World_Normal({0, 1, 0}, lathe);
    const UV_Vector tangent =
        Tangent(lathe.profile->spline.segments[hit.detail.kind_int1], hit.detail.kind_real1);
    return World_Normal({p.x * tangent.v, -radius * tangent.u, p.z * tangent.v}, lathe);
}

constexpr Shape_Methods<Lathe> LATHE_SLOTS = {
    .all_intersections = All_Lathe_Intersections,
    .inside = Inside_Lathe,
    .normal = Lathe_Normal,
    .transform = Transform_Placed_Shape<Lathe>,
};
constexpr Object_Methods Lathe_Methods = Adapt_Methods<LATHE_SLOTS>();

BBox turned_about_axis(const BBox& extent) {
    const double radius = std::max(-extent.lower.x, extent.upper.x);
    return {{-radius, extent.lower.y, -radius}, {radius, extent.upper.y, radius}};
}

}  // namespace

Object Create_Lathe(Array<Spline_Segment> profile) {
    Spline spline = Make_Spline(std::move(profile));
    BBox_Tree rings = Build_Swept_Tree(spline, turned_about_axis);

    Owned<Lathe> lathe = Create_Object<Lathe>(Lathe_Methods, {KIND_TAKES_STURM});
    Set_Own_BBox(*lathe, turned_about_axis(spline.extent));
    lathe->profile = Make_Shared<Lathe_Profile>(Lathe_Profile{std::move(spline), std::move(rings)});
    return lathe;
}
