// A ring around the y axis: the points at `minor` from a circle of radius `major`.
#pragma once

#include "objects/object.h"

Object Create_Torus(double major, double minor);
