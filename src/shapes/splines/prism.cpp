// The side of a prism is made of straight rules, one through each point of the outline. The rules that a ray
// meets belong to points on one line in the outline's plane.
#include "shapes/splines/prism.h"

#include "shapes/hit_search.h"
#include "shapes/placed_shape.h"

namespace {

constexpr double MIN_DEPTH = 1e-4;

// The sides overlap the caps by this share of the height, so that no ray slips through the rim.
constexpr double RIM_OVERLAP = 1e-10;

// A ray through the apex of a conic sweep meets all rules at once; it is moved aside by this much.
constexpr Vector BESIDE_APEX = {1e-9, 0, 0.618e-9};

// Stands in a hit for the number of a segment.
constexpr int CAP = -1;

struct Prism_Spline {
    static constexpr auto DESCRIPTION = "spline segments of prism";

    Spline outline;
    BBox_Tree sides;
};

struct Prism : Placed_Shape {
    static constexpr auto DESCRIPTION = "prism";

    Sweep_Kind sweep = Sweep_Kind::Linear;
    double bottom = 0;
    double top = 0;
    Shared<const Prism_Spline> spline;
};

bool is_conic(const Prism& prism) { return prism.sweep == Sweep_Kind::Conic; }

double outline_scale(const Prism& prism, double height) { return is_conic(prism) ? height : 1; }

bool within_outline(const Prism& prism, const Vector& p) {
    const double scale = outline_scale(prism, p.y);
    return std::abs(scale) > EPSILON && Encloses(prism.spline->outline, {p.x / scale, p.z / scale});
}

// Its depths are heights.
Ray rule_through(const Prism& prism, const UV_Vector& point) {
    if (is_conic(prism)) return {{}, {point.u, 1, point.v}};
    return {{point.u, 0, point.v}, {0, 1, 0}};
}

// A ray in the prism's space that starts where it is nearest to the origin, `skipped` along its way.
struct Near_Ray : Ray {
    double skipped;
};

Near_Ray move_near(const Prism& prism, const Ray& ray) {
    const double skipped = -Dot(ray.origin, ray.direction) / Length_Squared(ray.direction);
    Vector origin = Point_At(ray, skipped);
    if (is_conic(prism) && Length_Squared(origin) < Square(EPSILON)) origin += BESIDE_APEX;
    return {{origin, ray.direction}, skipped};
}

// (x, 1, z) is perpendicular to the result for the points (x, z) whose rules the ray's line meets.
Vector line_of_crossings(const Prism& prism, const Ray& ray) {
    const Vector moment = Cross(ray.origin, ray.direction);
    return is_conic(prism) ? moment : Vector{ray.direction.z, moment.y, -ray.direction.x};
}

template <int N>
void intersect_side(const Prism& prism, const Plane_Curve<N>& curve, int index, const Near_Ray& ray,
                    Hit_Search& search) {
    const Vector line = line_of_crossings(prism, ray);
    For_Each_Crossing(curve.u * line.x + curve.v * line.z + line.y, [&](double t) {
        const Ray rule = rule_through(prism, curve.at(t));
        const Vector across = Cross(ray.direction, rule.direction);
        const double depth =
            Dot(Cross(rule.origin - ray.origin, rule.direction), across) / Length_Squared(across);
        const double height = Point_At(ray, depth).y;
        const double overlap = RIM_OVERLAP * (prism.top - prism.bottom);
        if (height >= prism.bottom - overlap && height <= prism.top + overlap) {
            search.offer(ray.skipped + depth, {.kind_int1 = index, .kind_real1 = t});
        }
    });
}

void intersect_cap(const Prism& prism, double height, const Near_Ray& ray, Hit_Search& search) {
    const double depth = (height - ray.origin.y) / ray.direction.y;
    const Vector p = Point_At(ray, depth);
    if (search.wants(ray.skipped + depth) && within_outline(prism, {p.x, height, p.z})) {
        search.offer(ray.skipped + depth, {.kind_int1 = CAP});
    }
}

bool All_Prism_Intersections(const Prism& prism, const Ray& world_ray, Istack& stack) {
    if (prism.flags.has(OBJ_DEGENERATE)) return false;
    const Ray ray = Inverse_Transform_Ray(world_ray, prism.transform);
    const Near_Ray near = move_near(prism, ray);
    Hit_Search search = {prism, world_ray, stack, MIN_DEPTH};
    if (prism.flags.has(OBJ_CLOSED) && ray.direction.y != 0) {
        intersect_cap(prism, prism.top, near, search);
        intersect_cap(prism, prism.bottom, near, search);
    }
    const auto test_side = [&](int index) {
        std::visit([&](const auto& curve) { intersect_side(prism, curve, index, near, search); },
                   prism.spline->outline.segments[index]);
        return search.limit;
    };
    Walk_BBox_Tree(prism.spline->sides, ray, search.limit, test_side, Test_Stat::Prism_Bound_Tests);
    return Count_Test(Test_Stat::Prism_Tests, search.found);
}

bool Inside_Prism(const Vector& point, const Prism& prism) {
    const Vector p = Inverse_Transform_Point(point, prism.transform);
    return (p.y >= prism.bottom && p.y < prism.top && within_outline(prism, p)) != Is_Inverted(prism);
}

Vector Prism_Normal(const Prism& prism, const Istack_Entry& hit) {
    if (hit.detail.kind_int1 == CAP) return World_Normal({0, 1, 0}, prism);
    const Spline_Segment& segment = prism.spline->outline.segments[hit.detail.kind_int1];
    const double t = hit.detail.kind_real1;
    const Ray rule = rule_through(prism, std::visit([t](const auto& curve) { return curve.at(t); }, segment));
    const UV_Vector tangent = Tangent(segment, t);
    return World_Normal(Cross(rule.direction, {tangent.u, 0, tangent.v}), prism);
}

constexpr Shape_Methods<Prism> PRISM_SLOTS = {
    .all_intersections = All_Prism_Intersections,
    .inside = Inside_Prism,
    .normal = Prism_Normal,
    .transform = Transform_Placed_Shape<Prism>,
};
constexpr Object_Methods Prism_Methods = Adapt_Methods<PRISM_SLOTS>();

BBox swept_box(const Prism& prism, const BBox& extent) {
    BBox box = EMPTY_BBOX;
    for (const Vector& corner : {extent.lower, extent.upper}) {
        const Ray rule = rule_through(prism, {corner.x, corner.y});
        box = Enclose(Enclose(box, Point_At(rule, prism.bottom)), Point_At(rule, prism.top));
    }
    return box;
}

}  // namespace

Object Create_Prism(Array<Spline_Segment> outline, Sweep_Kind sweep, double bottom, double top) {
    Owned<Prism> prism = Create_Object<Prism>(Prism_Methods, {KIND_TAKES_STURM}, {OBJ_CLOSED});
    prism->sweep = sweep;
    prism->bottom = std::min(bottom, top);
    prism->top = std::max(bottom, top);

    Spline spline = Make_Spline(std::move(outline));
    BBox_Tree sides = Build_Swept_Tree(spline, [&](const BBox& extent) { return swept_box(*prism, extent); });
    Set_Own_BBox(*prism, swept_box(*prism, spline.extent));
    prism->spline = Make_Shared<Prism_Spline>(Prism_Spline{std::move(spline), std::move(sides)});
    return prism;
}
