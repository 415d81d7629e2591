// Sturm's method. The sign changes along a sequence of remainders fall by one at every root, so bisection can
// isolate the roots of a polynomial of any order before each is refined.
#include <algorithm>

#include "core/numbers.h"
#include "maths/polynomial.h"
#include "maths/regula_falsi.h"

namespace {

// No ray looks for a hit beyond this.
constexpr double HIGHEST_ROOT = 1e7;

// A difference that is this small beside its operands is only their rounding.
constexpr double CANCELLATION = 1e-12;

// Rounding can split a double root into two that lie this close, relative to their size.
constexpr double CLUSTER_WIDTH = 1e-7;

// A remainder this small beside its dividend, both measured where the roots lie, is taken for the rounding
// left where it should vanish: the member before it is then a common factor of the polynomial and its
// derivative, which has a multiple root. A remainder can be small in its own right too, so the factor is
// believed only when it divides the polynomial to within the same level.
constexpr double COMMON_FACTOR_LEVEL = 1e-8;

// Sizes are measured with x scaled by at most this power of two, so that the fifteenth power stays finite.
constexpr double MAX_REACH = 0x1p60;

// Slightly off the middle, so that a multiple root at a round number, where the whole sequence vanishes, is
// not hit exactly.
constexpr double SPLIT = 0.4987654321;

constexpr int MAX_EXPONENT = std::numeric_limits<double>::max_exponent;

using Polynomial = Small_List<double, MAX_POLYNOMIAL_ORDER + 1>;
using Sturm_Sequence = Small_List<Polynomial, MAX_POLYNOMIAL_ORDER + 1>;

// Without its leading zeros and multiplied by `sign`, with a leading coefficient of 1 or -1.
Polynomial normalised(std::span<const double> coefficients, double sign) {
    while (!coefficients.empty() && coefficients.front() == 0) coefficients = coefficients.subspan(1);
    Polynomial result;
    for (const double coefficient : coefficients) {
        result.push_back(sign * coefficient / std::abs(coefficients.front()));
    }
    return result;
}

Polynomial derivative(const Polynomial& polynomial) {
    Polynomial result;
    const std::size_t order = polynomial.size() - 1;
    for (std::size_t i = 0; i < order; ++i) result.push_back(static_cast<double>(order - i) * polynomial[i]);
    return result;
}

// The largest coefficient of a polynomial with x measured in units of 1 and in units of a power of two that
// the roots stay below.
struct Size {
    double near;
    double far;
};

Size size_of(std::span<const double> polynomial, double reach) {
    Size size = {0, 0};
    double unit = 1;
    for (auto coefficient = polynomial.rbegin(); coefficient != polynomial.rend();
         ++coefficient, unit *= reach) {
        size.near = std::max(size.near, std::abs(*coefficient));
        size.far = std::max(size.far, std::abs(*coefficient) * unit);
    }
    return size;
}

bool is_negligible(const Size& small, const Size& large, double level) {
    return small.near < level * large.near && small.far < level * large.far;
}

// Long division by a normalised divisor: the quotient comes first in `rest`, the remainder after it.
std::size_t divide(Polynomial& rest, const Polynomial& divisor) {
    const std::size_t steps = rest.size() - divisor.size() + 1;
    for (std::size_t i = 0; i < steps; ++i) {
        const double factor = rest[i] * divisor[0];
        rest[i] = factor;
        for (std::size_t j = 1; j < divisor.size(); ++j) {
            const double difference = rest[i + j] - factor * divisor[j];
            rest[i + j] = std::abs(difference) < CANCELLATION * std::abs(rest[i + j]) ? 0 : difference;
        }
    }
    return steps;
}

struct Remainder {
    Polynomial polynomial;  // negated and normalised, as the sequence needs it
    double scale;           // the factor that normalising divided by
};

// The divisor must be normalised.
Remainder Polynomial_Remainder(Polynomial rest, const Polynomial& divisor) {
    std::span<const double> remainder = std::span(rest).subspan(divide(rest, divisor));
    while (!remainder.empty() && remainder.front() == 0) remainder = remainder.subspan(1);
    return {normalised(remainder, -1), remainder.empty() ? 0 : std::abs(remainder.front())};
}

// A remainder below `level` beside its dividend ends the sequence. When the last member is then not a
// constant, it is the common factor of the polynomial and its derivative.
Sturm_Sequence Build_Sturm_Sequence(const Polynomial& polynomial, double reach, double level) {
    Sturm_Sequence sequence = {polynomial};
    for (Polynomial next = normalised(derivative(polynomial), 1); !next.empty();) {
        sequence.push_back(next);
        const Polynomial& dividend = sequence[sequence.size() - 2];
        const Remainder remainder = Polynomial_Remainder(dividend, next);
        next = remainder.polynomial;
        // Most remainders are kept on their leading coefficient alone, which neither size can fall below.
        const double largest = std::abs(*std::max_element(
            dividend.begin(), dividend.end(), [](double a, double b) { return std::abs(a) < std::abs(b); }));
        if (!(remainder.scale < level * largest)) continue;
        const Size size = size_of(next, reach);
        const Size left_over = {size.near * remainder.scale, size.far * remainder.scale};
        if (is_negligible(left_over, size_of(dividend, reach), level)) next.clear();
    }
    return sequence;
}

// Each multiple root of the polynomial is a root of its common factor with the derivative, one time fewer.
// Dividing that factor out leaves every root simple, so that the polynomial changes sign there and the sign
// changes of the sequence count it. A factor that does not divide the polynomial came from a remainder that
// was small in its own right, and the polynomial is kept whole.
Polynomial square_free_part(const Polynomial& polynomial, const Polynomial& common_factor, double reach) {
    Polynomial quotient = polynomial;
    const std::size_t steps = divide(quotient, common_factor);
    const Size left_over = size_of(std::span(quotient).subspan(steps), reach);
    if (!is_negligible(left_over, size_of(polynomial, reach), COMMON_FACTOR_LEVEL)) return polynomial;
    while (quotient.size() > steps) quotient.pop_back();
    return normalised(quotient, 1);
}

struct Sturm_Sample : Function_Sample {
    int sign_changes;
};

Sturm_Sample sample_at(const Sturm_Sequence& sequence, double x) {
    Sturm_Sample sample = {{x, Evaluate_Polynomial(sequence[0], x)}, 0};
    double previous = sample.value;
    for (const Polynomial& member : std::span(sequence).subspan(1)) {
        const double value = Evaluate_Polynomial(member, x);
        if (value == 0) continue;
        sample.sign_changes += previous == 0 || (previous < 0) != (value < 0);
        previous = value;
    }
    return sample;
}

void add_root(Root_List& roots, double x) {
    if (roots.empty() || x - roots[roots.size() - 1] > CLUSTER_WIDTH * std::abs(x)) roots.push_back(x);
}

// A change of sign in the polynomial itself is believed even where rounding has spoilt the count.
void Bisect_Roots(const Sturm_Sequence& sequence, const Sturm_Sample& low, const Sturm_Sample& high,
                  Root_List& roots) {
    if (roots.size() + 1 == sequence[0].size()) return;
    const int count = low.sign_changes - high.sign_changes;
    if (count <= 1 && Signs_Differ(low, high) && low.value != 0) {
        const auto value_at = [&](double x) { return Evaluate_Polynomial(sequence[0], x); };
        return add_root(roots, Regula_Falsi(value_at, low, high));
    }
    if (count <= 0) return;

    const double x = low.x + SPLIT * (high.x - low.x);
    if (!(high.x - low.x > Root_Resolution(low.x, high.x))) return add_root(roots, x);
    Sturm_Sample middle = sample_at(sequence, x);
    middle.sign_changes = std::clamp(middle.sign_changes, high.sign_changes, low.sign_changes);
    Bisect_Roots(sequence, low, middle, roots);
    Bisect_Roots(sequence, middle, high, roots);
}

// A power of two that every root of the normalised polynomial stays below in magnitude: twice a number whose
// i-th power exceeds coefficient i.
double root_bound(const Polynomial& polynomial) {
    int exponent = 0;
    for (int i = 1; i < std::ssize(polynomial); ++i) {
        const int bits = To_Int(std::logb(polynomial[i]) + 1);
        if (bits > exponent * i) exponent = (std::min(bits, MAX_EXPONENT) + i - 1) / i;
    }
    return std::ldexp(2, exponent);
}

}  // namespace

Root_List Solve_By_Sturm(std::span<const double> coefficients, double lowest) {
    const Polynomial polynomial = normalised(coefficients, 1);
    if (polynomial.size() < 2) return {};
    const double bound = root_bound(polynomial);
    if (!(lowest < bound) || std::isinf(bound)) return {};

    const double reach = std::min(bound, MAX_REACH);
    Sturm_Sequence sequence = Build_Sturm_Sequence(polynomial, reach, COMMON_FACTOR_LEVEL);
    if (const Polynomial& last = sequence[sequence.size() - 1]; last.size() > 1) {
        sequence = Build_Sturm_Sequence(square_free_part(polynomial, last, reach), reach, 0);
    }
    Root_List roots;
    Bisect_Roots(sequence, sample_at(sequence, std::max(lowest, -bound)),
                 sample_at(sequence, std::min(bound, HIGHEST_ROOT)), roots);
    return roots;
}
