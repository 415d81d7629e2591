// The law of reflection and Snell's law.
#include "render/shading/secondary_rays.h"

#include "core/scoped_value.h"
#include "render/ray_containers.h"
#include "render/trace.h"
#include "scene/scene_frame.h"

namespace {

// Builds the mirrored and the refracted ray of a hit and traces each with `Trace_Level` raised for
// the duration of the call. Refraction updates the list of interiors first, since that decides
// which two indices of refraction meet at the surface. When no refracted ray exists it falls back
// on Reflect_Ray.
Colour trace_deeper(const Ray& ray, double weight) {
    const Scoped_Value level(Trace_Level, Trace_Level + 1);
    return Trace(ray, weight).colour;
}

double surrounding_ior(const Ray& ray) {
    return ray.interiors.empty() ? ATMOSPHERE_IOR : ray.interiors.back()->ior;
}

}  // namespace

Colour Reflect_Ray(const Surface_Point& surface, const Vector& layer_normal, double weight) {
    Count(Stat::Reflected_Rays_Traced);
    const Ray& ray = surface.ray;
    Vector direction = Reflect(ray.direction, layer_normal);
    // A perturbed normal can send the ray into the surface; the true normal turns it out again.
    if (Dot(direction, surface.normal) < 0) {
        // If the mirrored ray ended up behind even the layer's normal, the incoming ray is
        // mirrored afresh; otherwise the mirrored one is flipped out.
        direction = Reflect(Dot(direction, layer_normal) < 0 ? ray.direction : direction, surface.normal);
    }
    return trace_deeper({surface.hit.hit_point, Normalise(direction), ray.interiors}, weight);
}

Refraction Refract_Ray(const Surface_Point& surface, const Interior& interior, const Vector& top_normal,
                       double weight) {
    const Ray& ray = surface.ray;
    // `beyond` refers to this list, so it has to live until the trace returns.
    Interior_List interiors;
    Ray beyond = {surface.hit.hit_point, ray.direction, ray.interiors};
    Cross_Surface(beyond, interior, interiors);
    const bool entering = beyond.interiors.size() > ray.interiors.size();
    const double ratio =
        entering ? surrounding_ior(ray) / interior.ior : interior.ior / surrounding_ior(beyond);
    // Nearly equal indices do not bend the ray, so it goes straight on.
    if (std::abs(ratio - 1) < EPSILON) {
        Count(Stat::Transmitted_Rays_Traced);
        return {trace_deeper(beyond, weight), false};
    }

    const Vector normal = Dot(ray.direction, top_normal) > 0 ? -top_normal : top_normal;
    const double cos_in = -Dot(ray.direction, normal);
    // Leaving index 1.5 for 1 with `cos_in` 0.6 gives 1 + 2.25 * (0.36 - 1) = -0.44, a total
    // reflection; with 0.8 it gives 0.19, and the ray gets out.
    const double cos_out_squared = 1 + Square(ratio) * (Square(cos_in) - 1);
    if (cos_out_squared < 0) {
        Count(Stat::Internal_Reflected_Rays_Traced);
        return {Reflect_Ray(surface, top_normal, weight), true};
    }
    Count(Stat::Refracted_Rays_Traced);
    beyond.direction = ratio * ray.direction + (ratio * cos_in - std::sqrt(cos_out_squared)) * normal;
    return {trace_deeper(beyond, weight), false};
}
