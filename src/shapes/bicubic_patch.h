// The bicubic patch: a Bezier surface over 4 x 4 control points, drawn as smooth triangles.
#pragma once

#include "objects/object.h"

// The first index runs with the parameter u, the second with v.
using Control_Net = std::array<std::array<Vector, 4>, 4>;

struct Patch_Settings {
    bool stored = false;  // keeps its triangles, rather than finding them anew for each ray
    double flatness = 0;  // a piece that lies this near to a plane is not halved again
    int u_steps = 0;      // the most halvings in each direction
    int v_steps = 0;
};

Object Create_Bicubic_Patch(const Control_Net& points, const Patch_Settings& settings);
