// The real roots of polynomials. Coefficients come with the highest power first.
#pragma once

#include <array>
#include <cmath>
#include <span>

#include "core/small_list.h"

constexpr int MAX_POLYNOMIAL_ORDER = 15;

using Root_List = Small_List<double, MAX_POLYNOMIAL_ORDER>;

// Orders up to 4 are solved in closed form, which gives every root, in no particular order. Higher orders,
// and with `use_sturm` orders 3 and 4 too, go to Solve_By_Sturm. From order 3 on, a root nearer to 0 than
// `epsilon` is divided out and not reported. Negligible leading coefficients lower the order.
Root_List Find_Polynomial_Roots(std::span<const double> coefficients, bool use_sturm, double epsilon,
                                double lowest = 0);

// The roots from `lowest` up to 1e7, in increasing order, a multiple root once.
Root_List Solve_By_Sturm(std::span<const double> coefficients, double lowest = 0);

double Evaluate_Polynomial(std::span<const double> coefficients, double x);

// Both roots of a x^2 + 2 half_b x + c, given its discriminant half_b^2 - a c, which must not be negative.
// No digits cancel, so `a` may be tiny; where it is 0, the first root is not finite.
inline std::array<double, 2> Quadratic_Roots(double a, double half_b, double c, double discriminant) {
    const double q = -(half_b + std::copysign(std::sqrt(discriminant), half_b));
    return {q / a, c / q};
}
