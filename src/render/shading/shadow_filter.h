// What a surface that is not opaque, and the space in front of it, do to the light of a shadow ray.
#pragma once

#include "maths/colour.h"
#include "objects/object.h"
#include "render/ray_containers.h"

// A ray on its way to a light.
struct Shadow_Ray {
    Ray ray;
    double distance;          // still to go
    Interior_List interiors;  // those of the ray, once it has passed a surface
};

// The light that is left of `colour`. The ray enters or leaves the object's interior, but does not move.
Colour Shadow_Filter_Object(const Istack_Entry& hit, Shadow_Ray& shadow, Colour colour);

// Applies fog and the atmosphere's media over a stretch that ends in open space.
void Shadow_Ray_Atmosphere(const Ray& ray, double depth, Colour& colour);
