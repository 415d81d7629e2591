// Every kind of spline is turned into Bezier segments, so that neighbours share their joint exactly.
#include "shapes/splines/spline.h"

namespace {

// A Bezier segment with a doubled control point stands still at that end; this far in, it has a direction.
constexpr double TANGENT_MARGIN = 1e-7;

template <typename... Points>
Spline_Segment bezier_segment(const Points&... points) {
    return Plane_Curve<sizeof...(Points) - 1>{{points.u...}, {points.v...}};
}

// At each of its points, a quadratic or cubic spline runs parallel to the line between the two neighbours.
Spline_Segment make_segment(Spline_Kind kind, std::span<const UV_Vector> p) {
    if (kind == Spline_Kind::Linear) return bezier_segment(p[0], p[1]);
    if (kind == Spline_Kind::Quadratic) return bezier_segment(p[1], p[1] + (p[2] - p[0]) * (1.0 / 4), p[2]);
    if (kind == Spline_Kind::Bezier) return bezier_segment(p[3], p[2], p[1], p[0]);
    return bezier_segment(p[1], p[1] + (p[2] - p[0]) * (1.0 / 6), p[2] - (p[3] - p[1]) * (1.0 / 6), p[2]);
}

BBox segment_extent(const Spline_Segment& segment) {
    const auto extent = [](const auto& curve) {
        const Value_Range u = Range_Of(curve.u);
        const Value_Range v = Range_Of(curve.v);
        return BBox{{u.lowest, v.lowest, 0}, {u.highest, v.highest, 0}};
    };
    return std::visit(extent, segment);
}

}  // namespace

void Append_Segments(Array<Spline_Segment>& segments, Spline_Kind kind, std::span<const UV_Vector> points) {
    const bool bezier = kind == Spline_Kind::Bezier;
    const std::size_t needed =
        bezier ? BEZIER_SEGMENT_POINTS : Leading_Guides(kind) + 2 + Trailing_Guides(kind);
    for (; points.size() >= needed; points = points.subspan(bezier ? needed : 1)) {
        segments.push_back(make_segment(kind, points));
    }
}

UV_Vector Tangent(const Spline_Segment& segment, double t) {
    t = std::clamp(t, TANGENT_MARGIN, 1 - TANGENT_MARGIN);
    const auto tangent = [t](const auto& curve) {
        return UV_Vector{Evaluate_With_Slope(curve.u, t).slope, Evaluate_With_Slope(curve.v, t).slope};
    };
    return std::visit(tangent, segment);
}

Spline Make_Spline(Array<Spline_Segment> segments) {
    Spline spline = {std::move(segments)};
    for (const Spline_Segment& segment : spline.segments) {
        spline.extents.push_back(segment_extent(segment));
        spline.extent = Enclose(spline.extent, spline.extents.back());
    }
    spline.tree = Build_BBox_Tree(spline.extents);
    return spline;
}

bool Encloses(const Spline& spline, const UV_Vector& point) {
    const Ray rightwards = {{point.u, point.v, 0}, {1, 0, 0}};
    if (!Contains(spline.extent, rightwards.origin)) return false;

    bool inside = false;
    const auto count_crossings = [&](const auto& curve) {
        For_Each_Crossing(curve.v - point.v, [&](double t) { inside ^= Evaluate(curve.u, t) >= point.u; });
    };
    Walk_BBox_Tree(spline.tree, rightwards, NO_DEPTH_LIMIT, [&](std::uint32_t index) {
        std::visit(count_crossings, spline.segments[index]);
        return NO_DEPTH_LIMIT;
    });
    return inside;
}
