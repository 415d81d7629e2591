// Light sources. A light is an object too, so that it can be grouped, moved and copied with the shapes.
#pragma once

#include "maths/colour.h"
#include "objects/object.h"

enum Light_Type { LIGHT_POINT, LIGHT_SPOT, LIGHT_SHADOWLESS, LIGHT_CYLINDER };

// The only child, if there is one, is the looks_like object.
struct Light_Source : Compound {
    static constexpr auto DESCRIPTION = "light_source";

    Light_Type light_type = LIGHT_POINT;
    Colour light_colour = WHITE;
    Vector centre;
    double fade_distance = 0;
    double fade_power = 0;

    // The beam. For a spotlight `radius` and `falloff` are cosines, for a cylinder distances from the axis.
    Vector point_at = {0, 0, 1};
    Vector direction;  // of length 1, from the centre towards point_at
    double radius = 0.35;
    double falloff = 0.35;
    double tightness = 10;

    // The grid of an area light, centred on the light.
    bool area_light = false;
    bool jitter = false;
    Vector axis1 = {0, 0, 1};
    Vector axis2 = {0, 1, 0};
    int area_size1 = 0;
    int area_size2 = 0;
    int adaptive_level = 100;

    bool media_attenuation = false;
    bool media_interaction = true;

    std::size_t index = 0;  // its place in the scene's light list, which keys the renderer's data about it
};

Owned<Light_Source> New_Light_Source();

// Turns the beam towards point_at.
void Aim_Light_Source(Light_Source& light);

inline bool Has_Beam(const Light_Source& light) {
    return light.light_type == LIGHT_SPOT || light.light_type == LIGHT_CYLINDER;
}

// When false, Light_Attenuation is 1 everywhere.
inline bool Is_Attenuated(const Light_Source& light) { return Has_Beam(light) || light.fade_power > 0; }

// The share of the light's colour that reaches the origin of `ray`, which points at the light.
double Light_Attenuation(const Light_Source& light, const Ray& ray, double distance);
