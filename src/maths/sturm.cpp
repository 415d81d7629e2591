// Sturm's method. The sign changes along a sequence of remainders fall by one at every root, so bisection can
// isolate the roots of a polynomial of any order before each is refined.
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

// Negated and normalised, as the sequence needs it. The divisor must be normalised.
Polynomial Polynomial_Remainder(Polynomial rest, const Polynomial& divisor) {
    const std::size_t steps = rest.size() - divisor.size() + 1;
    for (std::size_t i = 0; i < steps; ++i) {
        const double factor = rest[i] * divisor[0];
        for (std::size_t j = 1; j < divisor.size(); ++j) {
            const double difference = rest[i + j] - factor * divisor[j];
            rest[i + j] = std::abs(difference) < CANCELLATION * std::abs(rest[i + j]) ? 0 : difference;
        }
    }
    return normalised(std::span(rest).subspan(steps), -1);
}

Sturm_Sequence Build_Sturm_Sequence(const Polynomial& polynomial) {
    Sturm_Sequence sequence = {polynomial};
    for (Polynomial next = normalised(derivative(polynomial), 1); !next.empty();) {
        sequence.push_back(next);
        next = Polynomial_Remainder(sequence[sequence.size() - 2], next);
    }
    return sequence;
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

    const Sturm_Sequence sequence = Build_Sturm_Sequence(polynomial);
    Root_List roots;
    Bisect_Roots(sequence, sample_at(sequence, std::max(lowest, -bound)),
                 sample_at(sequence, std::min(bound, HIGHEST_ROOT)), roots);
    return roots;
}
