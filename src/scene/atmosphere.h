// What a ray meets besides objects: fogs, rainbows and the sky sphere.
#pragma once

#include <optional>

#include "core/ownership.h"
#include "maths/colour.h"
#include "maths/transform.h"
#include "objects/ray.h"
#include "texture/noise.h"
#include "texture/pigment.h"

// Any other number is a constant fog.
enum class Fog_Type { Constant = 1, Ground };

struct Fog {
    static constexpr auto DESCRIPTION = "fog";

    Fog_Type type = Fog_Type::Constant;
    Colour colour;        // transmit is the least that the fog lets through; filter tints what passes
    double distance = 0;  // over which 1/e of the light gets through; 0 switches the fog off

    // A ground fog has its full density up to `fog_offset`, and half of it `fog_alt` higher.
    Vector up = {0, 1, 0};
    double fog_offset = 0;
    double fog_alt = 0;

    std::optional<Turbulence_Warp> turbulence;
    double turb_depth = 0.5;
};

// Angles are in radians.
struct Rainbow {
    static constexpr auto DESCRIPTION = "fog";
    static constexpr double NO_LIMIT = 180;  // far beyond any real angle

    Owned<Pigment> colour_map;    // runs from the inner edge at x = 0 to the outer at x = 1
    double distance = MAX_DEPTH;  // the rainbow builds up over this depth, as a fog does
    double jitter = 0;

    // The middle of the band lies at `angle` from `direction`, which points away from the sun.
    Vector direction;
    double angle = 0;
    double width = 0;

    // Measured around `direction` to either side of `up`: the arc fades from falloff_angle to arc_angle.
    Vector up = {0, 1, 0};
    Vector right = {1, 0, 0};
    double arc_angle = NO_LIMIT;
    double falloff_angle = NO_LIMIT;
};

// Pigments on the unit sphere of directions.
struct Sky_Sphere {
    static constexpr auto DESCRIPTION = "fog";

    Array<Pigment> pigments{Mem_Allocator<Pigment>("sky-sphere pigment")};  // the last lies on top
    Transform_Pair transform;
};
