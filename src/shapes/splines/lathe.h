// The lathe: a profile of (radius, height) points, turned about the y axis.
#pragma once

#include "objects/object.h"
#include "shapes/splines/spline.h"

Object Create_Lathe(Array<Spline_Segment> profile);
