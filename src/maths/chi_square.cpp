// A chi-square variable with n degrees of freedom is twice a gamma variable of shape n / 2.
#include "maths/chi_square.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/messages.h"
#include "core/numbers.h"

namespace {

constexpr double PRECISION = std::numeric_limits<double>::epsilon();

// The relative change at which the search for a quantile ends.
constexpr double QUANTILE_TOLERANCE = 1e-13;

// Enough for bisection alone to reach that tolerance.
constexpr int MAX_QUANTILE_STEPS = 200;

// x^a e^-x / gamma(a): the gamma density times x.
double gamma_kernel(double a, double x) { return std::exp(a * std::log(x) - x - std::lgamma(a)); }

// The share of the gamma distribution below x, by a power series that converges quickly for x < a + 1.
double Incomplete_Gamma(double a, double x) {
    double term = 1;
    double sum = 1;
    for (int n = 1; term > sum * PRECISION; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return gamma_kernel(a, x) * sum / a;
}

// The share above x. Beyond the series' range it is Legendre's continued fraction, by Lentz's method.
double Complemented_Incomplete_Gamma(double a, double x) {
    if (x < a + 1) return 1 - Incomplete_Gamma(a, x);
    double fraction = x + 1 - a;
    double numerator_ratio = fraction;
    double denominator_ratio = 0;
    double change = 0;
    for (int n = 1; std::abs(change - 1) > 4 * PRECISION; ++n) {
        const double partial_numerator = n * (a - n);
        const double partial_denominator = x + 1 - a + 2 * n;
        numerator_ratio = partial_denominator + partial_numerator / numerator_ratio;
        denominator_ratio = 1 / (partial_denominator + partial_numerator * denominator_ratio);
        change = numerator_ratio * denominator_ratio;
        fraction *= change;
    }
    return gamma_kernel(a, x) / fraction;
}

// Newton's method on the logarithm of the share, which is nearly straight in the tail. A step that would
// leave the bracket around the answer bisects it instead. So the search reaches the true quantile however
// near 1 the share is, and the thresholds of the first few samples stay above 0 at any confidence.
double Inverse_Complemented_Gamma(double a, double share_above) {
    if (share_above == 1) return 0;
    if (share_above == 0) return std::numeric_limits<float>::max();
    double low = 0;
    double high = 2 * a;
    while (Complemented_Incomplete_Gamma(a, high) > share_above) high *= 2;

    double x = a;
    for (int step = 0; step < MAX_QUANTILE_STEPS; ++step) {
        const double share = Complemented_Incomplete_Gamma(a, x);
        (share > share_above ? low : high) = x;
        const double correction = std::log(share / share_above) * share * x / gamma_kernel(a, x);
        if (std::min(std::abs(correction), high - low) <= x * QUANTILE_TOLERANCE) break;
        x += correction;
        if (!(x > low && x < high)) x = (low + high) / 2;
    }
    return x;
}

}  // namespace

double chdtri(double degrees_of_freedom, double probability) {
    if (!(probability >= 0 && probability <= 1 && degrees_of_freedom >= 1)) {
        Fatal_Error("Illegal values fd=%f and y=%f in chdtri().\n", degrees_of_freedom, probability);
    }
    return 2 * Inverse_Complemented_Gamma(degrees_of_freedom / 2, probability);
}

Sample_Thresholds::Sample_Thresholds(int max_samples, double confidence, double variance) {
    if (max_samples < 2) return;
    probability = confidence;
    const double at_maximum = chdtri(max_samples - 1, confidence);
    scale = at_maximum > 0 ? variance / at_maximum : variance * EPSILON;
}

void Sample_Thresholds::extend_to(int samples) const {
    for (int count = static_cast<int>(known.size()) + 1; count <= samples; ++count) {
        // With no variance allowed every threshold is 0, and the quantiles of many samples are slow to find.
        known.push_back(scale == 0 ? 0 : scale * chdtri(count, probability));
    }
}
