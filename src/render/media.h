// Samples participating media along a ray.
#pragma once

#include <span>

#include "core/ownership.h"
#include "maths/colour.h"
#include "objects/ray.h"

struct Media;

// A shadow ray only loses light on its way; a viewing ray also gathers what is emitted or scattered.
enum class Ray_Kind { Viewing, Shadow };

// Turns `colour`, the light at `depth`, into what reaches the ray's origin through all the lists' media.
void Media_Evaluate(std::span<const Array<Media>* const> lists, const Ray& ray, double depth, Colour& colour,
                    Ray_Kind kind);

// The same for the media of the interiors that the ray is in. It does nothing unless all are hollow and the
// quality allows media.
void Apply_Interior_Media(const Ray& ray, double depth, Colour& colour, Ray_Kind kind);

// Frees the working storage of the sampler.
void Release_Media_Sampler();
