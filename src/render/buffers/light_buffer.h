// Light buffers: the scene projected onto a cube around each light, which tells a shadow ray what may block
// it.
#pragma once

#include <array>

#include "objects/light_source.h"
#include "render/buffers/project_tree.h"

// For each axis the face on its positive side, then the one on its negative side.
using Light_Buffer = std::array<Project_Tree, 6>;

// One for each light of the scene's list, or none at all when the option is off.
inline Array<Light_Buffer> light_buffers;

// An area light has no single place to look from.
inline bool Has_Light_Buffer(const Light_Source& light) {
    return !light_buffers.empty() && !light.area_light && light.light_type != LIGHT_SHADOWLESS;
}

// Switches the buffers off for the rest of the run when bounding or shadows are off.
void Prepare_Light_Buffers();

inline void Release_Light_Buffers() { light_buffers = Array<Light_Buffer>(); }

// Visits the objects that may lie within `distance` of the light in the direction `outwards`.
template <typename Visitor>
void Walk_Light_Buffer(const Light_Source& light, const Vector& outwards, double distance, Visitor& visit) {
    const Vector size = Abs(outwards);
    const Axis axis = size.x > std::max(size.y, size.z) ? X : size.y > size.z ? Y : Z;
    const Vector seen = axis == X   ? Vector{outwards.y, outwards.z, outwards.x}
                        : axis == Y ? Vector{outwards.z, outwards.x, outwards.y}
                                    : outwards;
    const Project_Tree& face = light_buffers[light.index][2 * axis + (seen.z < 0)];
    const double scale = 1 / std::abs(seen.z);
    Walk_Project_Tree(face, seen.x * scale, seen.y * scale, distance, Test_Stat::Light_Buffer_Tests, visit);
}
