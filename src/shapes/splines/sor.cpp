// Between two points the squared radius is a cubic in the height, and so a cubic along any ray.
#include "shapes/splines/sor.h"

#include "core/messages.h"
#include "maths/bernstein.h"
#include "objects/bbox_tree.h"
#include "shapes/hit_search.h"
#include "shapes/placed_shape.h"

namespace {

constexpr double MIN_DEPTH = 1e-4;

// A segment is searched within this multiple of its largest radius, so that its surface is well inside.
constexpr double SEARCH_WIDTH = 1.25;

// Within 0.01 of the axis a side is taken for a tip, whose normal runs along the axis, and a cap is too small
// to be met: so near, the slope of the squared radius says little about the surface.
constexpr double TIP_RADIUS_SQUARED = 1e-4;

// These stand in a hit for the number of a segment.
constexpr int BASE_CAP = -1;
constexpr int TOP_CAP = -2;

struct Sor_Segment {
    double bottom;
    double top;
    Bernstein<3> radius_squared;  // from the bottom to the top
    double max_radius;

    double share_of_height(double y) const { return (y - bottom) / (top - bottom); }
};

struct Sor_Spline {
    static constexpr auto DESCRIPTION = "spline segments of surface of revoluion";

    Array<Sor_Segment> segments;  // from the bottom up
    BBox_Tree rings;
};

struct Sor : Placed_Shape {
    static constexpr auto DESCRIPTION = "surface of revolution";

    Shared<const Sor_Spline> spline;
};

double ground_dot(const Vector& a, const Vector& b) { return a.x * b.x + a.z * b.z; }

// A place on a ray, and the share of a segment's height that it lies at.
struct Station {
    double depth;
    double share;
};

// The stretch of the ray's line that lies near a segment. An end at a joint is the same for both neighbours,
// and a level ray at either end of the segment's heights may meet it.
std::optional<std::pair<Station, Station>> stretch_near(const Sor_Segment& segment, const Ray& ray) {
    const auto station_at = [&](double depth) {
        return Station{depth, segment.share_of_height(Point_At(ray, depth).y)};
    };
    Station entry = {-MAX_DEPTH, 0};
    Station exit = {MAX_DEPTH, 0};
    if (ray.direction.y != 0) {
        entry = {(segment.bottom - ray.origin.y) / ray.direction.y, 0};
        exit = {(segment.top - ray.origin.y) / ray.direction.y, 1};
        if (ray.direction.y < 0) std::swap(entry, exit);
    } else if (ray.origin.y < segment.bottom || ray.origin.y > segment.top) {
        return {};
    }
    if (const double speed_squared = ground_dot(ray.direction, ray.direction); speed_squared > 0) {
        const double nearest = -ground_dot(ray.origin, ray.direction) / speed_squared;
        const double reach = SEARCH_WIDTH * segment.max_radius / std::sqrt(speed_squared);
        if (nearest - reach > entry.depth) entry = station_at(nearest - reach);
        if (nearest + reach < exit.depth) exit = station_at(nearest + reach);
    }
    if (!(entry.depth < exit.depth)) return {};
    return std::pair{entry, exit};
}

void intersect_segment(const Sor_Segment& segment, int index, const Ray& ray, Hit_Search& search) {
    const auto stretch = stretch_near(segment, ray);
    if (!stretch) return;
    const Station& entry = stretch->first;
    const Station& exit = stretch->second;
    const Vector from = Point_At(ray, entry.depth);
    const Vector to = Point_At(ray, exit.depth);
    const Bernstein<2> from_axis_squared = {ground_dot(from, from), ground_dot(from, to), ground_dot(to, to)};
    For_Each_Crossing(
        Elevate(from_axis_squared) - Restrict(segment.radius_squared, entry.share, exit.share),
        [&](double t) { search.offer(Between(entry.depth, exit.depth, t), {.kind_int1 = index}); });
}

// The rim belongs to the cap.
void intersect_cap(double height, double radius_squared, int cap, const Ray& ray, Hit_Search& search) {
    if (radius_squared <= TIP_RADIUS_SQUARED) return;
    const double depth = (height - ray.origin.y) / ray.direction.y;
    const Vector p = Point_At(ray, depth);
    if (ground_dot(p, p) <= radius_squared) search.offer(depth, {.kind_int1 = cap});
}

bool All_Sor_Intersections(const Sor& sor, const Ray& world_ray, Istack& stack) {
    const Ray ray = Inverse_Transform_Ray(world_ray, sor.transform);
    const Array<Sor_Segment>& segments = sor.spline->segments;
    Hit_Search search = {sor, world_ray, stack, MIN_DEPTH};
    if (sor.flags.has(OBJ_CLOSED) && ray.direction.y != 0) {
        intersect_cap(segments.front().bottom, segments.front().radius_squared[0], BASE_CAP, ray, search);
        intersect_cap(segments.back().top, segments.back().radius_squared[3], TOP_CAP, ray, search);
    }
    bool met_ring = search.found;
    Walk_BBox_Tree(sor.spline->rings, ray, search.limit, [&](int index) {
        met_ring = true;
        intersect_segment(segments[index], index, ray, search);
        return search.limit;
    });
    Count_Test(Test_Stat::Sor_Bound_Tests, met_ring);
    return Count_Test(Test_Stat::Sor_Tests, search.found);
}

bool Inside_Sor(const Vector& point, const Sor& sor) {
    const Vector p = Inverse_Transform_Point(point, sor.transform);
    if (!Contains(sor.own_bbox, p)) return Is_Inverted(sor);
    const Array<Sor_Segment>& segments = sor.spline->segments;
    const Sor_Segment& segment = *std::partition_point(
        segments.begin(), segments.end() - 1, [&](const Sor_Segment& lower) { return lower.top < p.y; });
    return (ground_dot(p, p) <= Evaluate(segment.radius_squared, segment.share_of_height(p.y))) !=
           Is_Inverted(sor);
}

Vector Sor_Normal(const Sor& sor, const Istack_Entry& hit) {
    if (hit.detail.kind_int1 == BASE_CAP) return World_Normal({0, -1, 0}, sor);
    if (hit.detail.kind_int1 == TOP_CAP) return World_Normal({0, 1, 0}, sor);
    const Vector p = Inverse_Transform_Point(hit.hit_point, sor.transform);
    if (ground_dot(p, p) <= TIP_RADIUS_SQUARED) return World_Normal({0, 1, 0}, sor);
    const Sor_Segment& segment = sor.spline->segments[hit.detail.kind_int1];
    const double slope = Evaluate_With_Slope(segment.radius_squared, segment.share_of_height(p.y)).slope;
    return World_Normal({p.x, -slope / (segment.top - segment.bottom) / 2, p.z}, sor);
}

constexpr Shape_Methods<Sor> SOR_SLOTS = {
    .all_intersections = All_Sor_Intersections,
    .inside = Inside_Sor,
    .normal = Sor_Normal,
    .transform = Transform_Placed_Shape<Sor>,
};
constexpr Object_Methods Sor_Methods = Adapt_Methods<SOR_SLOTS>();

// How fast the squared radius grows with the height at a point, where the curve runs parallel to the line
// between the two neighbours.
double growth_at(const UV_Vector& before, const UV_Vector& point, const UV_Vector& after) {
    const UV_Vector chord = after - before;
    if (std::abs(chord.v) < EPSILON) Fatal_Error("Incorrect point in surface of revolution.\n");
    return 2 * point.u * chord.u / chord.v;
}

// Runs from the second point to the third.
Sor_Segment make_segment(std::span<const UV_Vector> p) {
    const double third = (p[2].v - p[1].v) / 3;
    const double start = Square(p[1].u);
    const double end = Square(p[2].u);
    const Bernstein<3> radius_squared = {start, start + third * growth_at(p[0], p[1], p[2]),
                                         end - third * growth_at(p[1], p[2], p[3]), end};
    return {p[1].v, p[2].v, radius_squared, std::sqrt(Range_Of(radius_squared).highest)};
}

}  // namespace

Object Create_Sor(std::span<const UV_Vector> points) {
    Sor_Spline spline;
    Array<BBox> rings;
    BBox box = EMPTY_BBOX;
    for (; points.size() > 3; points = points.subspan(1)) {
        const Sor_Segment& segment = spline.segments.emplace_back(make_segment(points));
        const double radius = segment.max_radius;
        rings.push_back({{-radius, segment.bottom, -radius}, {radius, segment.top, radius}});
        box = Enclose(box, rings.back());
    }
    spline.rings = Build_BBox_Tree(rings);

    Owned<Sor> sor = Create_Object<Sor>(Sor_Methods, {KIND_TAKES_STURM}, {OBJ_CLOSED});
    sor->spline = Make_Shared<Sor_Spline>(std::move(spline));
    Set_Own_BBox(*sor, box);
    return sor;
}
