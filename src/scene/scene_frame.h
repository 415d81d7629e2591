// The parsed scene of one frame: all that the parser hands to the renderer.
#pragma once

#include <optional>

#include "maths/colour.h"
#include "objects/light_source.h"
#include "objects/object.h"
#include "scene/atmosphere.h"
#include "scene/camera.h"
#include "texture/media.h"

// The index of refraction of the space between objects.
constexpr double ATMOSPHERE_IOR = 1;

// All lists are newest first.
struct Scene_Frame {
    Camera camera;
    Object_List object_list;
    Array<Light_Source*> light_list;  // owned by the objects

    Colour background = BLACK;
    Colour ambient_light = WHITE;
    Colour irid_wavelength = {0.25F, 0.18F, 0.14F};

    Array<Media> atmosphere_media;
    Array<Fog> fog_list;
    Array<Rainbow> rainbow_list;
    std::optional<Sky_Sphere> sky_sphere;

    int max_trace_level = 5;
    double adc_bailout = 1.0 / 255;  // rays of less weight are not traced
    bool radiosity_settings_given = false;
};

inline Scene_Frame scene;

// Frees the scene and restores its defaults; only `adc_bailout` carries over to the next frame.
inline void Destroy_Scene_Frame() { scene = {.adc_bailout = scene.adc_bailout}; }
