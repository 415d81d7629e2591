// A box stays aligned with the world's axes until it is rotated. A hit notes its face, which gives the
// normal.
#include "objects/basic/box.h"

#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// Faces crossed within this distance of each other meet in an edge.
constexpr double EDGE_TOLERANCE = 1e-6;

struct Box : Object_Header {
    static constexpr auto DESCRIPTION = "box";

    BBox corners;  // in the box's own space
    Owned<Transform_Pair> transform;
};

struct Face_Crossing {
    double depth;
    Axis axis;
};

struct Box_Crossings {
    Face_Crossing entry;
    Face_Crossing exit;
};

void Compute_Box_BBox(Box& box) {
    box.bbox = box.transform ? Recompute_Object_BBox(box.corners, *box.transform) : box.corners;
}

// Takes the candidate when it narrows the stretch inside the box, which it does by `gain`. On an edge the
// face that the ray meets more squarely wins.
void narrow(Face_Crossing& crossing, const Face_Crossing& candidate, double gain, const Vector& direction) {
    if (gain >= EDGE_TOLERANCE) {
        crossing = candidate;
    } else if (gain >= -EDGE_TOLERANCE &&
               std::abs(direction[candidate.axis]) > std::abs(direction[crossing.axis])) {
        crossing.axis = candidate.axis;
    }
}

std::optional<Box_Crossings> Intersect_Box(const Ray& ray, const BBox& corners) {
    Face_Crossing entry = {0, X};
    Face_Crossing exit = {2 * BBOX_LIMIT, X};
#pragma GCC unroll 3
    for (const Axis axis : AXES) {
        const double to_lower = corners.lower[axis] - ray.origin[axis];
        const double to_upper = corners.upper[axis] - ray.origin[axis];
        const double pace = ray.direction[axis];
        if (std::abs(pace) <= EPSILON) {
            if (to_lower > 0 || to_upper < 0) return {};
            continue;
        }
        const double in = (pace > 0 ? to_lower : to_upper) / pace;
        const double out = (pace > 0 ? to_upper : to_lower) / pace;
        narrow(exit, {out, axis}, exit.depth - out, ray.direction);
        narrow(entry, {in, axis}, in - entry.depth, ray.direction);
        if (exit.depth < entry.depth) return {};
    }
    return Box_Crossings{entry, exit};
}

bool All_Box_Intersections(const Box& box, const Ray& ray, Istack& stack) {
    const Ray local = box.transform ? Inverse_Transform_Ray(ray, *box.transform) : ray;
    const auto push = [&](const Face_Crossing& face, double along_ray) {
        if (face.depth <= MIN_DEPTH || face.depth >= 2 * BBOX_LIMIT) return false;
        Hit_Detail detail;
        detail.hit_normal[face.axis] = local.direction[face.axis] > 0 ? along_ray : -along_ray;
        return Push_Hit(stack, box, ray, face.depth, detail);
    };
    bool found = false;
    if (const auto crossings = Intersect_Box(local, box.corners)) {
        found |= push(crossings->entry, -1);
        found |= push(crossings->exit, 1);
    }
    return Count_Test(Test_Stat::Box_Tests, found);
}

bool Inside_Box(const Vector& point, const Box& box) {
    const Vector p = box.transform ? Inverse_Transform_Point(point, *box.transform) : point;
    return Contains(box.corners, p) != Is_Inverted(box);
}

Vector Box_Normal(const Box& box, const Istack_Entry& hit) {
    const Vector& face = hit.detail.hit_normal;
    return box.transform ? Normalise(Transform_Normal(face, *box.transform)) : face;
}

void Transform_Box(Box& box, const Transform_Pair& transform) {
    Append_Transform(box.transform, transform);
    Compute_Box_BBox(box);
}

// Serves every transform that keeps the faces parallel to the axes.
void move_corners(Box& box, const Vector&, const Transform_Pair& transform) {
    if (box.transform) return Transform_Box(box, transform);
    const Vector a = Transform_Point(box.corners.lower, transform);
    const Vector b = Transform_Point(box.corners.upper, transform);
    box.corners = {Min(a, b), Max(a, b)};
    Compute_Box_BBox(box);
}

constexpr Shape_Methods<Box> BOX_SLOTS = {
    .all_intersections = All_Box_Intersections,
    .inside = Inside_Box,
    .normal = Box_Normal,
    .translate = move_corners,
    .scale = move_corners,
    .transform = Transform_Box,
};
constexpr Object_Methods Box_Methods = Adapt_Methods<BOX_SLOTS>();

}  // namespace

Object Create_Box(const Vector& corner1, const Vector& corner2) {
    Owned<Box> box = Create_Object<Box>(Box_Methods);
    box->corners = {Min(corner1, corner2), Max(corner1, corner2)};
    Compute_Box_BBox(*box);
    return box;
}

std::optional<std::array<Vector, 8>> Box_Corners(const Object_Header& object) {
    const Box* box = Shape_If<Box>(object, Box_Methods);
    if (!box) return {};
    std::array<Vector, 8> corners = Corners(box->corners);
    if (box->transform) {
        for (Vector& corner : corners) corner = Transform_Point(corner, *box->transform);
    }
    return corners;
}
