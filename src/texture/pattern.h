// Patterns: what pigments, normals, textures and densities share, and the number it gives each point.
#pragma once

#include <variant>

#include "texture/blend_map.h"
#include "texture/density_file.h"
#include "texture/image_map.h"
#include "texture/warp.h"

enum class Pattern_Type : unsigned char {
    None,
    Plain,
    Average,
    Image,  // an image map, a bump map or a material map
    // From here on, the kinds that Evaluate_TPat has a formula for.
    Waves,
    Ripples,
    Wrinkles,
    Bumps,
    Quilted,
    Dents,
    // From here on, the kinds whose normal is the slope of that formula.
    Checker,
    Brick,
    Hexagon,
    Bozo,
    Marble,
    Wood,
    Spotted,
    Agate,
    Granite,
    Gradient,
    Onion,
    Leopard,
    Mandel,
    Radial,
    Crackle,
    Spiral1,
    Spiral2,
    Planar,
    Spherical,
    Boxed,
    Cylindrical,
    Density_File,
};

enum class Wave_Shape : unsigned char { Ramp, Sine, Triangle, Scallop, Cubic, Poly };

struct Brick_Values {
    Vector size = {8, 3, 4.5};
    float mortar = 0.498F;
};

struct Gradient_Values {
    Vector direction;  // only which components are 0 matters
};

struct Quilted_Values {
    float control0 = 1;
    float control1 = 1;
};

struct Agate_Values {
    float agate_turb = 1;
};

struct Mandel_Values {
    int iterations = 0;
};

struct Spiral_Values {
    int arms = 0;
};

using Pattern_Values = std::variant<std::monostate, Brick_Values, Gradient_Values, Quilted_Values,
                                    Agate_Values, Mandel_Values, Spiral_Values, Image_Map, Density_File>;

struct Pattern_Header {
    Pattern_Type type = Pattern_Type::None;
    Wave_Shape wave = Wave_Shape::Ramp;
    bool prepared = false;
    bool opaque = false;  // certain to let no light through; found out by the preparation
    float frequency = 1;  // 0 leaves the raw value as it is
    float phase = 0;
    float exponent = 1;  // of the poly wave
    Warp_List warps;
    Shared<Blend_Map> map;
    Pattern_Values values;  // those that `type` calls for
};

inline bool Has_Map(const Pattern_Header& pattern, Map_Type type) {
    return pattern.map && pattern.map->type == type;
}

// Transforms in a row collapse into one warp.
void Transform_TPat(Pattern_Header& pattern, const Transform_Pair& transform);

// The value, normally in [0, 1], at a point that Warp_Point has taken into the pattern's space.
double Pattern_Value(const Pattern_Header& pattern, const Vector& warped);

inline double Evaluate_TPat(const Pattern_Header& pattern, const Vector& point) {
    return Pattern_Value(pattern, Warp_Point(point, pattern));
}

// From the middle of the quilt's cell towards the point, scaled by the quilt's profile.
Vector Quilt_Offset(const Vector& warped, const Quilted_Values& quilt);
