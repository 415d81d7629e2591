// Warps move a point on its way from world space into a pattern's own space.
#pragma once

#include <variant>

#include "core/ownership.h"
#include "maths/transform.h"
#include "texture/noise.h"

// The turbulence written directly in a pattern. Some patterns work it into their formula.
struct Classic_Turbulence : Turbulence_Warp {};

// Repeats the slice from 0 to `width` along one axis.
struct Repeat_Warp {
    Axis axis = X;
    float width = 1;
    Vector flip = {1, 1, 1};  // -1 on the axes that are mirrored in every other slice
    Vector offset;            // added once per slice
};

// Draws the pattern towards a centre.
struct Black_Hole_Warp {
    Vector centre;
    Vector repeat;  // the size of the blocks that each hold one hole; 0 along an axis without blocks
    Vector jitter;  // how far a repeated hole may stray
    double strength = 1;
    double radius = 1;
    double falloff = 2;
    int type = 0;  // only type 0 has an effect
    bool inverse = false;
    bool repeats = false;
};

// Blocks of black holes are no smaller than this.
constexpr double MIN_BLACK_HOLE_REPEAT = 0.001;

struct Transform_Warp {
    Matrix4 inverse = IDENTITY_MATRIX;
};

struct Warp
    : std::variant<Transform_Warp, Classic_Turbulence, Turbulence_Warp, Repeat_Warp, Black_Hole_Warp> {
    static constexpr auto DESCRIPTION = "warp";

    using variant::variant;
};

// In the order written, except that the classic turbulence comes first. A point passes them last to first.
using Warp_List = Array<Warp>;

inline const Turbulence_Warp* Find_Classic_Turbulence(const Warp_List& warps) {
    return warps.empty() ? nullptr : std::get_if<Classic_Turbulence>(&warps.front());
}

// The classic turbulence of the list, which is added if it is missing.
Turbulence_Warp& Get_Turbulence_Warp(Warp_List& warps);

struct Pattern_Header;

// From the space around the pattern into its own.
Vector Warp_Point(const Vector& point, const Pattern_Header& pattern);
