// The blob: the surface on which the summed fields of spheres and cylinders equal a threshold.
#pragma once

#include "objects/object.h"

// A source of field around a line that runs from `centre` for `length` along z; a sphere has length 0. At the
// distance d from that line the field is strength (1 - d^2 / radius^2)^2, and beyond the radius 0.
struct Blob_Component {
    static constexpr auto DESCRIPTION = "blob component";

    Vector centre;
    double length = 0;
    double radius_squared = 0;
    double strength = 0;
    Owned<Transform_Pair> transform;  // into the blob's space; a round sphere has none
};

void Transform_Blob_Component(Blob_Component& component, const Transform_Pair& transform);

// `textures` has one entry for each component, empty where it takes the blob's own.
Object Create_Blob(double threshold, Array<Blob_Component> components, Array<Owned<Texture>> textures);

extern const Object_Methods Blob_Methods;

// Marks the blob as opaque when its own texture and those of its components all are.
void Check_Blob_Opacity(Object_Header& object);

struct Weighted_Texture {
    static constexpr auto DESCRIPTION = "blob texture list";

    const Texture* texture;
    double weight;
};

// Appends the textures of the components that reach the point, with weights that add up to 1.
void Collect_Blob_Textures(const Object_Header& object, const Vector& point, Array<Weighted_Texture>& list);
