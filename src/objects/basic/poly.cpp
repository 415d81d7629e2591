// Along a ray, the polynomial of the surface becomes one of the same order in the depth.
#include "objects/basic/poly.h"

#include <algorithm>

#include "maths/polynomial.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this, in the surface's own space, are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-4;

// The inside is where the polynomial stays below this.
constexpr double INSIDE_LEVEL = 1e-4;

// Below this share of the sizes of its terms, a gradient is only their rounding.
constexpr double GRADIENT_ROUNDING = 1e-10;

// Where the gradient vanishes on the surface, it is taken this far back along the ray in the surface's own
// space, and four times as far each time until it is more than rounding.
constexpr double FIRST_STEP_BACK = 1e-7;
constexpr double LAST_STEP_BACK = 1e-2;

// A ray from afar would give huge coefficients that cancel. One with more than this distance to go to the
// point nearest the origin is therefore measured from that point.
constexpr double FAR_APPROACH = 1;

struct Poly_Term {
    static constexpr auto DESCRIPTION = "coefficients for POLY";

    double coefficient;
    std::array<int, 3> powers;
};

struct Poly : Object_Header {
    static constexpr auto DESCRIPTION = "poly";

    int order = 0;
    Array<Poly_Term> terms;  // those whose coefficient is not 0
    Transform_Pair transform;
};

// One value for each power from 0 to the highest order.
template <typename T>
using By_Power = std::array<T, MAX_POLYNOMIAL_ORDER + 1>;

By_Power<Vector> powers_of(const Vector& p, int order) {
    By_Power<Vector> powers = {Uniform_Vector(1)};
    for (int n = 1; n <= order; ++n) powers[n] = powers[n - 1] * p;
    return powers;
}

// Row n holds (start + t pace)^n, by rising power of t.
By_Power<By_Power<double>> binomial_expansions(double start, double pace, int order) {
    By_Power<By_Power<double>> rows;
    rows[0][0] = 1;
    for (int n = 1; n <= order; ++n) {
        rows[n][0] = rows[n - 1][0] * start;
        for (int k = 1; k < n; ++k) rows[n][k] = rows[n - 1][k] * start + rows[n - 1][k - 1] * pace;
        rows[n][n] = rows[n - 1][n - 1] * pace;
    }
    return rows;
}

// The coefficients in t of the polynomial at p + t d, the highest power first.
By_Power<double> substitute_line(const Poly& poly, const Vector& p, const Vector& d) {
    const auto xs = binomial_expansions(p.x, d.x, poly.order);
    const auto ys = binomial_expansions(p.y, d.y, poly.order);
    const auto zs = binomial_expansions(p.z, d.z, poly.order);
    By_Power<double> sum = {};
    for (const Poly_Term& term : poly.terms) {
        const auto [nx, ny, nz] = term.powers;
        for (int i = 0; i <= nx; ++i) {
            for (int j = 0; j <= ny; ++j) {
                const double factor = term.coefficient * xs[nx][i] * ys[ny][j];
                for (int k = 0; k <= nz; ++k) sum[poly.order - i - j - k] += factor * zs[nz][k];
            }
        }
    }
    return sum;
}

Root_List Intersect_Poly_Quadratic(double a, double half_b, double c) {
    const double discriminant = Square(half_b) - a * c;
    if (!(discriminant >= 0)) return {};
    const auto [outer, inner] = Quadratic_Roots(a, half_b, c, discriminant);
    return {outer, inner};
}

// The ray is in the surface's own space, and so are the depths.
Root_List Intersect_Poly(const Ray& ray, const Poly& poly) {
    const double approach = -Dot(ray.origin, ray.direction);
    const double start = approach > FAR_APPROACH ? approach : 0;
    const By_Power<double> line = substitute_line(poly, Point_At(ray, start), ray.direction);
    Root_List depths = poly.order == 2 ? Intersect_Poly_Quadratic(line[0], line[1] / 2, line[2])
                                       : Find_Polynomial_Roots(std::span(line).first(poly.order + 1),
                                                               poly.flags.has(OBJ_STURM),
                                                               start == 0 ? MIN_DEPTH : 0, -start);
    for (double& depth : depths) depth += start;
    return depths;
}

bool All_Poly_Intersections(const Poly& poly, const Ray& ray, Istack& stack) {
    const Local_Ray local = Make_Local_Ray(ray, poly.transform);
    const Root_List depths = Intersect_Poly(local.ray, poly);
    Count_Test(Test_Stat::Poly_Tests, !depths.empty());
    bool found = false;
    for (const double& depth : depths) {
        const bool repeated = std::find(depths.begin(), &depth, depth) != &depth;
        if (depth > MIN_DEPTH && std::isfinite(depth) && !repeated) {
            // The normal may have to be found a little back along the ray.
            found |= Push_Hit(stack, poly, ray, depth / local.stretch, {.hit_normal = local.ray.direction});
        }
    }
    return found;
}

bool Inside_Poly(const Vector& point, const Poly& poly) {
    const By_Power<Vector> p = powers_of(Inverse_Transform_Point(point, poly.transform), poly.order);
    double value = 0;
    for (const Poly_Term& term : poly.terms) {
        const auto [i, j, k] = term.powers;
        value += term.coefficient * p[i].x * p[j].y * p[k].z;
    }
    return (value < INSIDE_LEVEL) != Is_Inverted(poly);
}

struct Gradient {
    Vector value;
    Vector size;  // of the largest term in each component
};

Gradient gradient_at(const Poly& poly, const Vector& point) {
    const By_Power<Vector> p = powers_of(point, poly.order);
    Gradient gradient;
    const auto add = [&](double& value, double& size, double term) {
        value += term;
        size = std::max(size, std::abs(term));
    };
    for (const Poly_Term& term : poly.terms) {
        const auto [i, j, k] = term.powers;
        const double c = term.coefficient;
        if (i > 0) add(gradient.value.x, gradient.size.x, c * i * p[i - 1].x * p[j].y * p[k].z);
        if (j > 0) add(gradient.value.y, gradient.size.y, c * j * p[i].x * p[j - 1].y * p[k].z);
        if (k > 0) add(gradient.value.z, gradient.size.z, c * k * p[i].x * p[j].y * p[k - 1].z);
    }
    return gradient;
}

bool is_rounding(const Gradient& gradient) {
    return !(Length(gradient.value) > GRADIENT_ROUNDING * Length(gradient.size));
}

// Where the polynomial has a multiple root on the surface, as a power of another polynomial has, its gradient
// vanishes there. Just off the surface it points the same way as the surface's normal.
Vector Poly_Normal(const Poly& poly, const Istack_Entry& hit) {
    const Vector point = Inverse_Transform_Point(hit.hit_point, poly.transform);
    const Vector& direction = hit.detail.hit_normal;  // of the ray, in the surface's own space
    Gradient gradient = gradient_at(poly, point);
    for (double step = FIRST_STEP_BACK; is_rounding(gradient) && step <= LAST_STEP_BACK; step *= 4) {
        gradient = gradient_at(poly, point - step * direction);
    }
    return Safe_Normalise(Transform_Normal(gradient.value, poly.transform));
}

void Transform_Poly(Poly& poly, const Transform_Pair& transform) {
    poly.transform = Combine_Transforms(poly.transform, transform);
    poly.bbox = Clip_List_BBox(poly.clipped_by);
}

// The inside may be anywhere.
BBox poly_solid_bbox(const Poly&, const BBox& limits) { return limits; }

constexpr Shape_Methods<Poly> POLY_SLOTS = {
    .all_intersections = All_Poly_Intersections,
    .inside = Inside_Poly,
    .normal = Poly_Normal,
    .transform = Transform_Poly,
    .solid_bbox = poly_solid_bbox,
};

}  // namespace

const Object_Methods Poly_Methods = Adapt_Methods<POLY_SLOTS>();

Object Create_Poly(int order, std::span<const double> coefficients) {
    Owned<Poly> poly = Create_Object<Poly>(Poly_Methods, {KIND_TAKES_STURM});
    poly->order = order;
    auto next = coefficients.begin();
    for (int i = order; i >= 0; --i) {
        for (int j = order - i; j >= 0; --j) {
            for (int k = order - i - j; k >= 0; --k, ++next) {
                if (*next != 0) poly->terms.push_back({*next, {i, j, k}});
            }
        }
    }
    return poly;
}
