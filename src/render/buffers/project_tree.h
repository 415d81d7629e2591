// The scene's hierarchy as seen from one viewpoint: a tree of rectangles, in which a ray from there is a
// single point. A grid over the image lets the ray skip the upper levels: each cell lists the objects and
// the small subtrees that reach into it.
#pragma once

#include "objects/bbox_tree.h"
#include "render/buffers/projection.h"

// Image positions are counted in steps of 1 / PROJECTION_SCALE, which fit 16 bits.
constexpr double PROJECTION_SCALE = 32000;

// An x and a y for each child of a node.
using Short8 = std::int16_t __attribute__((vector_size(16)));

// The children are sorted, the nearest first.
struct Project_Node {
    static constexpr auto DESCRIPTION = "vista/light tree node";

    Short8 lower = Short8{} + 1;  // beyond `upper`, so that an unused slot holds no point
    Short8 upper = {};
    Float4 nearest = {};
    Child_Link children[NODE_WIDTH] = {};
};

// Square cells, 2^shift steps wide, from the corner (x, y) on.
struct Project_Grid {
    int x = 0;
    int y = 0;
    int shift = 0;
    unsigned columns = 0;
    unsigned rows = 0;

    unsigned column_of(int position) const { return static_cast<unsigned>(position - x) >> shift; }
    unsigned row_of(int position) const { return static_cast<unsigned>(position - y) >> shift; }
};

struct Project_Tree {
    Array<Project_Node> nodes;
    Project_Grid grid;
    Array<Project_Node> cell_lists;    // of all cells in turn, each nearest first
    Array<std::uint32_t> cell_starts;  // where each list starts, and where the last one ends
};

enum class Project_Objects { All, Shadow_Casters };

Project_Tree Build_Project_Tree(const Viewpoint& view, Project_Objects which);

template <typename Visitor>
struct Project_Walk {
    const Project_Tree& tree;
    Visitor& visit;
    Short8 point;
    float reach;
    Test_Counters& counters;

    [[gnu::always_inline]] void enter(const Project_Node& node) {
        const auto outside = reinterpret_cast<Int4>((point < node.lower) | (point > node.upper));
        counters.tests += NODE_WIDTH;
        for (unsigned lanes = Lane_Bits(outside == 0); lanes != 0; lanes &= lanes - 1) {
            const int lane = __builtin_ctz(lanes);
            if (node.nearest[lane] > reach) return;
            ++counters.succeeded;
            const Child_Link link = node.children[lane];
            if (Is_Item(link)) reach = static_cast<float>(visit(Item_Number(link)));
            else descend(link);
        }
    }
    [[gnu::noinline]] void descend(Child_Link link) { enter(tree.nodes[link]); }
};

// Calls `visit(item)` for the objects that cover the image point and begin within `limit` of the viewpoint,
// nearer ones first as a rule. The visitor returns the limit from then on, or STOP_WALK.
template <typename Visitor>
void Walk_Project_Tree(const Project_Tree& tree, double x, double y, double limit, Test_Stat stat,
                       Visitor& visit) {
    const auto across = static_cast<std::int16_t>(To_Int(x * PROJECTION_SCALE));
    const auto up = static_cast<std::int16_t>(To_Int(y * PROJECTION_SCALE));
    const unsigned column = tree.grid.column_of(across);
    const unsigned row = tree.grid.row_of(up);
    if (column >= tree.grid.columns || row >= tree.grid.rows) return;

    const Short8 point = {across, up, across, up, across, up, across, up};
    Project_Walk<Visitor> walk = {tree, visit, point, static_cast<float>(limit), frame_stats[stat]};
    const std::uint32_t* start = &tree.cell_starts[row * tree.grid.columns + column];
    for (const Project_Node& node : std::span(tree.cell_lists.data() + start[0], start[1] - start[0])) {
        if (node.nearest[0] > walk.reach) break;
        walk.enter(node);
    }
}
