// A hierarchy of boxes over numbered items, and the walk of a ray through it. It serves the scene's objects
// as well as the triangles of a mesh.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/ownership.h"
#include "core/statistics.h"
#include "objects/bbox.h"
#include "objects/ray.h"

// One value for each child of a node; the compiler works on all four at once.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

constexpr int NODE_WIDTH = 4;

// The builder keeps to this depth, which bounds the stack of every walk.
constexpr int MAX_TREE_DEPTH = 48;

// A child is a node, by its index, or an item, by the complement of its number.
using Child_Link = std::int32_t;

constexpr Child_Link Item_Link(std::uint32_t number) { return ~static_cast<Child_Link>(number); }
constexpr bool Is_Item(Child_Link link) { return link < 0; }
constexpr std::uint32_t Item_Number(Child_Link link) { return static_cast<std::uint32_t>(~link); }

struct BBox_Node {
    static constexpr auto DESCRIPTION = "bounding box node";

    Float4 planes[2][3];  // the lower and the upper faces of the children, by axis, rounded outwards
    Child_Link children[NODE_WIDTH];
    int child_count;
};

inline BBox Child_BBox(const BBox_Node& node, int lane) {
    const auto corner = [&](const Float4* planes) {
        return Vector{planes[X][lane], planes[Y][lane], planes[Z][lane]};
    };
    return {corner(node.planes[0]), corner(node.planes[1])};
}

struct BBox_Tree {
    Array<BBox_Node> nodes;  // the root first; none without items
};

// Item i is the one with the box `box_of(i)`; those with an empty box are left out.
BBox_Tree Build_BBox_Tree(std::size_t item_count, const std::function<BBox(std::size_t)>& box_of);

inline BBox_Tree Build_BBox_Tree(std::span<const BBox> boxes) {
    return Build_BBox_Tree(boxes.size(), [&](std::size_t item) { return boxes[item]; });
}

// Bit i is set where lane i of a comparison holds.
inline unsigned Lane_Bits(Int4 comparison) {
#ifdef __SSE__
    return __builtin_ia32_movmskps(reinterpret_cast<Float4>(comparison));
#else
    const Int4 bits = comparison & Int4{1, 2, 4, 8};
    return bits[0] | bits[1] | bits[2] | bits[3];
#endif
}

// What the slab test needs of a ray. It is in single precision, with every rounding in favour of a hit.
struct Ray_Slab_Info {
    Float4 entry_origin[3];
    Float4 exit_origin[3];
    Float4 inverse_direction[3];
    int entry_side[3];  // 0 where the ray enters through the lower face
};

// Covers the rounding of a few single-precision operations.
constexpr float FLOAT_SLACK = 0x1p-21F;

[[gnu::always_inline]] inline Ray_Slab_Info Compute_Ray_Slab_Info(const Ray& ray) {
    const Float4 origin = {float(ray.origin.x), float(ray.origin.y), float(ray.origin.z)};
    const Float4 inverse =
        1 / Float4{float(ray.direction.x), float(ray.direction.y), float(ray.direction.z), 1};
    const Float4 doubt = (origin < 0 ? -origin : origin) * FLOAT_SLACK;
    const Float4 forwards = inverse < 0 ? -doubt : doubt;
    const auto spread = [](float value) { return Float4{value, value, value, value}; };

    Ray_Slab_Info info;
#pragma GCC unroll 3
    for (int axis = 0; axis < 3; ++axis) {
        info.entry_origin[axis] = spread((origin + forwards)[axis]);
        info.exit_origin[axis] = spread((origin - forwards)[axis]);
        info.inverse_direction[axis] = spread(inverse[axis]);
        info.entry_side[axis] = inverse[axis] < 0;
    }
    return info;
}

struct Slab_Hits {
    unsigned lanes;  // the children that the ray meets before `limit`
    Float4 entry;    // where it enters them
};

// A ray that lies in a face gives NaN on that axis, which the comparisons pass over.
[[gnu::always_inline]] inline Slab_Hits Test_Slabs(const BBox_Node& node, const Ray_Slab_Info& ray,
                                                   float limit) {
    Float4 entry = {};
    Float4 exit = {limit, limit, limit, limit};
#pragma GCC unroll 3
    for (int axis = 0; axis < 3; ++axis) {
        const int side = ray.entry_side[axis];
        const Float4 in = (node.planes[side][axis] - ray.entry_origin[axis]) * ray.inverse_direction[axis];
        const Float4 out =
            (node.planes[1 - side][axis] - ray.exit_origin[axis]) * ray.inverse_direction[axis];
        entry = in > entry ? in : entry;
        exit = out < exit ? out : exit;
    }
    entry *= 1 - FLOAT_SLACK;
    return {Lane_Bits(entry <= exit), entry};
}

// A child that a walk has still to visit.
struct Pending_Child {
    Child_Link link;
    float entry;
};

// Makes the nearest child that the ray meets the `next` and stacks the others, nearer ones on top. False when
// it meets none.
[[gnu::always_inline]] inline bool Enter_Node(const BBox_Node& node, const Ray_Slab_Info& ray, float limit,
                                              Pending_Child& next, Pending_Child*& top,
                                              Test_Counters& counters) {
    const Slab_Hits hits = Test_Slabs(node, ray, limit);
    counters.tests += node.child_count;
    unsigned lanes = hits.lanes & ((1U << node.child_count) - 1);
    if (lanes == 0) return false;

    const auto take_child = [&] {
        const int lane = __builtin_ctz(lanes);
        lanes &= lanes - 1;
        ++counters.succeeded;
        return Pending_Child{node.children[lane], hits.entry[lane]};
    };
    next = take_child();
    Pending_Child* const first = top;
    while (lanes != 0) {
        Pending_Child child = take_child();
        if (child.entry < next.entry) std::swap(child, next);
        Pending_Child* place = top++;
        for (; place != first && place[-1].entry < child.entry; --place) *place = place[-1];
        *place = child;
    }
    return true;
}

constexpr double NO_DEPTH_LIMIT = 2 * BBOX_LIMIT;

// What a visitor returns to end the walk.
constexpr double STOP_WALK = -1;

// Calls `visit(item)` for the items whose boxes the ray enters before `limit`, nearer boxes first as a rule.
// The visitor returns the limit from then on. The ray's direction may have any length, and walks may nest.
template <typename Visitor>
void Walk_BBox_Tree(const BBox_Tree& tree, const Ray& ray, double limit, Visitor&& visit,
                    Test_Stat counter = Test_Stat::Bounding_Box_Tests) {
    if (tree.nodes.empty()) return;
    const Ray_Slab_Info info = Compute_Ray_Slab_Info(ray);

    Pending_Child stack[MAX_TREE_DEPTH * (NODE_WIDTH - 1)];
    Pending_Child* top = stack;
    float reach = static_cast<float>(limit);
    Test_Counters counters;

    Pending_Child next = {0, 0};
    while (true) {
        if (Is_Item(next.link)) {
            reach = static_cast<float>(visit(Item_Number(next.link)));
        } else if (Enter_Node(tree.nodes[next.link], info, reach, next, top, counters)) {
            continue;
        }
        while (top != stack && top[-1].entry > reach) --top;
        if (top == stack) break;
        next = *--top;
    }
    Count_Tests(counter, counters.tests, counters.succeeded);
}

// Calls `visit(item)` for the items whose boxes hold the point.
template <typename Visitor>
void Visit_Boxes_At(const BBox_Tree& tree, const Vector& point, const Visitor& visit, Child_Link link = 0) {
    if (tree.nodes.empty()) return;
    const BBox_Node& node = tree.nodes[link];
    unsigned lanes = (1U << node.child_count) - 1;
    for (const Axis axis : AXES) {
        const float place = static_cast<float>(point[axis]);
        lanes &= Lane_Bits((node.planes[0][axis] <= place) & (node.planes[1][axis] >= place));
    }
    for (; lanes != 0; lanes &= lanes - 1) {
        const Child_Link child = node.children[__builtin_ctz(lanes)];
        if (Is_Item(child)) visit(Item_Number(child));
        else Visit_Boxes_At(tree, point, visit, child);
    }
}
