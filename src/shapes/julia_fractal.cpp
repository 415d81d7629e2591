// A ray marches through the sphere beyond which every point escapes, and bisects each step that takes it into
// or out of the set.
#include "shapes/julia_fractal.h"

#include "objects/basic/sphere.h"
#include "shapes/hit_search.h"
#include "shapes/placed_shape.h"

namespace {

// How closely the surface is found, in the fractal's own space.
constexpr double TOLERANCE = 1e-7;

// A hit lies just inside the set, so a ray that leaves it meets the surface again within this distance.
constexpr double MIN_DEPTH = 1e-4;

constexpr double MAX_QUATERNION_RADIUS = 2;
constexpr double HYPERCOMPLEX_RADIUS = 4;

// A march starts at most this far before the ray's nearest approach to the origin.
constexpr double MARCH_LEAD = 2 * HYPERCOMPLEX_RADIUS;

struct Julia_Fractal : Placed_Shape {
    static constexpr auto DESCRIPTION = "Fractal Set";

    Julia_Set set;
    const Julia_Routines* routines = nullptr;
    double reach = 0;  // no point of the set is farther from the origin
};

// A ray in the fractal's space, with a direction of length 1 and an origin that is near the fractal.
struct March {
    const Julia_Fractal& fractal;
    Ray ray;
    double skipped;  // from the true origin
    double stretch;

    Julia_Probe probe(double depth) const {
        return fractal.routines->probe(fractal.set, Point_At(ray, depth), ray.direction);
    }
    double world_depth(double depth) const { return (skipped + depth) / stretch; }
};

March start_march(const Julia_Fractal& fractal, const Ray& world_ray) {
    const auto [ray, stretch] = Make_Local_Ray(world_ray, fractal.transform);
    const double skipped = std::max(0.0, -Dot(ray.origin, ray.direction) - MARCH_LEAD);
    return {fractal, {Point_At(ray, skipped), ray.direction}, skipped, stretch};
}

// Narrows the step from `depth` down to its crossing, and gives a depth just inside the set.
double bisect(const March& march, double depth, double step, bool starts_inside) {
    const Julia_Fractal& fractal = march.fractal;
    while (step > TOLERANCE) {
        step /= 2;
        if (fractal.routines->contains(fractal.set, Point_At(march.ray, depth + step)) == starts_inside) {
            depth += step;
        }
    }
    return starts_inside ? depth : depth + step;
}

void march_through(const March& march, const Depth_Range& sphere, Hit_Search& search) {
    double depth = std::max(sphere.entry, TOLERANCE);
    // From outside, the first step only enters the sphere, which may itself be where the set begins.
    Julia_Probe here = sphere.entry > TOLERANCE ? Julia_Probe{false, 2 * TOLERANCE} : march.probe(depth);
    if (here.inside) {
        // The ray may only be leaving the surface.
        depth += 2 * TOLERANCE;
        here = march.probe(depth);
    }
    const double end = sphere.exit + TOLERANCE;
    while (depth < end && march.world_depth(depth) < search.limit) {
        const bool last = depth + here.step >= end;
        if (last && !here.inside) return;
        const double next_depth = last ? end : depth + here.step;
        if (!(next_depth > depth)) return;  // an origin far out has left the depth no digits for the step
        const Julia_Probe next = march.probe(next_depth);
        if (next.inside != here.inside) {
            const double crossing = bisect(march, depth, next_depth - depth, here.inside);
            const Vector point = Point_At(march.ray, crossing);
            // Where the iterates have died away, the point itself is the best guess at a normal.
            const Vector normal = march.fractal.routines->normal(march.fractal.set, point);
            const bool usable = std::isnormal(Length_Squared(normal));
            search.offer(march.world_depth(crossing), {World_Normal(usable ? normal : point, march.fractal)});
        }
        depth = next_depth;
        here = next;
    }
}

bool All_Julia_Fractal_Intersections(const Julia_Fractal& fractal, const Ray& ray, Istack& stack) {
    const March march = start_march(fractal, ray);
    Hit_Search search = {fractal, ray, stack, MIN_DEPTH / march.stretch};
    // The steps are counted from the escape sphere, but need not go on behind the set. An origin so distant
    // that it has no digits left for the fractal would make them stand still.
    if (const auto near_set = Intersect_Sphere(march.ray, {}, Square(fractal.reach))) {
        const auto sphere = Intersect_Sphere(march.ray, {}, fractal.set.exit_value);
        if (sphere && near_set->exit < MAX_DEPTH) {
            march_through(march, {sphere->entry, near_set->exit}, search);
        }
    }
    return Count_Test(Test_Stat::Fractal_Tests, search.found);
}

bool Inside_Julia_Fractal(const Vector& point, const Julia_Fractal& fractal) {
    const Vector p = Inverse_Transform_Point(point, fractal.transform);
    return fractal.routines->contains(fractal.set, p) != Is_Inverted(fractal);
}

constexpr Shape_Methods<Julia_Fractal> JULIA_FRACTAL_SLOTS = {
    .all_intersections = All_Julia_Fractal_Intersections,
    .inside = Inside_Julia_Fractal,
    .transform = Transform_Placed_Shape<Julia_Fractal>,
};
constexpr Object_Methods Julia_Fractal_Methods = Adapt_Methods<JULIA_FRACTAL_SLOTS>();

double escape_radius(const Julia_Set& set) {
    if (set.algebra == Algebra::Hypercomplex) return HYPERCOMPLEX_RADIUS;
    return std::min(MAX_QUATERNION_RADIUS, std::sqrt(Dot(set.parameter, set.parameter)) + 1 + TOLERANCE);
}

// A square or a cube at least squares a length above 1, so each iteration narrows down where a point that
// does not escape can have started.
double set_reach(const Julia_Set& set, double radius) {
    if (set.function != Julia_Function::Sqr && set.function != Julia_Function::Cube) return radius;
    const double shift = std::sqrt(Dot(set.parameter, set.parameter));
    for (int i = 1; i < set.iteration_count; ++i) {
        const double narrower = std::sqrt(radius + shift) + TOLERANCE;
        if (narrower >= radius) break;  // and so would every later iteration leave it
        radius = narrower;
    }
    return radius;
}

}  // namespace

// Within the escape sphere, a march never goes farther than its lead and the sphere's radius. Up to there
// doubles lie no farther apart than at that depth, and a step of over half their spacing moves a depth on.
constexpr double FARTHEST_MARCH_DEPTH = MARCH_LEAD + HYPERCOMPLEX_RADIUS + TOLERANCE;
const double SMALLEST_JULIA_STEP =
    std::ldexp(std::numeric_limits<double>::epsilon(), std::ilogb(FARTHEST_MARCH_DEPTH)) / 2;

Object Create_Julia_Fractal(const Julia_Set& set) {
    Owned<Julia_Fractal> fractal = Create_Object<Julia_Fractal>(Julia_Fractal_Methods);
    const double radius = escape_radius(set);
    fractal->routines = &Choose_Julia_Routines(set);
    fractal->set = set;
    fractal->set.exit_value = Square(radius);
    fractal->set.iteration_count = std::max(set.iteration_count, 1);
    fractal->reach = set_reach(fractal->set, radius);
    Set_Own_BBox(*fractal, BBox_Around({}, fractal->reach));
    return fractal;
}
