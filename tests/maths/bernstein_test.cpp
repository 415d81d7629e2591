/*
 * Checks the search for the points between 0 and 1 where a polynomial in Bernstein form crosses
 * zero. Test polynomials are built by multiplying a constant by one linear factor per chosen root,
 * so the right answers are known beforehand. The crossings are then collected in the order in
 * which they are reported and compared with the sorted roots. Small quadratics written out by hand
 * cover roots that fall exactly on an end of the range.
 */
#include "maths/bernstein.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::DoubleNear;
using testing::Pointwise;

template <int N>
std::vector<double> crossings(const Bernstein<N>& p) {
    std::vector<double> found;
    For_Each_Crossing(p, [&](double t) { found.push_back(t); });
    return found;
}

template <int N>
Bernstein<N + 1> with_root(const Bernstein<N>& p, double root) {
    Bernstein<N + 1> product = {};
    for (int i = 0; i <= N; ++i) {
        // Multiplies by t - root, whose Bernstein coefficients are -root and 1 - root. The
        // fractions are the ratios of binomial coefficients that raising the degree by one calls
        // for.
        product[i] -= p[i] * root * (N + 1 - i) / (N + 1);
        product[i + 1] += p[i] * (1 - root) * (i + 1) / (N + 1);
    }
    return product;
}

TEST(Bernstein, FindsEveryRootOfAQuarticInOrderAtAnyScale) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> place(-0.3, 1.3);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<double> roots = {place(random), place(random), place(random), place(random)};
        // The exponent runs from -30 to 30 and the sign alternates with it, so no fixed threshold
        // for zero can pass.
        const Bernstein<0> scale = {std::pow(-10, trial % 61 - 30)};
        const auto quartic =
            with_root(with_root(with_root(with_root(scale, roots[0]), roots[1]), roots[2]), roots[3]);
        // Roots are drawn from a wider range than the search covers, so those outside 0 to 1 must
        // not be reported.
        std::erase_if(roots, [](double root) { return root < 0 || root > 1; });
        std::sort(roots.begin(), roots.end());
        ASSERT_THAT(crossings(quartic), Pointwise(DoubleNear(1e-8), roots));
    }
}

TEST(Bernstein, ARootAtAJointBelongsToOnePiece) {
    // The first quadratic reaches zero at t = 1 and the second starts there. Pieces joined like
    // this must report the shared point once, not twice or never.
    EXPECT_EQ(crossings<2>({-1, -1, 0}).size() + crossings<2>({0, 1, 1}).size(), 1);
    EXPECT_EQ(crossings<2>({1, 1, 0}).size() + crossings<2>({0, -1, -1}).size(), 1);
    // This is 2t - 4t^2, which is zero at 0 and at 0.5. Only the second is reported.
    EXPECT_THAT(crossings<2>({0, 1, -2}), Pointwise(DoubleNear(1e-12), {0.5}));
}

}  // namespace
