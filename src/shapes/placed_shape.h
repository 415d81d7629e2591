// A shape that is defined in a space of its own and placed in the world by a transform.
#pragma once

#include "objects/shape_methods.h"

struct Placed_Shape : Object_Header {
    Transform_Pair transform;
    BBox own_bbox;
};

inline void Set_Own_BBox(Placed_Shape& shape, const BBox& box) {
    shape.own_bbox = box;
    shape.bbox = Recompute_Object_BBox(box, shape.transform);
}

template <typename Shape>
void Transform_Placed_Shape(Shape& shape, const Transform_Pair& transform) {
    shape.transform = Combine_Transforms(shape.transform, transform);
    Set_Own_BBox(shape, shape.own_bbox);
}

// From a vector of any length that is perpendicular to the surface in the shape's own space.
inline Vector World_Normal(const Vector& own_normal, const Placed_Shape& shape) {
    return Safe_Normalise(Transform_Normal(own_normal, shape.transform));
}
