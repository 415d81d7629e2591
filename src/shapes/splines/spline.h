// Curves in a plane, made of polynomial segments: the profile of a lathe and the outline of a prism.
#pragma once

#include <span>
#include <variant>

#include "maths/bernstein.h"
#include "objects/bbox_tree.h"

enum class Spline_Kind { Linear, Quadratic, Cubic, Bezier };

constexpr int BEZIER_SEGMENT_POINTS = 4;

// The number of points before and behind a run that only steer the curve.
constexpr std::size_t Leading_Guides(Spline_Kind kind) {
    return kind == Spline_Kind::Quadratic || kind == Spline_Kind::Cubic;
}
constexpr std::size_t Trailing_Guides(Spline_Kind kind) { return kind == Spline_Kind::Cubic; }

template <int DEGREE>
struct Plane_Curve {
    Bernstein<DEGREE> u;
    Bernstein<DEGREE> v;

    UV_Vector at(double t) const { return {Evaluate(u, t), Evaluate(v, t)}; }
};

using Spline_Segment = std::variant<Plane_Curve<1>, Plane_Curve<2>, Plane_Curve<3>>;

// Appends as many segments as the run of points, with its guides, is good for.
void Append_Segments(Array<Spline_Segment>& segments, Spline_Kind kind, std::span<const UV_Vector> points);

// The direction of the curve, of any length.
UV_Vector Tangent(const Spline_Segment& segment, double t);

// Boxes in the plane of a spline hold u as x and v as y, and are flat in z.
struct Spline {
    Array<Spline_Segment> segments;
    Array<BBox> extents;  // one for each segment
    BBox extent = EMPTY_BBOX;
    BBox_Tree tree;  // over `extents`
};

Spline Make_Spline(Array<Spline_Segment> segments);

// True when the point is within the spline's extent and the curve passes an odd number of times on its right.
bool Encloses(const Spline& spline, const UV_Vector& point);

// A tree over the segments in the space of a shape, where `sweep(extent)` is the box that a segment sweeps.
template <typename Sweep>
BBox_Tree Build_Swept_Tree(const Spline& spline, const Sweep& sweep) {
    Array<BBox> boxes = spline.extents;
    for (BBox& box : boxes) box = sweep(box);
    return Build_BBox_Tree(boxes);
}
