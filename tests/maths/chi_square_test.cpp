// The inverse chi-square distribution against printed tables and closed forms.
#include "maths/chi_square.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Chi_Square, MatchesThePublishedCriticalValues) {
    // The probability is that of exceeding the value: with one degree of freedom, 5 percent of the
    // distribution lies above 3.841.
    const struct {
        double freedom, probability, value;
    } table[] = {
        {1, 0.9, 0.016},     {1, 0.5, 0.455},      {1, 0.05, 3.841},     {1, 0.001, 10.828},
        {3, 0.99, 0.115},    {5, 0.95, 1.145},     {10, 0.9, 4.865},     {10, 0.01, 23.209},
        {30, 0.975, 16.791}, {100, 0.999, 61.918}, {100, 0.05, 124.342}, {1000, 0.05, 1074.679},
    };
    // The tolerance is half a unit in the last printed digit.
    for (const auto& row : table) EXPECT_NEAR(chdtri(row.freedom, row.probability), row.value, 0.0005);
}

TEST(Chi_Square, MatchesTheClosedFormsFarIntoBothTails) {
    for (const double probability : {1e-300, 1e-12, 0.1, 0.9, 0.96, 0.997, 0.999999}) {
        // With two degrees of freedom the upper tail is exp(-x / 2), and with one it is
        // erfc(sqrt(x / 2)). Dividing by the expected number checks the relative error, as an
        // absolute one would mean nothing at 1e-300.
        EXPECT_NEAR(chdtri(2, probability) / (-2 * std::log(probability)), 1, 1e-8) << probability;
        EXPECT_NEAR(std::erfc(std::sqrt(chdtri(1, probability) / 2)) / probability, 1, 1e-8) << probability;
    }
    // For many degrees of freedom the median approaches their number less 2/3.
    EXPECT_NEAR(chdtri(2e9, 0.5), 2e9 - 2.0 / 3, 1);  // the median
    EXPECT_EQ(chdtri(4, 1), 0);
    EXPECT_GT(chdtri(4, 0), 1e30);
}

TEST(Chi_Square, RefusesImpossibleArguments) {
    // Bad arguments end the whole process with exit code 1, so the call has to run in a child
    // process.
    EXPECT_EXIT(chdtri(0.5, 0.5), testing::ExitedWithCode(1), "Illegal values fd=0.500000 and y=0.500000");
    EXPECT_EXIT(chdtri(2, 1.5), testing::ExitedWithCode(1), "in chdtri");
}

TEST(Chi_Square, ThresholdsRiseToTheVarianceJustBeforeTheMaximum) {
    const Sample_Thresholds thresholds(11, 0.9, 0.5);
    EXPECT_DOUBLE_EQ(thresholds.after(10), 0.5);
    // The threshold is the variance times the ratio of two chi-square values, for 2 and for 10
    // degrees of freedom: 0.5 * 0.2107 / 4.865 is about 0.0217. After 10 samples the ratio is 1,
    // which leaves the variance itself.
    EXPECT_NEAR(thresholds.after(2), 0.5 * 0.2107 / 4.865, 1e-5);
    // A maximum of one sample would leave zero degrees of freedom to divide by, so the threshold
    // is 0.
    EXPECT_EQ(Sample_Thresholds(1, 0.9, 0.5).after(1), 0);
}

}  // namespace
