// The random numbers, the noise, and the patterns and normals that are built on it.
#include "texture/noise.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "texture/normal.h"

namespace {

// The tables of the noise are shared by the whole program, so they are built before a test body
// and freed after it. A test may change Noise_Seed or the number of waves only between these two
// calls.
class Noise_Test : public testing::Test {
protected:
    Noise_Test() { Initialize_Noise(); }
    ~Noise_Test() override { Free_Noise_Tables(); }

    // The braces fix the order of the draws as x, y, z. As plain function arguments they could be
    // drawn in another order, which would give other points.
    Vector random_point(double reach = 20) {
        std::uniform_real_distribution<double> coordinate(-reach, reach);
        return {coordinate(generator), coordinate(generator), coordinate(generator)};
    }

    // The seed is fixed and the generator starts anew with each fixture, so a failing point turns
    // up again on the next run and does not depend on which tests ran before.
    std::mt19937 generator{1};
};

Tnormal pattern_of(Pattern_Type type) {
    Tnormal pattern;
    pattern.type = type;
    return pattern;
}

TEST_F(Noise_Test, Random_Numbers_And_Hash_Table_Are_Fixed) {
    EXPECT_THAT(std::vector(Noise_Hash_Table.begin(), Noise_Hash_Table.begin() + 6),
                testing::ElementsAre(2291, 2574, 3654, 1557, 1196, 3388));
    // The sequence is restarted here because its numbers depend on all earlier draws. The three
    // expected values hold only from this seed and in this order.
    Noise_Seed = 1;
    for (const int expected : {27655, 31923, 10872}) EXPECT_EQ(Noise_Rand(), expected);
}

// Noise must equal the x part of DNoise moved up by 0.5 and clamped to the unit range. The sums
// then check that the values centre on 0.5 with a typical distance of about 0.25 from it.
TEST_F(Noise_Test, Is_Smooth_Across_Cells_And_Spread_Around_The_Middle) {
    constexpr int SAMPLES = 3000;
    double sum = 0;
    double squares = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        Vector point = random_point();
        sum += Noise(point);
        squares += Square(Noise(point) - 0.5);
        EXPECT_NEAR(Noise(point), Clamp_Unit(DNoise(point).x + 0.5), 1e-12);

        Vector step;
        step[i % 3] = 1e-6;
        // Rounding one coordinate puts the point on a border between cells, and i % 3 takes the
        // axes in turn. The two samples lie 2e-6 apart on either side, so a gap between
        // neighbouring cells would show as a difference far above the bound.
        point[i % 3] = std::round(point[i % 3]);
        EXPECT_LT(Length(DNoise(point + step) - DNoise(point - step)), 1e-4);
    }
    EXPECT_NEAR(sum / SAMPLES, 0.5, 0.04);
    EXPECT_NEAR(std::sqrt(squares / SAMPLES), 0.25, 0.07);
}

TEST_F(Noise_Test, Is_Defined_Everywhere) {
    // 3e9 is already beyond a 32-bit int, so a cell number cannot come from a bare conversion. For
    // infinity and NaN the result must still be finite, and Cycloidal must stay within -1 and 1; a
    // NaN from it would fail the comparison too.
    for (const double far : {3e9, -3e9, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_TRUE(std::isfinite(Length(DNoise({far, 0.5, -far})))) << far;
        EXPECT_LE(std::abs(Cycloidal(far)), 1);
    }
    // The cells repeat every 4096 units, and 4096e7 is a whole number of such periods. A double
    // holds the sum with its quarter exactly, so the two values can be compared without a
    // tolerance.
    EXPECT_EQ(Noise({0.25 + 4096e7, 0.5, 0.75}), Noise({0.25, 0.5, 0.75}));
}

TEST_F(Noise_Test, Patterns_Follow_Their_Formulas) {
    const Vector p = {0.3, 1.7, -0.4};
    const Turbulence_Warp warp = {.turbulence = {0.1, 0.2, 0.3}, .octaves = 3, .lambda = 3, .omega = 0.25F};
    // Three octaves, each three times finer (lambda) and a quarter as strong (omega), give the
    // scales 1, 3, 9 and the weights 1, 1/4, 1/16. Marble adds the plain sum to x, while bozo and
    // dents move the point by the vector sum first.
    const double turbulence = Noise(p) + Noise(p * 3) / 4 + Noise(p * 9) / 16;
    const Vector drift = DNoise(p) + DNoise(p * 3) / 4 + DNoise(p * 9) / 16;
    const auto stirred = [&](Pattern_Type type) {
        Tnormal pattern = pattern_of(type);
        Get_Turbulence_Warp(pattern.warps) = warp;
        return Evaluate_TPat(pattern, p);
    };
    EXPECT_NEAR(stirred(Pattern_Type::Marble), p.x + 0.1 * turbulence, 1e-9);
    EXPECT_NEAR(stirred(Pattern_Type::Bozo), Noise(p + drift * warp.turbulence), 1e-9);
    EXPECT_NEAR(stirred(Pattern_Type::Dents), std::pow(Noise(p + drift * warp.turbulence), 3), 1e-9);
    // Wood bends x and y by a sine of the stirred coordinate before it takes the distance from the
    // z axis. The fraction of that distance is the value.
    const double ring = std::hypot(p.x + std::sin(2 * PI * 0.1 * (p.x + drift.x)),
                                   p.y + std::sin(2 * PI * 0.2 * (p.y + drift.y)));
    EXPECT_NEAR(stirred(Pattern_Type::Wood), std::fmod(ring, 1), 0.01);
}

TEST_F(Noise_Test, Crackle_Depends_On_The_Point_Alone) {
    // Cells 4096 apart have the same hash, and so the same cracks.
    const Tnormal crackle = pattern_of(Pattern_Type::Crackle);
    // Crackle needs random points in its cells, yet it must leave the shared seed as it was.
    // Otherwise the value at one point would depend on which points were looked at before.
    const std::uint32_t seed = Noise_Seed;
    for (int i = 0; i < 200; ++i) {
        const Vector point = random_point();
        const double value = Evaluate_TPat(crackle, point);
        EXPECT_NEAR(Evaluate_TPat(crackle, point + Vector{4096, 0, 0}), value, 1e-9);

        // On the two sides of a whole x the point belongs to different cells. The values must
        // still agree, or the cracks would break along the cell border.
        const Vector border = {std::round(point.x), point.y, point.z};
        EXPECT_NEAR(Evaluate_TPat(crackle, border + Vector{1e-6, 0, 0}),
                    Evaluate_TPat(crackle, border - Vector{1e-6, 0, 0}), 1e-5);
    }
    EXPECT_EQ(Noise_Seed, seed);
}

TEST_F(Noise_Test, More_Waves_Leave_The_First_Ten_And_The_Random_Numbers_Alone) {
    // A copy, because the calls below change the sources, and the old values are needed for the
    // comparison.
    const std::vector first(Wave_Sources().begin(), Wave_Sources().end());
    const std::uint32_t seed = Noise_Seed;
    // Going down to 3 and up to 25 makes sources 3 to 9 vanish and come back. They must return
    // with the same position and frequency.
    Set_Number_Of_Waves(3);
    Set_Number_Of_Waves(25);
    ASSERT_EQ(first.size(), 10U);
    ASSERT_EQ(Wave_Sources().size(), 25U);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(Wave_Sources()[i].position, first[i].position);
        EXPECT_EQ(Wave_Sources()[i].frequency, first[i].frequency);
    }
    EXPECT_NEAR(Length(Wave_Sources()[24].position), 1, 1e-12);
    EXPECT_EQ(Noise_Seed, seed);
}

TEST_F(Noise_Test, A_Single_Ripple_Is_A_Sine_Around_Its_Source) {
    // With one source the value is (1 + sine) / 2 of the distance in full turns. At 1.25 the sine
    // is 1 and the value 1; at 1.75 the sine is -1 and the value 0. The normal on the crest leans
    // along +x, away from the source.
    Set_Number_Of_Waves(1);
    const Vector crest = Wave_Sources()[0].position + Vector{1.25, 0, 0};
    const Tnormal ripples = pattern_of(Pattern_Type::Ripples);
    EXPECT_NEAR(Evaluate_TPat(ripples, crest), 1, 1e-4);
    EXPECT_NEAR(Evaluate_TPat(ripples, crest + Vector{0.5, 0, 0}), 0, 1e-4);
    EXPECT_LT(Length(Normal_Perturb({0, 1, 0}, ripples, crest) - Normalise({0.5, 1, 0})), 1e-4);
}

TEST_F(Noise_Test, A_Single_Wave_Is_A_Sine_Around_Its_Source_Whose_Height_Falls_With_Its_Frequency) {
    Set_Number_Of_Waves(1);
    const Wave_Source& source = Wave_Sources()[0];
    // One whole wavelength along x, so the fractions of it used below are fractions of a turn.
    const Vector ahead = {1 / source.frequency, 0, 0};
    const Tnormal waves = pattern_of(Pattern_Type::Waves);
    // A quarter turn out from the source is a crest, half a turn out is the level of still water.
    // The crest stands above 1, so it wraps round, with a period a little over 1 that keeps 1 itself.
    const Vector crest = source.position + ahead * 0.25;
    // At the crest the sine is 1 and the wave adds 1 / frequency. In still water that part is 0,
    // which leaves 0.2 * 2.5 = 0.5, the value expected half a turn out.
    const double height = 0.2 * (2.5 + 1 / source.frequency);
    EXPECT_NEAR(Evaluate_TPat(waves, crest), std::fmod(height, 1.00001), 1e-4 / source.frequency);
    EXPECT_NEAR(Evaluate_TPat(waves, source.position + ahead * 0.5), 0.5, 1e-4 / source.frequency);
    const Vector tilted = Normal_Perturb({0, 1, 0}, waves, crest);
    EXPECT_LT(Length(tilted - Normalise({0.5 / source.frequency, 1, 0})), 1e-4);
}

TEST_F(Noise_Test, Wrinkles_Lean_The_Normal_By_The_Size_Of_Ten_Octaves_Of_Noise) {
    Tnormal wrinkles = pattern_of(Pattern_Type::Wrinkles);
    wrinkles.amount = 0.3F;
    for (int i = 0; i < 20; ++i) {
        const Vector point = random_point();
        Vector octaves;
        // Fineness runs from 1 to 512, which is ten octaves, each weighted by its inverse. The
        // absolute values make the parts add up instead of cancelling, so the lean is towards
        // positive x, y and z.
        for (double fineness = 1; fineness < 1024; fineness *= 2) {
            const Vector slope = DNoise(point * fineness);
            octaves += Vector{std::abs(slope.x), std::abs(slope.y), std::abs(slope.z)} / fineness;
        }
        const Vector expected = Normalise(Vector{0, 0, -1} + octaves * 0.3);
        // The amount is stored as a float, so 0.3F differs from the 0.3 above by about 1e-8. The
        // bound leaves room for that.
        EXPECT_LT(Length(Normal_Perturb({0, 0, -1}, wrinkles, point) - expected), 1e-6) << i;
    }
}

}  // namespace
