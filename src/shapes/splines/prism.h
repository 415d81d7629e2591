// The prism: an outline of (x, z) points, swept along the y axis between two heights.
#pragma once

#include "objects/object.h"
#include "shapes/splines/spline.h"

enum class Sweep_Kind {
    Linear,
    Conic,  // the outline is scaled by the height
};

// The prism has its caps.
Object Create_Prism(Array<Spline_Segment> outline, Sweep_Kind sweep, double bottom, double top);
