// Projects the outline of an object, a triangle or eight corners, after clipping it to the view.
#include "render/buffers/projection.h"

#include <algorithm>

#include "core/small_list.h"
#include "objects/basic/box.h"
#include "objects/basic/triangle.h"
#include "shapes/height_field.h"

namespace {

using Outline = Small_List<Vector, 8>;

// Each side of the view adds a corner to a convex polygon; the rest is room for rounding.
using Clipped_Polygon = Small_List<Vector, 20>;

// The outward normals of the four sides of a perspective view.
constexpr Vector VIEW_SIDES[] = {{-1, 0, -1}, {1, 0, -1}, {0, -1, -1}, {0, 1, -1}};

// By the numbers that Corners gives them.
constexpr int BOX_FACES[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 3, 7, 6}, {1, 3, 7, 5}, {0, 2, 6, 4}};

// The view's axes need not have unit length: their scale is what puts the edges of a perspective
// view at |x| = z and |y| = z, so nothing here may normalise them.
Outline in_view_space(std::span<const Vector> points, const Viewpoint& view) {
    Outline outline;
    for (const Vector& point : points) {
        const Vector offset = point - view.origin;
        outline.push_back({Dot(offset, view.x_axis), Dot(offset, view.y_axis), Dot(offset, view.z_axis)});
    }
    return outline;
}

// Some shapes fill an outline that is tighter than their bounding box.
Outline outline_of(const Object_Header& object, const Viewpoint& view) {
    if (const auto vertices = Triangle_Vertices(object)) return in_view_space(*vertices, view);
    if (const auto corners = Box_Corners(object)) return in_view_space(*corners, view);
    if (object.methods == &HField_Methods) return in_view_space(Height_Field_Corners(object), view);
    return in_view_space(Corners(object.bbox), view);
}

// Keeps the part of a convex polygon where the dot product with `side` is at most zero, walking
// its edges in order so that the result is again a polygon in order. An empty polygon stays empty,
// as the loop and its modulo never run.
Clipped_Polygon clip_to_side(const Clipped_Polygon& polygon, const Vector& side) {
    Clipped_Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector& from = polygon[i];
        const Vector& to = polygon[(i + 1) % polygon.size()];
        const double from_beyond = Dot(from, side);
        const double to_beyond = Dot(to, side);
        if (from_beyond <= 0) kept.push_back(from);
        // Only an edge with ends strictly on opposite sides adds a crossing; an end on the side
        // itself was kept as a corner. With distances 1 and -3 the crossing lies 1 / (1 + 3) =
        // 0.25 of the way along.
        if (from_beyond * to_beyond < 0) {
            kept.push_back(from + (to - from) * (from_beyond / (from_beyond - to_beyond)));
        }
    }
    return kept;
}

// The four sides together leave only points with z >= |x| and z >= |y|, so nothing behind the
// viewpoint survives and no near plane is needed.
Clipped_Polygon Clip_Polygon(Clipped_Polygon polygon) {
    for (const Vector& side : VIEW_SIDES) polygon = clip_to_side(polygon, side);
    return polygon;
}

// The points lie within a perspective view. One at the viewpoint itself could be anywhere in the image.
Project_Rect enclose_images(Project_Rect rect, std::span<const Vector> points) {
    for (const Vector& p : points) {
        // The negated test also catches a NaN depth. Once the whole view is returned, enclosing
        // further faces cannot shrink it.
        if (!(p.z > EPSILON)) return WHOLE_VIEW;
        const double scale = 1 / p.z;
        rect = Enclose(rect, {p.x * scale, p.y * scale, p.x * scale, p.y * scale});
    }
    return rect;
}

// A rectangle that is still inverted, as Project_Rect starts out, means that clipping left
// nothing.
Project_Rect perspective_rect(const Outline& outline) {
    const auto in_view = [](const Vector& p) { return std::abs(p.x) <= p.z && std::abs(p.y) <= p.z; };
    // With every corner in view, the images of the corners bound the image of all that lies
    // between them, and clipping can be skipped.
    if (std::ranges::all_of(outline, in_view)) return enclose_images({}, outline);
    if (outline.size() == 3) return enclose_images({}, Clip_Polygon({outline[0], outline[1], outline[2]}));

    // Clipping whole faces, not just corners or edges, finds a box that fills the view while all
    // its corners lie outside it.
    Project_Rect rect;
    for (const auto& [a, b, c, d] : BOX_FACES) {
        rect = enclose_images(rect, Clip_Polygon({outline[a], outline[b], outline[c], outline[d]}));
    }
    return rect;
}

Footprint perspective_footprint(const Object_Header& object, const Viewpoint& view) {
    // Clamping the viewpoint to the box axis by axis gives the box's closest point: from (0, 0,
    // 0), a box from (1, -1, 2) to (3, 1, 4) gives (1, 0, 2). From inside the box the distance is
    // 0.
    const Vector nearest_point = Min(Max(view.origin, object.bbox.lower), object.bbox.upper);
    return {perspective_rect(outline_of(object, view)), Length(nearest_point - view.origin)};
}

// Depth does not scale a parallel image, so the extent in view space is the rectangle. It may
// reach beyond the view until Project_Object clamps it, and the nearest depth is negative for an
// object that begins behind the origin.
Footprint parallel_footprint(const Object_Header& object, const Viewpoint& view) {
    BBox extent = EMPTY_BBOX;
    for (const Vector& p : outline_of(object, view)) extent = Enclose(extent, p);
    return {{extent.lower.x, extent.lower.y, extent.upper.x, extent.upper.y}, extent.lower.z};
}

}  // namespace

std::optional<Footprint> Project_Object(const Object_Header& object, const Viewpoint& view) {
    if (Is_Empty(object.bbox) || Is_Out_Of_View(object.bbox, view)) return {};
    const auto [rect, nearest] =
        view.parallel ? parallel_footprint(object, view) : perspective_footprint(object, view);
    // Must come before the clamping, which could turn an inverted rectangle into one that looks
    // valid.
    if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return {};
    const auto clamp = [](double position) { return std::clamp(position, -1.0, 1.0); };
    return Footprint{{clamp(rect.x1), clamp(rect.y1), clamp(rect.x2), clamp(rect.y2)}, nearest};
}

// Looks for one side of the view with the whole box beyond it. A box that is out of view but
// straddles the planes of the sides is not caught, and is left to the exact projection.
bool Is_Out_Of_View(const BBox& box, const Viewpoint& view) {
    const Vector centre = (box.lower + box.upper) * 0.5 - view.origin;
    const Vector reach = Lengths(box) * 0.5;
    const auto wholly_beyond = [&](const Vector& normal, double offset) {
        // The box's least distance along the normal: a centre at 5 with a reach of 2 begins at 3,
        // which is beyond an offset of 1.
        return Dot(centre, normal) - Dot(reach, Abs(normal)) > offset + EPSILON;
    };
    // In perspective x > z means a positive product with x_axis - z_axis, a plane through the
    // viewpoint. Parallel sides stand at a fixed distance of 1 instead.
    const Vector widening = view.parallel ? Vector{} : view.z_axis;
    const double half_width = view.parallel ? 1 : 0;
    for (const Vector& outwards : {view.x_axis, -view.x_axis, view.y_axis, -view.y_axis}) {
        if (wholly_beyond(outwards - widening, half_width)) return true;
    }
    return wholly_beyond(-view.z_axis, 0);
}
