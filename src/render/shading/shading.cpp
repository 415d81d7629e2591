// Shades a texture's layers from the top down, then adds what is seen through them and mirrored in them.
#include "render/shading/shading.h"

#include "core/messages.h"
#include "render/media.h"
#include "render/radiosity/radiosity.h"
#include "render/ray_containers.h"
#include "render/shading/hit_textures.h"
#include "render/shading/lighting.h"
#include "render/shading/secondary_rays.h"
#include "scene/scene_frame.h"

namespace {

constexpr int MAX_LAYERS = 20;

// Dimmer ambient light than this is not worth a radiosity estimate.
constexpr double MIN_RADIOSITY_GREY = 0.009;

// A layer whose reflection is traced once the lighting of all layers is done.
struct Layer_Record {
    const Finish* finish;
    double weight;
    // Not a Vector, whose zeroing would be paid for all the unused records of every hit.
    double normal[3];
};

// The state of the walk down through the layers.
struct Layer_Walk {
    Colour colour;
    Colour filter = {1, 1, 1, 1, 1};  // the product of the pigments so far
    double transparency = 1;          // of the layers so far
    bool any_colour = false;
    Vector top_normal;
    std::optional<Colour> radiosity;
    Small_List<Layer_Record, MAX_LAYERS> mirrors;
};

Colour ambient_light(const Surface_Point& surface, const Lit_Layer& layer, Layer_Walk& walk) {
    const Colour ambient = Rgb(layer.colour * layer.finish.ambient * scene.ambient_light) * layer.opacity;
    if (!walk.radiosity && Radiosity_Wanted() && layer.finish.ambient != WHITE) {
        const double grey = Grey_Level(ambient);
        if (grey > MIN_RADIOSITY_GREY) {
            walk.radiosity = Compute_Ambient(surface.hit.hit_point, surface.normal, surface.weight * grey);
        }
    }
    return walk.radiosity ? ambient * *walk.radiosity : ambient;
}

void shade_layer(const Surface_Point& surface, const Texture_Layer& layer, std::size_t index,
                 const Vector& point, Layer_Walk& walk) {
    const bool bumpy = layer.normal && Is_On(Quality::Normals);
    const Vector normal = bumpy ? Normal_Perturb(surface.normal, *layer.normal, point) : surface.normal;
    if (index == 0) walk.top_normal = normal;
    const auto [pigment, found] = Get_Pigment_Colour(layer.pigment, point);

    if (Is_On(Quality::Pigment_Only)) {
        walk.colour = Rgb(pigment);
    } else {
        if (index == MAX_LAYERS) Fatal_Error("Too many texture layers.");
        const double opacity = walk.transparency * (1 - std::min(1.0F, pigment.filter + pigment.transmit));
        const Lit_Layer lit = {layer.finish, pigment, normal, opacity};
        const Colour ambient = ambient_light(surface, lit, walk);
        walk.colour += ambient + Light_Loop(surface, lit);
        if (layer.finish.reflection != BLACK) {
            walk.mirrors.push_back(
                {&layer.finish, surface.weight * walk.transparency, {normal.x, normal.y, normal.z}});
        }
    }
    if (found) walk.filter *= pigment;
    walk.any_colour |= found;
    walk.transparency = std::min(1.0F, std::abs(walk.filter.filter) + std::abs(walk.filter.transmit));
}

// True when the ray was totally reflected instead.
bool add_refraction(const Surface_Point& surface, const Interior& interior, Layer_Walk& walk) {
    const Colour& filter = walk.filter;
    const double share =
        std::max(std::abs(filter.filter) * Brightest_Channel(filter), std::abs(filter.transmit));
    const Refraction seen = Refract_Ray(surface, interior, walk.top_normal, surface.weight * share);

    double strength = interior.refraction;
    if (std::abs(interior.fade_distance) > EPSILON && Is_Inside(surface.ray, interior)) {
        strength *= Fade_Factor(interior, surface.hit.depth);
    }
    const bool tinted = walk.any_colour && !seen.totally_reflected;
    walk.colour += Rgb(seen.colour) * (tinted ? Passed_Light(filter) : WHITE) * strength;
    walk.colour.transmit = static_cast<float>(strength * filter.transmit);
    return seen.totally_reflected;
}

void add_reflections(const Surface_Point& surface, bool totally_reflected, Layer_Walk& walk) {
    for (const Layer_Record& layer : walk.mirrors) {
        const Vector normal = {layer.normal[X], layer.normal[Y], layer.normal[Z]};
        // The total reflection has already brought what the top normal mirrors.
        if (totally_reflected && Max_Component(Abs(normal - walk.top_normal)) <= EPSILON) continue;
        const Finish& finish = *layer.finish;
        Colour seen = Reflect_Ray(surface, normal, layer.weight * Brightest_Channel(finish.reflection));
        if (finish.reflection_exponent != 1) {
            for (const auto channel : RGB) {
                seen.*channel = std::pow(seen.*channel, finish.reflection_exponent);
            }
        }
        walk.colour += Rgb(seen * finish.reflection);
    }
}

// `point` is the hit point as the patterns around this texture have warped it.
Colour Shade_Texture_Layer(const Surface_Point& surface, const Texture& texture, const Vector& point) {
    Layer_Walk walk;
    for (std::size_t i = 0; i < texture.layer_count() && walk.transparency > NEGLIGIBLE; ++i) {
        shade_layer(surface, texture.layer(i), i, point, walk);
    }
    const Interior* interior = surface.hit.object->interior.get();
    const bool see_through = walk.transparency > NEGLIGIBLE && interior && Is_On(Quality::Refraction);
    const bool totally_reflected = see_through && add_refraction(surface, *interior, walk);
    if (Is_On(Quality::Reflection)) add_reflections(surface, totally_reflected, walk);
    if (!surface.ray.interiors.empty()) {
        Apply_Interior_Media(surface.ray, surface.hit.depth, walk.colour, Ray_Kind::Viewing);
    }
    return walk.colour;
}

}  // namespace

Colour Shade_Hit(const Istack_Entry& hit, const Ray& ray, double weight) {
    const Vector normal = Hit_Normal(hit);
    const Light_List lights;
    const Surface_Point surface = {hit, ray, Dot(normal, ray.direction) > 0 ? -normal : normal, weight,
                                   lights};
    const auto shade = [&](const Texture& plain, const Vector& point) {
        return Shade_Texture_Layer(surface, plain, point);
    };

    Colour colour = TRANSPARENT_BLACK;
    For_Hit_Textures(hit, [&](const Texture& texture, double share) {
        const Colour shaded = do_texture_map(texture, hit.hit_point, shade);
        colour += Rgb(shaded) * share;
        colour.transmit *= shaded.transmit;
    });
    return colour;
}
