// The sample cache against a plain search, and the spread of the gather's directions.
#include "render/radiosity/radiosity_octree.h"

#include <gtest/gtest.h>

#include <random>

#include "render/radiosity/radiosity_directions.h"

namespace {

TEST(Radiosity_Octree, OffersJustTheSamplesThatReachThePoint) {
    // The fixed seed repeats the same samples and points in every run.
    std::mt19937 random(1);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    const auto in_cube = [&] { return Vector{between(-1, 1), between(-1, 1), between(-1, 1)}; };

    // The largest scales lie on both sides of the corner that cells are counted from.
    for (const double scale : {10.0, 1e4, 1e8, 1e11}) {
        Octree tree;
        // Sized before the first insertion, so no sample moves in memory while the tree is in use.
        std::vector<Ambient_Sample> samples(500);
        for (Ambient_Sample& sample : samples) {
            // Reaches run from a billionth to a tenth of the scale, so samples of very different
            // sizes share one tree.
            sample = {.point = in_cube() * scale,
                      .harmonic_distance = static_cast<float>(scale * std::pow(10, between(-9, -1)))};
            Octree_Insert(tree, sample, sample.harmonic_distance);
        }
        for (const Ambient_Sample& near : samples) {
            // The point falls in a cube around the sample, whose corners lie 1.73 times its reach
            // away. About half of the points are within reach of it.
            const Vector point = near.point + in_cube() * near.harmonic_distance;
            int offered = 0;
            Octree_Visit_Point(tree, point, 1, [&](const Ambient_Sample&) { ++offered; });
            const auto reaches = [&](const Ambient_Sample& sample) {
                return Length(point - sample.point) < sample.harmonic_distance;
            };
            ASSERT_EQ(offered, std::ranges::count_if(samples, reaches)) << scale;
        }
    }
}

TEST(Radiosity_Directions, EveryLeadingPartFollowsTheCosine) {
    ASSERT_EQ(Radiosity_Directions().size(), 1600);
    for (const int count : {30, 100, 400, 1600}) {
        Vector sum;
        int near_pole = 0;
        for (const Vector& direction : Radiosity_Directions().first(count)) {
            ASSERT_GT(direction.z, 0);
            ASSERT_NEAR(Length(direction), 1, 1e-12);
            sum += direction;
            // The squared height is over 0.5 within 45 degrees of the pole, where a
            // cosine-weighted spread puts half of its directions.
            near_pole += Square(direction.z) > 0.5;
        }
        // The mean of such directions is 2/3 along z and nothing sideways: 30 of them should add
        // up to about <0, 0, 20>.
        EXPECT_LT(Length(sum - count * Vector{0, 0, 2.0 / 3}), 1.5) << count;
        EXPECT_NEAR(near_pole, count / 2.0, 3) << count;
    }
}

}  // namespace
