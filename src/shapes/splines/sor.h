// The surface of revolution: a radius that is a smooth function of the height, turned about the y axis.
#pragma once

#include <span>

#include "objects/object.h"

// At least four (radius, height) points. The outer two only steer the curve; the heights of the others rise.
// The solid has its caps.
Object Create_Sor(std::span<const UV_Vector> points);
