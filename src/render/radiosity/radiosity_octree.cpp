// Chooses a sample's cell, and grows the tree upwards and downwards until it has that cell.
#include "render/radiosity/radiosity_octree.h"

namespace {

// Cells are counted from minus this on every axis.
constexpr double GRID_OFFSET = 1e7;

// Keeps the cell indices well within an int.
constexpr double MAX_INDEX = 1e9;

double cell_edge(const Octree_Id& id) { return std::ldexp(1.0, id.size); }

Vector cell_centre(const Octree_Id& id) {
    const Vector in_edges = {id.index[X] + 0.5, id.index[Y] + 0.5, id.index[Z] + 0.5};
    return in_edges * cell_edge(id) - Uniform_Vector(GRID_OFFSET);
}

// The shift rounds down for negative indices too, so -1 stays -1 and 0 stays 0: no ancestor
// crosses the corner that cells are counted from.
Octree_Id Octree_Parent_Id(const Octree_Id& id) {
    return {{id.index[X] >> 1, id.index[Y] >> 1, id.index[Z] >> 1}, id.size + 1};
}

// An id that is already this large or larger comes back unchanged.
Octree_Id ancestor_of_size(Octree_Id id, int size) {
    while (id.size < size) id = Octree_Parent_Id(id);
    return id;
}

// One edge from the centre is half the cell plus the half edge of widening. Children_Near tests
// the same span, and a mismatch would make lookups miss samples.
bool widened_cell_holds(const Octree_Id& id, const Vector& lower, const Vector& upper) {
    const Vector centre = cell_centre(id);
    const double reach = cell_edge(id);
    return std::ranges::all_of(AXES, [&](Axis axis) {
        return lower[axis] >= centre[axis] - reach && upper[axis] < centre[axis] + reach;
    });
}

Octree_Id Octree_Sphere_Id(const Vector& centre, double radius) {
    const Vector lower = centre - Uniform_Vector(radius);
    const Vector upper = centre + Uniform_Vector(radius);
    const double finest_edge = (GRID_OFFSET + Max_Component(Abs(lower))) / MAX_INDEX;

    // The exponent is rounded down: a diameter of 6 gives edge 4. Near the origin the finest edge
    // is about 0.01, so 2^-7 falls short and is raised to 2^-6.
    Octree_Id base = {.size = std::ilogb(std::max(2 * radius, finest_edge))};
    if (cell_edge(base) < finest_edge) ++base.size;
    for (const Axis axis : AXES) {
        base.index[axis] = Floor_To_Int((lower[axis] + GRID_OFFSET) / cell_edge(base));
    }

    // The diameter is below two base edges, so a sphere that fits no cell here fits one size up.
    // At edge 4, a span from 1 to 7 fits neither -2 to 6 nor 2 to 10, but at edge 8 it fits -4 to
    // 12.
    for (;; base = Octree_Parent_Id(base)) {
        const auto [x, y, z] = base.index;
        for (int step = 0; step < 8; ++step) {
            const Octree_Id id = {{x + (step >> 2), y + (step >> 1 & 1), z + (step & 1)}, base.size};
            if (widened_cell_holds(id, lower, upper)) return id;
        }
    }
}

Owned<Octree_Node> new_node(const Octree_Id& id) {
    return Make_Owned<Octree_Node>(Octree_Node{id, cell_centre(id), cell_edge(id)});
}

int octant(bool x, bool y, bool z) { return 4 * x + 2 * y + z; }

// The place of a child, which the caller fills if it is empty.
Owned<Octree_Node>& claim_child(Octree_Node& parent, const Octree_Id& child) {
    const int slot = octant(child.index[X] & 1, child.index[Y] & 1, child.index[Z] & 1);
    // Octree_Visit_Point follows a set bit without testing the pointer, so the slot must not stay
    // empty.
    parent.occupied |= 1U << slot;
    return parent.children[slot];
}

void Octree_Grow_Root(Owned<Octree_Node>& root) {
    const Octree_Id id = root->id;
    Owned<Octree_Node> parent = new_node(Octree_Parent_Id(id));
    // Once this root becomes a child itself, May_Reach judges the whole subtree by these bounds.
    parent->extent = root->extent;
    parent->longest_distance = root->longest_distance;
    claim_child(*parent, id) = std::move(root);
    root = std::move(parent);
}

}  // namespace

void Octree_Insert(Octree& tree, const Ambient_Sample& sample, double radius) {
    // Phrased as a negation so that NaN is refused too.
    if (!(Length(sample.point) < OCTREE_LIMIT && radius >= 0)) return;
    const Octree_Id id = Octree_Sphere_Id(sample.point, std::min(radius, OCTREE_LIMIT));

    // Here a set bit means the negative side. Cells of one octant have a common ancestor, so
    // growing the root ends.
    Owned<Octree_Node>& root = tree[octant(id.index[X] < 0, id.index[Y] < 0, id.index[Z] < 0)];
    if (!root) root = new_node(id);
    while (root->id != ancestor_of_size(id, root->id.size)) Octree_Grow_Root(root);

    Octree_Node* node = root.get();
    while (true) {
        node->extent = Enclose(node->extent, sample.point);
        node->longest_distance = std::max(node->longest_distance, sample.harmonic_distance);
        if (node->id == id) break;
        const Octree_Id child_id = ancestor_of_size(id, node->id.size - 1);
        Owned<Octree_Node>& child = claim_child(*node, child_id);
        if (!child) child = new_node(child_id);
        node = child.get();
    }
    node->samples.push_back(sample);
}
