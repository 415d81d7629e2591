// The box tree against a plain test of every box.
#include "objects/bbox_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

std::set<std::uint32_t> visited(const BBox_Tree& tree, const Ray& ray) {
    std::set<std::uint32_t> items;
    // Returning NO_DEPTH_LIMIT keeps the walk from being cut short, so the set holds the boxes
    // behind the first one as well.
    Walk_BBox_Tree(tree, ray, NO_DEPTH_LIMIT, [&](std::uint32_t item) {
        items.insert(item);
        return NO_DEPTH_LIMIT;
    });
    return items;
}

TEST(BBoxTree, NeverMissesACornerAtAnyScaleOrDistanceFromTheOrigin) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto any_vector = [&] { return Vector{unit(random), unit(random), unit(random)}; };
    for (const auto& [size, offset] : {std::pair{1.0, 0.0}, {1e-6, 0.0}, {1e6, 0.0}, {1.0, 1e3}}) {
        std::vector<BBox> boxes;
        for (int i = 0; i < 300; ++i) {
            const Vector corner = any_vector() * size + Uniform_Vector(offset);
            // For an even i the middle factor is i % 2 * size = 0, so half of the boxes are flat
            // in y.
            boxes.push_back({corner, corner + Abs(any_vector()) * Vector{size, i % 2 * size, size} * 0.05});
        }
        const BBox_Tree tree = Build_BBox_Tree(boxes);
        for (std::uint32_t item = 0; item < boxes.size(); ++item) {
            const Vector target = Corners(boxes[item])[item % 8];
            for (const Vector& direction :
                 {Normalise(any_vector()), Vector{1, 0, 0}, Vector{-0.0, -0.0, -1}}) {
                // The ray starts three sizes before a corner and aims exactly at it, where
                // rounding could most easily lose the box.
                const std::set<std::uint32_t> items =
                    visited(tree, {target - direction * 3 * size, direction});
                EXPECT_TRUE(items.contains(item));
                // Containment alone would also pass for a walk that visits all 300 boxes; this
                // bound shows that the tree leaves most of them out.
                EXPECT_LT(items.size(), 15U);
            }
        }
    }
}

TEST(BBoxTree, HoldsAnyNumberOfCoincidentOrEverLargerBoxes) {
    std::vector<BBox> boxes(40000, BBox_Around({}, 1));
    // About 850 boxes grow from the origin, and the diagonal ray enters them all there, after the
    // 40000 equal ones that no split can separate.
    for (double radius = 1e-9; radius < 1e9; radius *= 1.05) {
        boxes.push_back({{0, 0, 0}, Uniform_Vector(radius)});
    }
    EXPECT_EQ(visited(Build_BBox_Tree(boxes), {{-2, -2, -2}, Normalise({1, 1, 1})}).size(), boxes.size());
}

}  // namespace
