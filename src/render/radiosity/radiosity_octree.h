// The cache of radiosity samples: a sparse octree of cubes whose edges are powers of two. A sample is kept in
// the smallest cell that, widened by half an edge on every side, holds the sphere in which it may be reused.
#pragma once

#include <array>
#include <bit>

#include "core/ownership.h"
#include "maths/colour.h"
#include "objects/bbox.h"

// No coordinate or distance of a sample lies beyond this.
constexpr double OCTREE_LIMIT = 1e12;

// What one gather found.
struct Ambient_Sample {
    static constexpr auto DESCRIPTION = "octree block";

    Vector point;
    float harmonic_distance = 0;  // the harmonic mean of the distances to the surfaces around
    int bounce_depth = 1;
    Vector normal;
    Vector nearest_direction;  // towards the nearest of those surfaces
    float nearest_distance = 0;
    Colour illuminance;
    std::array<Colour, 3> gradients;  // the change of illuminance per unit along x, y and z
};

struct Octree_Id {
    std::array<int, 3> index;  // counted in edges, from a corner far on the negative side
    int size;                  // the edge is 2 to this power

    bool operator==(const Octree_Id&) const = default;
};

struct Octree_Node {
    static constexpr auto DESCRIPTION = "octree node";

    Octree_Id id;
    Vector centre;
    double edge;

    // Over the samples of the node and all below it. They lie on surfaces, so they fill little of the cell.
    BBox extent = {Uniform_Vector(OCTREE_LIMIT), Uniform_Vector(-OCTREE_LIMIT)};
    float longest_distance = 0;

    unsigned occupied = 0;                       // one bit for each child that exists
    std::array<Owned<Octree_Node>, 8> children;  // bits 2, 1 and 0 of the index choose the upper x, y and z
    Array<Ambient_Sample> samples;
};

// No cell spans the corner that cells are counted from, so each octant around it has a root of its own.
using Octree = std::array<Owned<Octree_Node>, 8>;

// Keeps a sample that may be reused within `radius`, unless it lies out of the tree's reach.
void Octree_Insert(Octree& tree, const Ambient_Sample& sample, double radius);

// One bit for each child whose widened cell holds the point.
inline unsigned Children_Near(const Octree_Node& node, const Vector& point) {
    const double margin = node.edge / 4;
    const auto along = [margin](double offset, unsigned lower_children) {
        if (std::abs(offset) >= 3 * margin) return 0U;
        return (offset < margin ? lower_children : 0) | (offset >= -margin ? ~lower_children : 0);
    };
    const Vector offset = point - node.centre;
    return node.occupied & along(offset.x, 0b00001111) & along(offset.y, 0b00110011) &
           along(offset.z, 0b01010101);
}

inline bool May_Reach(const Octree_Node& node, const Vector& point, double error_bound) {
    const Vector nearest = Min(Max(point, node.extent.lower), node.extent.upper);
    return Length_Squared(point - nearest) < Square(node.longest_distance * error_bound);
}

// Calls `visit` with each sample of the cells around the point that is nearer than its harmonic distance
// times `error_bound`: smaller cells first, and newest first.
template <typename Visitor>
void Octree_Visit_Point(const Octree_Node& node, const Vector& point, double error_bound,
                        const Visitor& visit) {
    for (unsigned near = Children_Near(node, point); near != 0; near &= near - 1) {
        const Octree_Node& child = *node.children[std::countr_zero(near)];
        if (May_Reach(child, point, error_bound)) Octree_Visit_Point(child, point, error_bound, visit);
    }
    for (std::size_t i = node.samples.size(); i-- > 0;) {
        const Ambient_Sample& sample = node.samples[i];
        if (Length_Squared(point - sample.point) < Square(sample.harmonic_distance * error_bound)) {
            visit(sample);
        }
    }
}

template <typename Visitor>
void Octree_Visit_Point(const Octree& tree, const Vector& point, double error_bound, const Visitor& visit) {
    for (const Owned<Octree_Node>& root : tree) {
        if (root) Octree_Visit_Point(*root, point, error_bound, visit);
    }
}
