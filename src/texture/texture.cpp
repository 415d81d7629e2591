// Transforming and preparing a texture, and the choice that a material map makes.
#include "texture/texture.h"

namespace {

// Transforms and prepares textures of both forms: a plain one layer by layer, any other through
// its own pattern and the textures in its map. Preparation recurses through the maps and settles
// `opaque`, each texture being done once.
template <typename Action>
void for_each_layer(Texture& texture, Action action) {
    action(static_cast<Texture_Layer&>(texture));
    std::for_each(texture.lower_layers.rbegin(), texture.lower_layers.rend(), action);
}

}  // namespace

void Transform_Textures(Texture& texture, const Transform_Pair& transform) {
    if (!Is_Plain(texture)) return Transform_TPat(texture, transform);
    for_each_layer(texture, [&](Texture_Layer& layer) {
        Transform_TPat(layer.pigment, transform);
        if (layer.normal) Transform_TPat(*layer.normal, transform);
    });
}

void Post_Textures(Texture& texture) {
    if (std::exchange(texture.prepared, true)) return;
    if (Is_Plain(texture)) {
        for_each_layer(texture, [&](Texture_Layer& layer) {
            Prepare_Pigment(layer.pigment);
            if (layer.normal) Post_Tnormal(*layer.normal);
            // One opaque layer is enough to stop the light in a stack, hence `|=`, whereas a map
            // below needs all its textures opaque.
            texture.opaque |= layer.pigment.opaque;
        });
        return;
    }

    texture.opaque = texture.type == Pattern_Type::Image && !std::get<Image_Map>(texture.values).once;
    for (const Blend_Map_Entry& entry : texture.map->entries) {
        Post_Textures(entry.texture());
        texture.opaque &= entry.texture().opaque;
    }
}

const Texture& Material_Map_Texture(const Vector& warped, const Texture& texture) {
    const Array<Blend_Map_Entry>& materials = texture.map->entries;
    // Indices beyond the list wrap round: with 3 materials, index 7 picks number 1. The list must
    // not be empty.
    return materials[Image_Map_Index(warped, std::get<Image_Map>(texture.values)) % materials.size()]
        .texture();
}
