// A participating medium: dust, smoke or glowing gas, in the atmosphere or inside a hollow object.
#pragma once

#include "core/ownership.h"
#include "maths/chi_square.h"
#include "maths/colour.h"
#include "maths/transform.h"
#include "texture/pigment.h"

// How scattered light is spread over the directions. Any other number scatters isotropically.
enum class Scattering_Type { Isotropic = 1, Mie_Hazy, Mie_Murky, Rayleigh, Henyey_Greenstein };

// Lists of media hold the newest first.
struct Media {
    static constexpr auto DESCRIPTION = "media";

    // Per unit of length, at a density of 1.
    Colour absorption;
    Colour emission;
    Colour scattering;

    Scattering_Type type = Scattering_Type::Isotropic;
    double eccentricity = 0;       // of Henyey-Greenstein scattering; above 0 is forwards
    double extinction_factor = 1;  // the share of scattered light that a ray loses
    Array<Pigment> density;        // the patterns' colours multiply; none means a density of 1

    int intervals = 10;
    int min_samples = 1;  // in each interval
    int max_samples = 1;
    double ratio = 0.9;  // the weight of a lit part of a ray, against 1 - ratio for an unlit one
    double confidence = 0.9;
    double variance = 1.0 / 128;

    // Set by Post_Process_Media.
    Colour extinction;
    bool has_extinction = false;
    bool has_scattering = false;
    Sample_Thresholds thresholds;
};

void Transform_Density(Media& medium, const Transform_Pair& transform);
void Transform_Media(Array<Media>& media, const Transform_Pair& transform);

// Readies parsed media for rendering.
void Post_Process_Media(Array<Media>& media);
