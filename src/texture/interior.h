// What fills a solid, and the material that pairs it with a texture.
#pragma once

#include "texture/media.h"
#include "texture/texture.h"

struct Interior {
    static constexpr auto DESCRIPTION = "interior";

    bool hollow = false;  // media show only where every interior around them is hollow
    float ior = 0;        // 0 until given, or taken from the atmosphere
    float caustics = 0;   // an exponent
    float refraction = 1;
    float fade_distance = 0;
    float fade_power = 0;
    Array<Media> media;
};

struct Material {
    static constexpr auto DESCRIPTION = "material";

    Owned<Texture> texture;
    Owned<Interior> interior;
};

inline void Transform_Interior(Interior& interior, const Transform_Pair& transform) {
    Transform_Media(interior.media, transform);
}

// The share of light that is left after `distance` within the interior.
inline double Fade_Factor(const Interior& interior, double distance) {
    return 1 / (1 + std::pow(distance / interior.fade_distance, interior.fade_power));
}
