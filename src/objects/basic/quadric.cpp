// A quadric has no transform: moving it changes its coefficients. Its box comes from asking, axis by axis,
// how far the polynomial can stay negative while the other two coordinates keep within their limits.
#include "objects/basic/quadric.h"

#include "core/small_list.h"
#include "maths/polynomial.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-3;

// Bounds on the polynomial are widened by this share of their terms, to cover rounding.
constexpr double ROUNDING = 1e-12;

// What one axis gains narrows the others in the next round.
constexpr int NARROWING_ROUNDS = 3;

// Where the determinant is a smaller share of its terms, the quadric may as well be an endless cylinder.
constexpr double MIN_DETERMINANT = 1e-6;

struct Quadric : Object_Header {
    static constexpr auto DESCRIPTION = "quadric";

    Quadric_Terms terms;
};

Quadric_Terms operator-(const Quadric_Terms& q) {
    return {-q.square_terms, -q.mixed_terms, -q.linear_terms, -q.constant};
}

// The symmetric matrix of the second-order terms, applied to a vector.
Vector times_form(const Vector& v, const Quadric_Terms& q) {
    const auto [xy, xz, yz] = q.mixed_terms / 2;
    return q.square_terms * v + Vector{xy * v.y + xz * v.z, xy * v.x + yz * v.z, xz * v.x + yz * v.y};
}

double value_at(const Quadric_Terms& q, const Vector& p) {
    return Dot(p, times_form(p, q) + q.linear_terms) + q.constant;
}

Vector gradient_at(const Quadric_Terms& q, const Vector& p) { return 2 * times_form(p, q) + q.linear_terms; }

// square x^2 + linear x, for x from `lower` to `upper`.
struct Axis_Part {
    double square;
    double linear;
    double lower;
    double upper;

    double at(double x) const { return (square * x + linear) * x; }
};

// The least value of the part, erring on the low side.
double least_value(const Axis_Part& part) {
    double least = std::min(part.at(part.lower), part.at(part.upper));
    if (part.square > 0) {
        least = part.at(std::clamp(-part.linear / (2 * part.square), part.lower, part.upper));
    }
    return least - ROUNDING * std::abs(least);
}

// From `lower` to `upper`; empty where they cross.
struct Span {
    double lower;
    double upper;
};

using Spans = Small_List<Span, 2>;

constexpr double ENDLESS = std::numeric_limits<double>::infinity();
constexpr Span EVERYWHERE = {-ENDLESS, ENDLESS};

// Where square x^2 + linear x is `level` or less: one span, or for a negative square the two beyond the
// roots.
Spans spans_at_most(const Axis_Part& part, double level) {
    if (part.square == 0) {
        if (part.linear == 0) return level >= 0 ? Spans{EVERYWHERE} : Spans{};
        const double root = level / part.linear;
        return {part.linear > 0 ? Span{-ENDLESS, root} : Span{root, ENDLESS}};
    }
    const double discriminant = Square(part.linear / 2) + part.square * level;
    if (discriminant < 0) return part.square > 0 ? Spans{} : Spans{EVERYWHERE};
    auto [one, other] = Quadratic_Roots(part.square, part.linear / 2, -level, discriminant);
    if (std::isnan(other)) other = one;  // a double root at 0
    const auto [low, high] = std::minmax(one, other);
    if (part.square > 0) return {{low, high}};
    return {{-ENDLESS, low}, {high, ENDLESS}};
}

// Moves each end inwards to where the part first falls to `level`; the ends cross if it never does. The
// roots are not compared with the ends, where rounding could put a root that is an end just outside.
Axis_Part narrowed(const Axis_Part& part, double level) {
    Axis_Part rest = part;
    rest.lower = EMPTY_BBOX.lower.x;
    rest.upper = EMPTY_BBOX.upper.x;
    for (const Span& span : spans_at_most(part, level)) {
        const double lower = std::max(span.lower, part.lower);
        const double upper = std::min(span.upper, part.upper);
        if (lower > upper) continue;
        rest.lower = std::min(rest.lower, lower);
        rest.upper = std::max(rest.upper, upper);
    }
    return rest;
}

// The exact box of an ellipsoid's inside, however it is turned; unbounded for every other quadric.
BBox ellipsoid_bbox(const Quadric_Terms& q) {
    const Vector x = times_form({1, 0, 0}, q);
    const Vector y = times_form({0, 1, 0}, q);
    const Vector z = times_form({0, 0, 1}, q);
    const std::array<Vector, 3> cofactors = {Cross(y, z), Cross(z, x), Cross(x, y)};
    const double determinant = Dot(x, cofactors[X]);
    const bool closed =
        x.x > 0 && cofactors[Z].z > 0 && determinant > MIN_DETERMINANT * std::abs(x.x * y.y * z.z);
    if (!closed) return UNBOUNDED_BBOX;

    Vector centre;
    for (const Axis axis : AXES) centre[axis] = -Dot(cofactors[axis], q.linear_terms) / (2 * determinant);
    const double fall = std::max(ROUNDING * std::abs(q.constant) - value_at(q, centre), 0.0);
    Vector reach;
    for (const Axis axis : AXES) reach[axis] = std::sqrt(fall * cofactors[axis][axis] / determinant);
    return {centre - reach, centre + reach};
}

// A box around the points within `limits` at which the polynomial is 0 or less.
BBox inside_bbox(const Quadric_Terms& q, const BBox& limits) {
    BBox box = Overlap(limits, ellipsoid_bbox(q));
    const auto part = [&](int axis) {
        return Axis_Part{q.square_terms[axis], q.linear_terms[axis], box.lower[axis], box.upper[axis]};
    };
    for (int step = 0; step < 3 * NARROWING_ROUNDS && !Is_Empty(box); ++step) {
        const int axis = step % 3;
        const Vector far = Max(Abs(box.lower), Abs(box.upper));
        const double mixed = Dot(Abs(q.mixed_terms), {far.x * far.y, far.x * far.z, far.y * far.z});
        const double others = least_value(part((axis + 1) % 3)) + least_value(part((axis + 2) % 3));
        const double level = mixed - others - q.constant + ROUNDING * (mixed + std::abs(q.constant));
        if (!std::isfinite(level)) break;
        const Axis_Part rest = narrowed(part(axis), level);
        box.lower[axis] = rest.lower;
        box.upper[axis] = rest.upper;
    }
    return box;
}

BBox quadric_solid_bbox(const Quadric& quadric, const BBox& limits) {
    return inside_bbox(quadric.terms, limits);
}

bool All_Quadric_Intersections(const Quadric& quadric, const Ray& ray, Istack& stack) {
    const Quadric_Terms& q = quadric.terms;
    const double a = Dot(ray.direction, times_form(ray.direction, q));
    const double half_b = Dot(ray.direction, gradient_at(q, ray.origin)) / 2;
    const double c = value_at(q, ray.origin);
    const double discriminant = Square(half_b) - a * c;
    if (!Count_Test(Test_Stat::Quadric_Tests, discriminant > 0)) return false;

    bool found = false;
    for (const double depth : Quadratic_Roots(a, half_b, c, discriminant)) {
        if (depth > MIN_DEPTH && depth < MAX_DEPTH) found |= Push_Hit(stack, quadric, ray, depth);
    }
    return found;
}

bool Inside_Quadric(const Vector& point, const Quadric& quadric) {
    return value_at(quadric.terms, point) <= 0;
}

Vector Quadric_Normal(const Quadric& quadric, const Istack_Entry& hit) {
    return Safe_Normalise(gradient_at(quadric.terms, hit.hit_point));
}

// The polynomial is p M p^T for the row p = (x, y, z, 1).
Matrix4 Quadric_To_Matrix(const Quadric_Terms& q) {
    return {{{q.square_terms.x, q.mixed_terms.x, q.mixed_terms.y, q.linear_terms.x},
             {0, q.square_terms.y, q.mixed_terms.z, q.linear_terms.y},
             {0, 0, q.square_terms.z, q.linear_terms.z},
             {0, 0, 0, q.constant}}};
}

Quadric_Terms Matrix_To_Quadric(const Matrix4& m) {
    const auto both = [&](int i, int j) { return m[i][j] + m[j][i]; };
    return {{m[0][0], m[1][1], m[2][2]},
            {both(0, 1), both(0, 2), both(1, 2)},
            {both(0, 3), both(1, 3), both(2, 3)},
            m[3][3]};
}

void Transform_Quadric(Quadric& quadric, const Transform_Pair& transform) {
    const Matrix4 half_moved = Matrix_Multiply(transform.inverse, Quadric_To_Matrix(quadric.terms));
    quadric.terms = Matrix_To_Quadric(Matrix_Multiply(half_moved, Matrix_Transpose(transform.inverse)));
    quadric.bbox = Recompute_Object_BBox(quadric.bbox, transform);
}

void Invert_Quadric(Quadric& quadric) {
    quadric.terms = -quadric.terms;
    quadric.flags.toggle(OBJ_INVERSE);
}

constexpr Shape_Methods<Quadric> QUADRIC_SLOTS = {
    .all_intersections = All_Quadric_Intersections,
    .inside = Inside_Quadric,
    .normal = Quadric_Normal,
    .transform = Transform_Quadric,
    .invert = Invert_Quadric,
    .solid_bbox = quadric_solid_bbox,
};

}  // namespace

const Object_Methods Quadric_Methods = Adapt_Methods<QUADRIC_SLOTS>();

Object Create_Quadric(const Quadric_Terms& terms) {
    Owned<Quadric> quadric = Create_Object<Quadric>(Quadric_Methods);
    quadric->terms = terms;
    Compute_Quadric_BBox(*quadric);
    return quadric;
}

// The surface is what the inside and the outside have in common.
void Compute_Quadric_BBox(Object_Header& object) {
    const Quadric_Terms& terms = Shape_If<Quadric>(object, Quadric_Methods)->terms;
    const BBox box = inside_bbox(-terms, inside_bbox(terms, Clip_List_BBox(object.clipped_by, object.bbox)));
    if (!Is_Empty(box) && Max_Component(Lengths(box)) <= MAX_BBOX_LENGTH) object.bbox = box;
}
