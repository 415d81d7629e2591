// The root solvers, on polynomials multiplied out from known roots.
#include "maths/polynomial.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "core/numbers.h"
#include "core/statistics.h"

namespace {

using Numbers = std::vector<double>;

// Multiplies two polynomials by adding up the products of all pairs of coefficients: {1, -1} times
// {1, -2} gives {1, -3, 2}. Neither list may be empty, since the size of the result is the sum of
// both less one.
Numbers product(const Numbers& a, const Numbers& b) {
    Numbers result(a.size() + b.size() - 1);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) result[i + j] += a[i] * b[j];
    }
    return result;
}

// Coefficients start with the highest power, so a root r adds the factor {1, -r}. Whatever else
// the polynomial should contain, such as a leading coefficient or complex pairs, comes in through
// the other factor.
Numbers from_roots(const Numbers& roots, Numbers other_factor = {1}) {
    for (const double root : roots) other_factor = product(other_factor, {1, -root});
    return other_factor;
}

Numbers solve(const Numbers& coefficients, bool use_sturm = false, double epsilon = 0, double lowest = 0) {
    Root_List roots = Find_Polynomial_Roots(coefficients, use_sturm, epsilon, lowest);
    // Roots from the closed forms are sorted for the comparison. Those from Sturm's method stay in
    // the order they were found, so a test that expects them sorted has to say so.
    if (!use_sturm) std::ranges::sort(roots);
    return {roots.begin(), roots.end()};
}

// Compares the lists place by place, so a surplus or absent root fails as surely as an inexact
// one.
auto Are_Near(const Numbers& roots, double tolerance = 1e-9) {
    return testing::Pointwise(testing::DoubleNear(tolerance), roots);
}

TEST(Polynomial, FindsKnownRootsOfEveryOrder) {
    std::mt19937 random(1);
    const auto share = [&] { return static_cast<double>(random()) / std::mt19937::max(); };
    for (int order = 2; order <= MAX_POLYNOMIAL_ORDER; ++order) {
        for (int trial = 0; trial < 200; ++trial) {
            const double scale = std::pow(10, trial % 4 - 1);
            // Anything from no pairs up to order / 2 of them: for order 5 that is 0, 1 or 2, which
            // leaves 5, 3 or 1 real roots.
            const int complex_pairs = static_cast<int>(random() % (order / 2 + 1));
            // The leading coefficient is never 1 and changes sign from trial to trial, so the
            // solvers must cope with both.
            Numbers factor = {trial % 2 == 0 ? 0.5 : -3.0};
            for (int i = 0; i < complex_pairs; ++i) {
                const double real = scale * (4 * share() - 2);
                // This is (x - real)^2 plus at least a tenth of scale^2, so it stays above zero
                // and adds no real root.
                factor = product(factor, {1, -2 * real, real * real + scale * scale * (0.1 + share())});
            }
            Numbers roots;
            for (int i = 0; i < order - 2 * complex_pairs; ++i) {
                // The real roots are positive, in rising order and at least 0.1 * scale apart,
                // because i + 0.1 to i + 0.8 leaves a gap of 0.3 before the division by 3. They
                // therefore lie above the default lower limit of Sturm's search and do not form
                // clusters.
                roots.push_back(scale * (i + 0.1 + 0.7 * share()) / 3);
            }

            const Numbers polynomial = from_roots(roots, factor);
            const double tolerance = scale * (order <= 8 ? 1e-8 : 1e-4);
            ASSERT_THAT(solve(polynomial, true), testing::WhenSorted(Are_Near(roots, tolerance)))
                << order << ' ' << trial;
            ASSERT_THAT(solve(polynomial), Are_Near(roots, tolerance)) << order << ' ' << trial;
        }
    }
}

TEST(Polynomial, CubicsWithMultipleRootsHaveNoNaN) {
    // The exact triple root is expected three times, once for each multiplicity.
    EXPECT_THAT(solve(from_roots({1, 1, 1})), Are_Near({1, 1, 1}));
    for (int i = 1; i < 500; ++i) {
        const double twice = i * 0.013;
        // Rounding may move a double root slightly, split it or lose one of its halves, so the
        // number of roots is left open. What is found must lie near a known root, which NaN never
        // does.
        const auto known = testing::AnyOf(testing::DoubleNear(twice, 1e-4), testing::DoubleNear(-1, 1e-9));
        // The size is checked as well because a condition on each element also holds for an empty
        // list.
        EXPECT_THAT(solve(from_roots({twice, twice, -1})),
                    testing::AllOf(testing::SizeIs(testing::Gt(0)), testing::Each(known)));
        EXPECT_THAT(solve(from_roots({twice, twice, twice})),
                    testing::Each(testing::DoubleNear(twice, 1e-3)));
    }
}

TEST(Polynomial, SymmetricQuarticsKeepTheirDigits) {
    // These roots are symmetric about 3, so after a shift by 3 the odd powers drop out and a
    // quadratic in the square remains. The next two cases miss such symmetry by only 1e-7, which
    // leaves a tiny linear term where digits are easily lost.
    EXPECT_THAT(solve(from_roots({1, 2, 4, 5})), Are_Near({1, 2, 4, 5}));
    EXPECT_THAT(solve(from_roots({1, 2, 4, 5 + 1e-7})), Are_Near({1, 2, 4, 5 + 1e-7}));
    EXPECT_THAT(solve(from_roots({-1, 1 + 1e-7}, {1, 0, 4})), Are_Near({-1, 1 + 1e-7}));
    for (int i = 1; i < 100; ++i) {
        // The discriminant is 1.69 - 4 * (0.5 + i * 0.01), at most -0.35, so neither this
        // quadratic nor its square has a real root.
        const Numbers never_zero = {1, -1.3, 0.5 + i * 0.01};
        EXPECT_THAT(solve(product(never_zero, never_zero)), Are_Near({}));
    }
}

// A square has a double root wherever the polynomial squared has a root, as a poly that is a power of a
// sphere's equation has on every ray that meets it. Rounding must not turn such a root into a pair of complex
// ones, or the ray misses the surface.
TEST(Polynomial, TheClosedFormFindsTheDoubleRootsOfASquare) {
    std::mt19937 random(3);
    const auto share = [&] { return static_cast<double>(random()) / std::mt19937::max(); };
    for (int trial = 0; trial < 1000; ++trial) {
        const double middle = 4 * share() - 2;
        // The two roots lie at least 0.2 apart, so they cannot be taken for one another at a
        // tolerance of 1e-6.
        const double half_gap = 0.1 + share();
        const Numbers factor = from_roots({middle - half_gap, middle + half_gap});
        // Each double root may come as two that lie within rounding.
        const auto lower = testing::DoubleNear(middle - half_gap, 1e-6);
        const auto upper = testing::DoubleNear(middle + half_gap, 1e-6);
        // Both places must be found and nothing else may be, while the number of roots at each
        // place is left open.
        ASSERT_THAT(solve(product(factor, factor)),
                    testing::AllOf(testing::Contains(lower), testing::Contains(upper),
                                   testing::Each(testing::AnyOf(lower, upper))))
            << middle << ' ' << half_gap;
    }
}

TEST(Polynomial, SturmReportsEachRootInItsRangeOnce) {
    // The double root at 1 appears once here, unlike in the closed form, which repeats a multiple
    // root.
    EXPECT_THAT(solve(from_roots({1, 1, 3}), true), Are_Near({1, 3}, 1e-6));
    EXPECT_THAT(solve(from_roots({1, 2, 3, 4, 5}), true), Are_Near({1, 2, 3, 4, 5}));
    // The root at -2 lies below the default lower limit of 0, and 2e7 lies beyond the upper end of
    // the search.
    EXPECT_THAT(solve(from_roots({-2, 1, 2e7}), true), Are_Near({1}));
    // Lowering the limit to -3 lets -2 in and still leaves out -5.
    EXPECT_THAT(solve(from_roots({-5, -2, 1}), true, 0, -3), Are_Near({-2, 1}));
    // The closed form returns the negative root even though the lower limit is 0.
    EXPECT_THAT(solve(from_roots({-2, 1, 3})), Are_Near({-2, 1, 3}));
}

// Rounded coefficients split a multiple root into a cluster, possibly of complex roots, which once gave
// roots that are not there and hid some that are.
// Beyond order 11, they are still missed or lose digits at times.
TEST(Polynomial, SturmReportsADoubleOrTripleRootOnce) {
    std::mt19937 random(2);
    const auto share = [&] { return static_cast<double>(random()) / std::mt19937::max(); };
    for (int order = 3; order <= 11; ++order) {
        for (int trial = 0; trial < 100; ++trial) {
            const double scale = std::pow(10, trial % 5 - 2);
            const int multiplicity = 2 + trial % 2;
            Numbers roots = {scale * (1 + share())};
            // The round brackets make a list of equal roots, two or three of them; braces would
            // make a list of two numbers instead. The multiple root goes into the factor with its
            // full multiplicity, while the list of expected roots holds it once.
            Numbers factor = from_roots(Numbers(multiplicity, roots[0]));
            // Up to two simple roots apart from it; complex pairs make up most of the rest.
            const int simple = std::min(order - multiplicity, 2);
            // The multiple root lies between 1 and 2 times the scale, and these lie between 3 and
            // 4 and between 5 and 6, so the clusters stay apart and the list is already sorted.
            for (int i = 0; i < simple; ++i) roots.push_back(scale * (3 + 2 * i + share()));
            const int rest = order - multiplicity - simple;
            for (int i = 0; i < rest / 2; ++i) {
                const double real = scale * (4 * share() - 2);
                factor = product(factor, {1, -2 * real, Square(real) + Square(scale) * (0.3 + share())});
            }
            // A negative root, which Sturm's method leaves out.
            if (rest % 2 != 0) factor = product(factor, {1, scale});
            // The first root is skipped because the factor already contains it.
            const Numbers polynomial = from_roots({roots.begin() + 1, roots.end()}, factor);
            // Checks that the parts add up to the order. For order 11 with a double root there are
            // 2 simple roots, 3 complex pairs and 1 negative root: 2 + 2 + 6 + 1 = 11.
            ASSERT_EQ(polynomial.size(), order + 1);
            const double tolerance = scale * (order <= 10 ? 1e-6 : 1e-4);
            EXPECT_THAT(solve(polynomial, true), testing::WhenSorted(Are_Near(roots, tolerance)))
                << order << ' ' << trial;
        }
    }
}

TEST(Polynomial, NegligibleCoefficientsLowerTheOrder) {
    // Leading coefficients that are zero or tiny are dropped, so this is solved as x^2 - 3x + 2.
    // Dividing by the 1e-11 instead would ruin the roots.
    EXPECT_THAT(solve({0, 1e-11, 1, -3, 2}), Are_Near({1, 2}));
    EXPECT_THAT(solve({0, 0, 2, -3}), Are_Near({1.5}));
    EXPECT_THAT(solve({0, 0, 0}), Are_Near({}));
    // The discriminant is -4e-11, close enough to zero to count as a double root, reported once.
    // The next case has -4e-10 and counts as having no real root.
    EXPECT_THAT(solve({1, -2, 1 + 1e-11}), Are_Near({1}));
    EXPECT_THAT(solve({1, -2, 1 + 1e-10}), Are_Near({}));

    // The counters are shared by all solves, so they are cleared to count just the two calls that
    // follow.
    frame_stats = {};
    // The tiny constant term means a root next to zero. With an epsilon of 1e-4 that root is
    // removed and the cubic becomes a quadratic. The quartic below loses its root at 1e-12 in the
    // same way.
    EXPECT_THAT(solve({1, -3, 2, 1e-9}, false, 1e-4), Are_Near({1, 2}));
    EXPECT_THAT(solve(from_roots({1e-12, 1, 2, 3, 4}), false, 1e-4), Are_Near({1, 2, 3, 4}));
    EXPECT_EQ(frame_stats[Stat::Polynomial_Roots_Tested], 2);
    EXPECT_EQ(frame_stats[Stat::Polynomial_Roots_Eliminated], 2);
}

TEST(Polynomial, CoefficientsThatAreNotFiniteEndTheSearch) {
    // 1e300 is finite itself, but its square overflows, so checking only the input for infinity
    // would not catch it.
    for (const double bad : {std::nan(""), HUGE_VAL, 1e300}) {
        for (std::size_t size = 2; size <= MAX_POLYNOMIAL_ORDER + 1; ++size) {
            for (std::size_t place = 0; place < size; ++place) {
                Numbers polynomial(size, -1);
                polynomial[place] = bad;
                for (const bool sturm : {false, true}) {
                    // The values of the roots are left open. The search has to come to an end and
                    // may return no more roots than the order, which is one less than the number
                    // of coefficients.
                    EXPECT_LT(Find_Polynomial_Roots(polynomial, sturm, 0).size(), size);
                }
            }
        }
    }
}

}  // namespace
