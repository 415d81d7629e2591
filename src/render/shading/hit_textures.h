// Which textures apply at a hit: one as a rule, a weighted mix on a blob.
#pragma once

#include "objects/basic/mesh.h"
#include "shapes/blob.h"
#include "texture/texture.h"

// Used as a stack, because shading one texture traces rays that hit other blobs.
inline Array<Weighted_Texture> Texture_List;

// Calls `use(texture, weight)` for each texture that counts at the hit.
template <typename Use>
void For_Hit_Textures(const Istack_Entry& hit, Use use) {
    const Object_Header& object = *hit.object;
    if (!object.flags.has(OBJ_PART_TEXTURES)) return use(*object.texture, 1.0);
    if (object.methods == &Mesh_Methods) return use(*Mesh_Hit_Texture(hit), 1.0);

    const std::size_t first = Texture_List.size();
    Collect_Blob_Textures(object, hit.hit_point, Texture_List);
    for (std::size_t i = first; i < Texture_List.size(); ++i) {
        const auto [texture, weight] = Texture_List[i];
        if (weight >= NEGLIGIBLE) use(*texture, weight);
    }
    Texture_List.resize(first);
}
