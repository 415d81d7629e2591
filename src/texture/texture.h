// Textures: a stack of plain layers, or a pattern, an average or an image that chooses among other textures.
#pragma once

#include "texture/finish.h"
#include "texture/normal.h"
#include "texture/pigment.h"

struct Texture_Layer {
    static constexpr auto DESCRIPTION = "texture";

    Pigment pigment;
    Owned<Tnormal> normal;
    Finish finish;
};

// A plain texture is its own top layer. Any other has no layers, and finds its textures in `map`.
struct Texture : Pattern_Header, Texture_Layer {
    Array<Texture_Layer> lower_layers;  // the bottom one first

    Texture() { type = Pattern_Type::Plain; }

    std::size_t layer_count() const { return lower_layers.size() + 1; }
    // Counted from the top.
    const Texture_Layer& layer(std::size_t index) const {
        return index == 0 ? *this : lower_layers[lower_layers.size() - index];
    }
};

inline bool Is_Plain(const Texture& texture) { return texture.type == Pattern_Type::Plain; }

// Moves the layers or the pattern; the textures in a map follow because they see the warped point.
void Transform_Textures(Texture& texture, const Transform_Pair& transform);

// Once the texture is complete, and before it is evaluated. Doing it again costs nothing.
void Post_Textures(Texture& texture);

// True when a texture that Post_Textures has seen is certain to let no light through.
inline bool Test_Opacity(const Texture& texture) { return texture.opaque; }

const Texture& Material_Map_Texture(const Vector& warped, const Texture& texture);

// The colour of any texture, where `shade(plain_texture, point)` gives that of a stack of layers.
template <typename Shade>
Colour do_texture_map(const Texture& texture, const Vector& point, const Shade& shade) {
    if (Is_Plain(texture)) return shade(texture, point);

    const Vector warped = Warp_Point(point, texture);
    if (texture.type == Pattern_Type::Image) {
        return do_texture_map(Material_Map_Texture(warped, texture), warped, shade);
    }

    const auto shade_entry = [&](const Blend_Map_Entry& entry) {
        return do_texture_map(entry.texture(), warped, shade);
    };
    if (texture.type == Pattern_Type::Average) return Average_Entries(*texture.map, shade_entry);
    return Blend_Entries(Pattern_Value(texture, warped), *texture.map, shade_entry, Mixing::Weighed);
}
