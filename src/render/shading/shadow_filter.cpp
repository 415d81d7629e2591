// Coloured shadows: pigments, caustics, fading and media as filters.
#include "render/shading/shadow_filter.h"

#include "core/options.h"
#include "render/atmosphere.h"
#include "render/media.h"
#include "render/shading/hit_textures.h"

namespace {

// Works out how much light a shadow ray keeps at a surface it can pass. The filters of the
// textures at the hit are summed by their shares, and the sum scales the incoming colour. The
// atmosphere then acts over the stretch up to the hit, and only after that does the ray cross into
// or out of the object. The last stretch, beyond the final surface, is handled separately.
double transparency(const Colour& filter) { return std::abs(filter.filter) + std::abs(filter.transmit); }

// Stands in for focusing: the more squarely the light meets the surface, the more of it passes.
double caustics_gain(const Istack_Entry& hit, const Ray& ray, const Texture_Layer& layer,
                     const Vector& point) {
    Vector normal = Hit_Normal(hit);
    if (layer.normal && Is_On(Quality::Normals)) normal = Normal_Perturb(normal, *layer.normal, point);
    // With caustics at 2, a cosine of 0.5 gives 1 + 0.25 = 1.25, and a head-on hit gives 2.
    return 1 + std::pow(std::abs(Dot(normal, ray.direction)), hit.object->interior->caustics);
}

Colour Shadow_Filter_Texture(const Istack_Entry& hit, const Ray& ray, const Texture& texture,
                             const Vector& point) {
    const Interior& interior = *hit.object->interior;
    Colour filter = {1, 1, 1, 1, 1};
    bool any_colour = false;
    for (std::size_t i = 0; i < texture.layer_count() && transparency(filter) > NEGLIGIBLE; ++i) {
        const auto [pigment, found] = Get_Pigment_Colour(texture.layer(i).pigment, point);
        if (found) filter *= pigment;
        any_colour |= found;
        if (interior.caustics != 0) {
            const double gain = caustics_gain(hit, ray, texture.layer(i), point);
            filter *= Make_Colour(1, 1, 1, gain, gain);
        }
    }
    // Only a ray already inside fades, and `hit.depth` is then its path through the interior,
    // since the origin moves to each surface passed.
    if (interior.fade_power > 0 && std::abs(interior.fade_distance) > EPSILON && Is_Inside(ray, interior)) {
        filter *= Fade_Factor(interior, hit.depth);
    }
    // With no pigment colour, the starting value still holds 1 in both filter and transmit, so one
    // must go.
    if (!any_colour) filter.filter = 0;
    if (!ray.interiors.empty()) Apply_Interior_Media(ray, hit.depth, filter, Ray_Kind::Shadow);
    return filter;
}

void apply_atmosphere(const Ray& ray, double depth, Colour& colour) {
    if (Has_Finite_Atmosphere() && Is_On(Quality::Media)) {
        Finite_Atmosphere(ray, depth, colour, Ray_Kind::Shadow);
    }
}

}  // namespace

Colour Shadow_Filter_Object(const Istack_Entry& hit, Shadow_Ray& shadow, Colour colour) {
    const auto filter_of = [&](const Texture& plain, const Vector& point) {
        return Shadow_Filter_Texture(hit, shadow.ray, plain, point);
    };
    Colour filter;
    For_Hit_Textures(hit, [&](const Texture& texture, double share) {
        filter += do_texture_map(texture, hit.hit_point, filter_of) * share;
    });
    // Exactly BLACK, because Shadow_Test_Objects compares with it to stop following the ray.
    if (transparency(filter) < NEGLIGIBLE) return BLACK;

    colour *= Passed_Light(filter);
    if (Brightest_Channel(colour) >= NEGLIGIBLE) {
        apply_atmosphere(shadow.ray, hit.depth, colour);
        // Comes last, as fading, media and atmosphere need the interiors from before the surface.
        Cross_Surface(shadow.ray, *hit.object->interior, shadow.interiors);
    }
    return colour;
}

void Shadow_Ray_Atmosphere(const Ray& ray, double depth, Colour& colour) {
    if (Brightest_Channel(colour) >= NEGLIGIBLE && Is_In_Hollow_Space(ray)) {
        apply_atmosphere(ray, depth, colour);
    }
}
