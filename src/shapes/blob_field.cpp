// Along a ray the field is a quartic between any two places where a component starts or stops to count. Each
// such piece is set up over its own length, so neither a far camera nor a tiny component costs any digits.
#include "shapes/blob_field.h"

#include <span>

#include "maths/bernstein.h"
#include "objects/basic/sphere.h"

namespace {

// Turns a ray into a list of intervals, then sweeps over them from near to far. Between
// neighbouring ends of intervals, the fields of the open ones are added up as one quartic, and its
// crossings of the threshold go to the search. The list belongs to the blob's data and is refilled
// for each ray, so one ray must be finished before the next starts on the same data.
constexpr double ENDLESS = std::numeric_limits<double>::infinity();

// Notes where, within `zone`, the ray is nearer to the origin than the component's radius.
void add_interval(Array<Blob_Interval>& intervals, const Blob_Component& component, const Ray& ray,
                  Depth_Range zone) {
    zone = {std::max(zone.entry, 0.0), std::min(zone.exit, MAX_DEPTH)};
    if (!(zone.entry < zone.exit)) return;

    const double speed_squared = Length_Squared(ray.direction);
    const double nearest = speed_squared > 0 ? -Dot(ray.origin, ray.direction) / speed_squared : 0;
    const double room = component.radius_squared - Length_Squared(Point_At(ray, nearest));
    if (!(room > 0)) return;
    // For a ray along a cylinder's axis the body sees a speed of 0. The half chord is then
    // infinite, and the whole zone counts.
    const double half_chord = std::sqrt(room / speed_squared);
    const double entry = std::max(zone.entry, nearest - half_chord);
    const double exit = std::min(zone.exit, nearest + half_chord);
    if (!(entry < exit)) return;

    const Vector offset = Point_At(ray, entry);
    const double scale = -1 / component.radius_squared;
    // The quadratic is in the distance past the entry. From (-5, 1, 0) along x at speed 1, with
    // radius squared 4, the entry is about 3.27; falloff is 0 there, slope 0.87 and bend -0.25,
    // which gives 0.75 halfway through.
    intervals.push_back({entry, exit, component.strength, 1 + scale * Length_Squared(offset),
                         2 * scale * Dot(offset, ray.direction), scale * speed_squared});
}

// The ray is split where it passes the two ends of the body.
void add_cylinder_intervals(Array<Blob_Interval>& intervals, const Blob_Component& component,
                            const Ray& ray) {
    const Vector& p = ray.origin;
    const Vector& d = ray.direction;
    // A ray that keeps its z lies wholly on one side of each end. With length 4 and z at 2, start
    // is -ENDLESS and end is ENDLESS, so only the body gets a zone.
    const auto depth_of = [&](double z) { return d.z != 0 ? (z - p.z) / d.z : p.z < z ? ENDLESS : -ENDLESS; };
    const auto zone = [](double a, double b) { return Depth_Range{std::min(a, b), std::max(a, b)}; };
    const double start = depth_of(0);
    const double end = depth_of(component.length);
    const double onwards = d.z < 0 ? -ENDLESS : ENDLESS;

    add_interval(intervals, component, ray, zone(-onwards, start));
    // Without z, the distance from the origin becomes the distance from the axis, while depths
    // stay those of the full ray.
    add_interval(intervals, component, {{p.x, p.y, 0}, {d.x, d.y, 0}}, zone(start, end));
    add_interval(intervals, component, {{p.x, p.y, p.z - component.length}, d}, zone(end, onwards));
}

void Collect_Blob_Intervals(const Blob_Data& data, bool use_tree, const Ray& blob_ray) {
    Array<Blob_Interval>& intervals = data.intervals;
    intervals.clear();
    const auto collect = [&](std::uint32_t index) {
        const Blob_Component& component = data.components[index];
        Ray ray = component.transform ? Inverse_Transform_Ray(blob_ray, *component.transform) : blob_ray;
        ray.origin -= component.centre;
        const std::size_t before = intervals.size();
        if (component.length > 0) add_cylinder_intervals(intervals, component, ray);
        else add_interval(intervals, component, ray, {-ENDLESS, ENDLESS});
        Count_Test(Test_Stat::Blob_Component_Tests, intervals.size() > before);
        // The limit stays at its full depth, because a far component adds to the field as well and
        // must not be cut off by a near one.
        return MAX_DEPTH;
    };
    if (use_tree) return Walk_BBox_Tree(data.tree, blob_ray, MAX_DEPTH, collect, Test_Stat::Blob_Bound_Tests);
    for (std::uint32_t index = 0; index < data.components.size(); ++index) collect(index);
}

Bernstein<4> field_between(const Blob_Interval& interval, double from, double to) {
    const double a = from - interval.entry;
    const double b = to - interval.entry;
    // Equal arguments give the falloff itself, mixed ones the middle coefficient. For 4t - 4t^2
    // from 0 to 1 the coefficients are 0, 2 and 0, which give 1 at the middle.
    const auto blossom = [&](double s, double t) {
        return interval.falloff + interval.slope * (s + t) / 2 + interval.bend * s * t;
    };
    return Square(Bernstein<2>{blossom(a, a), blossom(a, b), blossom(b, b)}) * interval.strength;
}

}  // namespace

BBox Blob_Component_BBox(const Blob_Component& component) {
    const double radius = std::sqrt(component.radius_squared);
    if (!component.transform) return BBox_Around(component.centre, radius);

    const Matrix4& m = component.transform->matrix;
    Vector reach;
    // A sphere becomes an ellipsoid, and this is its half width along the axis: radius 3 with x
    // scaled by 2 reaches 6 along x.
    for (const Axis axis : AXES) reach[axis] = radius * Length({m[X][axis], m[Y][axis], m[Z][axis]});
    const Vector start = Transform_Point(component.centre, *component.transform);
    const Vector end =
        Transform_Point(component.centre + Vector{0, 0, component.length}, *component.transform);
    return {Min(start, end) - reach, Max(start, end) + reach};
}

void Intersect_Blob_Field(const Blob_Data& data, bool use_tree, const Ray& ray, Hit_Search& search) {
    Collect_Blob_Intervals(data, use_tree, ray);
    Array<Blob_Interval>& intervals = data.intervals;
    std::sort(intervals.begin(), intervals.end(),
              [](const Blob_Interval& a, const Blob_Interval& b) { return a.entry < b.entry; });

    // The intervals before `open` lie behind, and those from `ahead` on have not begun.
    auto open = intervals.begin();
    auto ahead = intervals.begin();
    double from = 0;
    std::optional<double> last_value;
    while (open != intervals.end() && from < search.limit) {
        // Nothing is open, so the gap up to the next entry is skipped; the field is 0 there.
        if (open == ahead) from = ahead->entry;
        while (ahead != intervals.end() && ahead->entry <= from) ++ahead;
        double to = ahead != intervals.end() ? ahead->entry : ENDLESS;
        // Intervals 1 to 5 and 3 to 8 give the pieces 1 to 3, 3 to 5 and 5 to 8.
        for (const Blob_Interval& interval : std::span(open, ahead)) to = std::min(to, interval.exit);

        Bernstein<4> excess = Bernstein<4>{} - data.threshold;
        for (auto interval = open; interval != ahead; ++interval) {
            excess = excess + field_between(*interval, from, to);
            // A finished interval trades places with the first open one, which has already been
            // added, so the sweep neither misses nor repeats any.
            if (interval->exit <= to) std::swap(*interval, *open++);
        }
        // Taken over, so that rounding cannot hide a crossing between two pieces.
        excess[0] = last_value.value_or(excess[0]);
        last_value = excess[4];
        For_Each_Crossing(excess, [&](double t) { search.offer(Between(from, to, t)); });
        from = to;
    }
}
