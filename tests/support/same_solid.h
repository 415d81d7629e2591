// Checks a shape against the same solid made another way.
#pragma once

#include <string>
#include <vector>

struct Solid_Pair {
    std::string text;
    std::string reference;
    double tolerance = 1e-6;  // of a depth
};

// Both must have the same inside, and the same hits and normals for rays on a grid of quarter units that run
// along each axis, all but along it, and obliquely, from near and from far. They must lie within 2 units of
// the origin, and no ray of the grid may graze them. Orthographic pictures along each axis must agree too.
void Expect_Same_Solids(const std::vector<Solid_Pair>& pairs);
