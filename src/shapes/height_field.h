// A landscape in the unit cube, with a height for every pixel of an image. Its inside is all that lies below.
#pragma once

#include "objects/object.h"
#include "shapes/height_grid.h"

extern const Object_Methods HField_Methods;

Object Create_HField(const Image_Record& image, Height_Encoding encoding);

// Cuts away the surface below `level`, which runs from 0 to 1 like the heights in the unit cube.
void Set_Water_Level(Object_Header& height_field, double level);

// Of the box around its surface, in world space and in the order of Corners().
std::array<Vector, 8> Height_Field_Corners(const Object_Header& height_field);
