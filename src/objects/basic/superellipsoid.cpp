// The surface (|x|^p0 + |y|^p0)^p1 + |z|^p2 = 1. Its planes of symmetry cut a ray into pieces on which that
// function turns at most once, so each piece is searched on its own.
#include "objects/basic/superellipsoid.h"

#include <algorithm>

#include "core/small_list.h"
#include "maths/regula_falsi.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-4;

// A little larger than the solid, so that a ray enters and leaves it outside.
constexpr BBox CUBE = BBox_Around({}, 1.0001);

constexpr std::array<Vector, 9> SYMMETRY_PLANES = {
    {{1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, -1}, {0, 1, 1}, {0, 1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The slope at the end of a piece is taken over this share of its length.
constexpr double SLOPE_STEP = 1e-6;

// Narrows the search for a turning point to a millionth of its piece.
constexpr int GOLDEN_SECTIONS = 29;

// Whole exponents up to this are quicker by multiplication.
constexpr int MAX_WHOLE_POWER = 256;

struct Superellipsoid : Object_Header {
    static constexpr auto DESCRIPTION = "superellipsoid";

    Vector power;  // p0, p1 and p2
    Transform_Pair transform;
};

using Cut_List = Small_List<double, SYMMETRY_PLANES.size() + 2>;

double sq_power(double x, double exponent) {
    int whole = To_Int(exponent);
    if (whole != exponent || whole < 0 || whole > MAX_WHOLE_POWER) return std::pow(x, exponent);
    double result = 1;
    for (; whole != 0; whole /= 2, x *= x) {
        if (whole % 2 != 0) result *= x;
    }
    return result;
}

// Negative inside.
double sq_value(const Vector& point, const Superellipsoid& shape) {
    const auto [p0, p1, p2] = shape.power;
    const Vector p = Abs(point);
    const auto [smaller, larger] = std::minmax(p.x, p.y);
    // Where p1 would bring an underflowing power back up, the larger coordinate is taken out of the sum.
    const double section = p1 < 1 && larger > 0
                               ? sq_power(larger, p2) * sq_power(1 + sq_power(smaller / larger, p0), p1)
                               : sq_power(sq_power(p.x, p0) + sq_power(p.y, p0), p1);
    return section + sq_power(p.z, p2) - 1;
}

// Where the ray enters and leaves the cube; nothing when it misses.
Cut_List clip_to_cube(const Ray& ray) {
    const Vector to_lower = (CUBE.lower - ray.origin) / ray.direction;
    const Vector to_upper = (CUBE.upper - ray.origin) / ray.direction;
    const double entry = std::max(MIN_DEPTH, Max_Component(Min(to_lower, to_upper)));
    const double exit = -Max_Component(-Max(to_lower, to_upper));
    return entry < exit ? Cut_List{entry, exit} : Cut_List{};
}

// Keeps the list in order.
void cut_at_planes(const Ray& ray, Cut_List& cuts) {
    const double entry = cuts[0];
    const double exit = cuts[1];
    for (const Vector& normal : SYMMETRY_PLANES) {
        const double depth = -Dot(normal, ray.origin) / Dot(normal, ray.direction);
        if (!(depth > entry && depth < exit)) continue;
        cuts.push_back(depth);
        for (double* place = cuts.end() - 1; place[-1] > depth; --place) std::swap(place[-1], *place);
    }
}

// A point between two on the same side of the surface that lies on its other side, if there is one. It is
// looked for by golden sections around the turning point.
template <typename Function>
std::optional<Function_Sample> find_dip(const Function& value_at, const Function_Sample& from,
                                        const Function_Sample& to) {
    const auto sample = [&](double x) { return Function_Sample{x, value_at(x)}; };
    const auto is_deeper = [&](const Function_Sample& a, const Function_Sample& b) {
        return from.value < 0 ? a.value > b.value : a.value < b.value;
    };
    const Function_Sample& nearer = is_deeper(from, to) ? from : to;
    double end = is_deeper(from, to) ? to.x : from.x;
    double other_end = nearer.x;
    if (!is_deeper(sample(std::lerp(nearer.x, end, SLOPE_STEP)), nearer)) return {};

    constexpr double GOLDEN_SHARE = 2 - std::numbers::phi;
    Function_Sample best = sample(std::lerp(other_end, end, GOLDEN_SHARE));
    for (int step = 0; step < GOLDEN_SECTIONS && !Signs_Differ(best, from); ++step) {
        const Function_Sample trial = sample(std::lerp(best.x, end, GOLDEN_SHARE));
        if (is_deeper(trial, best)) other_end = std::exchange(best, trial).x;
        else end = std::exchange(other_end, trial.x);
    }
    return Signs_Differ(best, from) ? std::optional(best) : std::nullopt;
}

bool intersect_superellipsoid(const Ray& ray, const Superellipsoid& shape, Istack& stack) {
    const Local_Ray local = Make_Local_Ray(ray, shape.transform);
    Cut_List cuts = clip_to_cube(local.ray);
    if (cuts.empty()) return false;
    cut_at_planes(local.ray, cuts);

    const auto value_at = [&](double depth) { return sq_value(Point_At(local.ray, depth), shape); };
    bool found = false;
    const auto is_done = [&] { return found && !shape.type_bits.has(KIND_CSG_CHILD); };
    const auto push_root = [&](const Function_Sample& before, const Function_Sample& after) {
        const double depth = Regula_Falsi(value_at, before, after) / local.stretch;
        if (depth > MIN_DEPTH && depth < MAX_DEPTH) found |= Push_Hit(stack, shape, ray, depth);
    };

    Function_Sample from = {cuts[0], value_at(cuts[0])};
    for (std::size_t i = 1; i < cuts.size() && !is_done(); ++i) {
        const Function_Sample to = {cuts[i], value_at(cuts[i])};
        if (Signs_Differ(from, to)) {
            push_root(from, to);
        } else if (const auto dip = find_dip(value_at, from, to)) {
            push_root(from, *dip);
            if (!is_done()) push_root(*dip, to);
        }
        from = to;
    }
    return found;
}

bool All_Superellipsoid_Intersections(const Superellipsoid& shape, const Ray& ray, Istack& stack) {
    return Count_Test(Test_Stat::Superellipsoid_Tests, intersect_superellipsoid(ray, shape, stack));
}

bool Inside_Superellipsoid(const Vector& point, const Superellipsoid& shape) {
    const Vector p = Inverse_Transform_Point(point, shape.transform);
    return (Contains(CUBE, p) && sq_value(p, shape) < EPSILON) != Is_Inverted(shape);
}

// The slope of |x|^exponent, but for the factor `exponent`. On the ridge of a pinched shape, where the two
// sides have opposite infinite slopes, it is 0.
double power_slope(double x, double exponent) {
    if (x == 0 && exponent < 1) return 0;
    return (x < 0 ? -1 : 1) * sq_power(std::abs(x), exponent - 1);
}

Vector Superellipsoid_Normal(const Superellipsoid& shape, const Istack_Entry& hit) {
    const auto [p0, p1, p2] = shape.power;
    const Vector p = Inverse_Transform_Point(hit.hit_point, shape.transform);
    Vector normal = {0, 0, power_slope(p.z, p2)};
    if (const double larger = std::max(std::abs(p.x), std::abs(p.y)); larger > 0) {
        const Vector q = p / larger;
        const double sum = sq_power(std::abs(q.x), p0) + sq_power(std::abs(q.y), p0);
        const double radius = larger * sq_power(sum, 1 / p0);
        normal += Vector{power_slope(p.x / radius, p0), power_slope(p.y / radius, p0), 0} *
                  sq_power(radius, p2 - 1);
    }
    return Safe_Normalise(Transform_Normal(normal, shape.transform));
}

void Transform_Superellipsoid(Superellipsoid& shape, const Transform_Pair& transform) {
    shape.transform = Combine_Transforms(shape.transform, transform);
    shape.bbox = Recompute_Object_BBox(CUBE, shape.transform);
}

constexpr Shape_Methods<Superellipsoid> SUPERELLIPSOID_SLOTS = {
    .all_intersections = All_Superellipsoid_Intersections,
    .inside = Inside_Superellipsoid,
    .normal = Superellipsoid_Normal,
    .transform = Transform_Superellipsoid,
};
constexpr Object_Methods Superellipsoid_Methods = Adapt_Methods<SUPERELLIPSOID_SLOTS>();

}  // namespace

Object Create_Superellipsoid(double east_west, double north_south) {
    Owned<Superellipsoid> shape = Create_Object<Superellipsoid>(Superellipsoid_Methods);
    shape->power = {2 / east_west, east_west / north_south, 2 / north_south};
    shape->bbox = CUBE;
    return shape;
}
