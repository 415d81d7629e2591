// The field of a blob in the blob's own space: its value at a point and its crossings along a ray.
#pragma once

#include "objects/bbox_tree.h"
#include "shapes/blob.h"
#include "shapes/hit_search.h"

// A stretch of a ray over which a component's falloff, 1 - d^2 / radius^2, is one positive quadratic.
struct Blob_Interval {
    static constexpr auto DESCRIPTION = "blob intervals";

    double entry;
    double exit;
    double strength;
    double falloff;  // at the entry
    double slope;    // likewise
    double bend;     // half the second derivative
};

// A cylinder has three elements: its body and two round ends.
constexpr int Element_Count(const Blob_Component& component) { return component.length > 0 ? 3 : 1; }

struct Blob_Data {
    static constexpr auto DESCRIPTION = "blob data";

    double threshold = 1;
    Array<Blob_Component> components;
    BBox_Tree tree;
    mutable Array<Blob_Interval> intervals;  // of the current ray, with room for every element
};

// Around everything that the component reaches.
BBox Blob_Component_BBox(const Blob_Component& component);

// A component at one point.
struct Field_Sample {
    std::uint32_t index;
    const Blob_Component& component;
    Vector offset;  // from the nearest point of the component's line, in the component's space
    double falloff;

    double field() const { return component.strength * Square(falloff); }
};

// Calls `visit(sample)` for every component that reaches the point.
template <typename Visitor>
void Sample_Blob_Field(const Blob_Data& data, bool use_tree, const Vector& point, const Visitor& visit) {
    const auto sample = [&](std::uint32_t index) {
        const Blob_Component& component = data.components[index];
        Vector offset = component.transform ? Inverse_Transform_Point(point, *component.transform) : point;
        offset -= component.centre;
        offset.z -= std::min(std::max(offset.z, 0.0), component.length);
        const double falloff = 1 - Length_Squared(offset) / component.radius_squared;
        if (falloff > 0) visit(Field_Sample{index, component, offset, falloff});
    };
    if (use_tree) return Visit_Boxes_At(data.tree, point, sample);
    for (std::uint32_t index = 0; index < data.components.size(); ++index) sample(index);
}

// Offers the search the depths at which the field crosses the threshold, from near to far.
void Intersect_Blob_Field(const Blob_Data& data, bool use_tree, const Ray& ray, Hit_Search& search);
