// Where an object appears from a viewpoint: the camera, or a light looking through one face of a cube.
#pragma once

#include <optional>

#include "objects/object.h"

// A point has the view coordinates (x, y, z) = its offset from `origin`, dotted with the three axes.
// The view shows |x| <= z and |y| <= z, or, when it is parallel, |x| <= 1 and |y| <= 1 for z >= 0.
struct Viewpoint {
    Vector origin;
    Vector x_axis;
    Vector y_axis;
    Vector z_axis;  // of length 1 in a parallel view
    bool parallel = false;
};

// A rectangle within the view's image, which runs from -1 to 1 both ways.
struct Project_Rect {
    double x1 = 1;
    double y1 = 1;
    double x2 = -1;
    double y2 = -1;
};

constexpr Project_Rect WHOLE_VIEW = {-1, -1, 1, 1};

constexpr Project_Rect Enclose(const Project_Rect& a, const Project_Rect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

struct Footprint {
    Project_Rect rect;
    double nearest;  // no ray from the viewpoint reaches the object sooner
};

// Nothing when the object is out of view.
std::optional<Footprint> Project_Object(const Object_Header& object, const Viewpoint& view);

// A quick test that errs on the side of false.
bool Is_Out_Of_View(const BBox& box, const Viewpoint& view);
