// Samples are clipped before they are averaged, so that a very bright one cannot swamp an edge.
#include "render/pixels/pixel.h"

#include "core/statistics.h"
#include "render/pixels/focal_blur.h"
#include "render/pixels/histogram.h"
#include "render/pixels/primary_ray.h"
#include "render/trace.h"
#include "scene/scene_frame.h"

namespace {

// Turns an image position into a colour by making a ray, tracing it and clipping the result.
// Trace_Sample gamma-corrects its one sample at once, while Trace_Pixel corrects a focal blur
// result only after its samples have been averaged.
Colour Gamma_Correct(Colour colour) {
    if (!Is_On(Option::Gamma_Correction)) return colour;
    for (const auto channel : RGB) {
        colour.*channel = static_cast<float>(Clamp_Unit(std::pow(colour.*channel, options.gamma_factor)));
    }
    return colour;
}

}  // namespace

std::optional<Colour> Trace_Linear_Sample(double x, double y, int sample) {
    const std::optional<Ray> ray = create_ray(x, y, sample);
    if (!ray) return {};
    Count(Stat::Number_Of_Samples);
    return Clip_Colour(Trace_Primary_Ray(*ray, x, y));
}

Colour Trace_Sample(double x, double y) {
    return Gamma_Correct(Trace_Linear_Sample(x, y, 0).value_or(TRANSPARENT_BLACK));
}

Colour Trace_Pixel(int x, int y) {
    Count(Stat::Number_Of_Pixels);
    // Must be a named local declared before the tracing: its destructor books the time once the
    // return value has been worked out.
    const Histogram_Timer timer(x, y);
    return Has_Focal_Blur(scene.camera) ? Gamma_Correct(Focal_Blur(x, y)) : Trace_Sample(x, y);
}
