// Making a blend map, with the limit on how deeply maps may nest.
#include "texture/blend_map.h"

#include "core/messages.h"
#include "texture/texture.h"

namespace {

// Evaluating, preparing and freeing a map all recurse once per level.
constexpr int MAX_MAP_DEPTH = 100;

// Builds blend maps and stores in each how deeply it nests, so that the depth of a new map follows
// from the maps directly inside its entries, without a walk down to the innermost. The depth_of
// overloads find those maps, and Create_Blend_Map adds one level to the deepest.
int depth_of(const Pattern_Header& pattern) { return pattern.map ? pattern.map->depth : 0; }

int depth_of(const Texture& texture) {
    int depth = texture.map ? texture.map->depth : 0;
    for (std::size_t i = 0; i < texture.layer_count(); ++i) {
        const Texture_Layer& layer = texture.layer(i);
        depth = std::max({depth, depth_of(layer.pigment), layer.normal ? depth_of(*layer.normal) : 0});
    }
    return depth;
}

int depth_of(const Blend_Map_Entry& entry, Map_Type type) {
    switch (type) {
        case Map_Type::Pigment:
        case Map_Type::Density: return depth_of(entry.pigment());
        case Map_Type::Normal: return entry.normal() ? depth_of(*entry.normal()) : 0;
        case Map_Type::Texture: return depth_of(entry.texture());
        // Colours and slopes hold no map, so a map of them has depth 1.
        default: return 0;
    }
}

}  // namespace

Shared<Blend_Map> Create_Blend_Map(Map_Type type, Array<Blend_Map_Entry> entries) {
    int depth = 1;
    // Entries holding maps of depths 0 and 2 give max(0 + 1, 2 + 1) = 3.
    for (const Blend_Map_Entry& entry : entries) depth = std::max(depth, depth_of(entry, type) + 1);
    if (depth > MAX_MAP_DEPTH) Fatal_Error("Maps nested too deeply: more than %d levels.", MAX_MAP_DEPTH);
    return Make_Shared<Blend_Map>(Blend_Map{type, std::move(entries), depth});
}

double Total_Weight(const Blend_Map& map) {
    double total = 0;
    for (const Blend_Map_Entry& entry : map.entries) total += entry.value;
    return total;
}
