// The closed forms for orders 1 to 4, and the choice between them and Sturm's method.
#include "maths/polynomial.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/statistics.h"

namespace {

using Coefficients = std::span<const double>;

// The closed form of a quartic loses all its digits when the coefficients differ by more than this factor.
constexpr double MAX_COEFFICIENT_SPREAD = 1e12;

constexpr int POLISHING_STEPS = 3;

// Where a quartic has a double root, as a square of another polynomial has on every ray that meets its
// surface, rounding leaves the discriminant of a quadratic factor a little on either side of 0. Above minus
// this, in units of the depth squared or of the factor's terms where they are larger, the root is taken to be
// double.
constexpr double DOUBLE_ROOT_LEVEL = 1e-10;

// A double root is reported once.
Root_List solve_quadratic(double a, double b, double c) {
    const double discriminant = Square(b) - 4 * a * c;
    if (std::abs(discriminant) < EPSILON) return {-b / (2 * a)};
    if (!(discriminant > 0)) return {};
    const auto [outer, inner] = Quadratic_Roots(a, b / 2, c, discriminant / 4);
    return std::signbit(b) ? Root_List{outer, inner} : Root_List{inner, outer};
}

// Newton's method wins back the digits that a closed form loses. A step that makes things worse is dropped.
double polish_root(Coefficients coefficients, double x) {
    double best = x;
    double best_error = std::numeric_limits<double>::infinity();
    for (int step = 0; step < POLISHING_STEPS; ++step) {
        double value = 0;
        double slope = 0;
        for (const double coefficient : coefficients) {
            slope = slope * x + value;
            value = value * x + coefficient;
        }
        if (!(std::abs(value) < best_error)) break;
        best = x;
        best_error = std::abs(value);
        x -= value / slope;
    }
    return best;
}

// Of three roots, the smallest comes first and the largest second.
Root_List Solve_Cubic(Coefficients x) {
    const double a1 = x[1] / x[0];
    const double a2 = x[2] / x[0];
    const double a3 = x[3] / x[0];
    const double q = (Square(a1) - 3 * a2) / 9;
    const double r = (a1 * (Square(a1) - 4.5 * a2) + 13.5 * a3) / 27;
    const double q_cubed = q * q * q;
    const auto root = [&](double shifted) { return polish_root(x, shifted - a1 / 3); };

    if (!(q_cubed >= Square(r))) {
        const double s = std::cbrt(std::sqrt(Square(r) - q_cubed) + std::abs(r));
        return {root(r < 0 ? s + q / s : -(s + q / s))};
    }
    if (q_cubed == 0) return {-a1 / 3, -a1 / 3, -a1 / 3};
    const double angle = std::acos(std::clamp(r / std::sqrt(q_cubed), -1.0, 1.0)) / 3;
    const double along = std::sqrt(q) * std::cos(angle);
    const double across = std::sqrt(3 * q) * std::sin(angle);
    return {root(-2 * along), root(along + across), root(along - across)};
}

// Ferrari's method: y^4 + p y^2 + q y + r splits into (y^2 + v y + z - u) (y^2 - v y + z + u).
Root_List Solve_Quartic(Coefficients x) {
    const double shift = x[1] / x[0] / 4;
    const double c2 = x[2] / x[0];
    const double c3 = x[3] / x[0];
    const double c4 = x[4] / x[0];
    const double p = c2 - 6 * Square(shift);
    const double q = c3 + shift * (8 * Square(shift) - 2 * c2);
    const double r = c4 + shift * (shift * (c2 - 3 * Square(shift)) - c3);

    // The largest root of the resolvent makes both u and v real.
    const Root_List resolvent = Solve_Cubic(std::array{1.0, -p / 2, -r, r * p / 2 - Square(q) / 8});
    const double z = *std::max_element(resolvent.begin(), resolvent.end());

    // As 2 u v = q, the larger of the two gives the other, which as a square root would be mostly rounding.
    const double v_squared = 2 * z - p;
    const double u_squared = Square(z) - r;
    const bool v_is_larger = Square(v_squared) > std::abs(u_squared);
    // Rounding can hide that root when it is a double one, as it is where two complex pairs coincide.
    if ((v_is_larger ? v_squared : u_squared) < 0) return {};
    const double larger = std::sqrt(v_is_larger ? v_squared : u_squared);
    const double smaller = larger > 0 ? q / (2 * larger) : 0;
    const double u = v_is_larger ? smaller : larger;
    const double v = v_is_larger ? larger : smaller;

    Root_List roots;
    for (const double sign : {1, -1}) {
        const double middle = -sign * v / 2 - shift;
        const double constant = z - sign * u;
        double discriminant = Square(v / 2) - constant;
        const double size = std::max(1.0, Square(v / 2) + std::abs(constant));
        if (discriminant < 0 && discriminant > -DOUBLE_ROOT_LEVEL * size) discriminant = 0;
        if (discriminant >= 0) roots.push_back(polish_root(x, middle - std::sqrt(discriminant)));
        if (discriminant > 0) roots.push_back(polish_root(x, middle + std::sqrt(discriminant)));
    }
    return roots;
}

bool is_widely_spread(Coefficients coefficients) {
    double largest = 0;
    double smallest = std::numeric_limits<double>::infinity();
    for (const double coefficient : coefficients) {
        largest = std::max(largest, std::abs(coefficient));
        if (coefficient != 0) smallest = std::min(smallest, std::abs(coefficient));
    }
    return largest > smallest * MAX_COEFFICIENT_SPREAD;
}

}  // namespace

Root_List Find_Polynomial_Roots(std::span<const double> coefficients, bool use_sturm, double epsilon,
                                double lowest) {
    Count(Stat::Polynomial_Roots_Tested);
    Coefficients c = coefficients;
    while (c.size() > 1 && std::abs(c.front()) < EPSILON) c = c.subspan(1);

    std::size_t order = c.size() - 1;
    use_sturm |= order > 4;
    if (order > 2 && std::abs(c[order]) < epsilon * std::abs(c[order - 1])) {
        Count(Stat::Polynomial_Roots_Eliminated);
        c = c.first(order--);
    }

    switch (order) {
        case 0: return {};
        case 1: return {-c[1] / c[0]};
        case 2: return solve_quadratic(c[0], c[1], c[2]);
        case 3: return use_sturm ? Solve_By_Sturm(c, lowest) : Solve_Cubic(c);
        default: return use_sturm || is_widely_spread(c) ? Solve_By_Sturm(c, lowest) : Solve_Quartic(c);
    }
}

double Evaluate_Polynomial(std::span<const double> coefficients, double x) {
    double value = 0;
    for (const double coefficient : coefficients) value = value * x + coefficient;
    return value;
}
