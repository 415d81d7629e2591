// The lighting model.
#include "render/shading/lighting.h"

#include "core/options.h"
#include "render/shading/hit_textures.h"
#include "render/shading/shadows.h"
#include "scene/scene_frame.h"
#include "texture/noise.h"

namespace {

// A phong highlight at least this tight has vanished where its cosine is below the limit.
constexpr double TIGHT_PHONG_SIZE = 60;
constexpr double TIGHT_PHONG_MIN_COSINE = 0.0008;

constexpr Turbulence_Warp IRID_TURBULENCE = {.octaves = 5};

// One array serves all nested hits: each live Light_List owns a run of slots, and `top` is the end
// of the newest run. `entries` keeps its size when lists end, so later hits reuse the memory.
struct Light_List_Stack {
    Array<std::optional<Colour>> entries;
    std::size_t top = 0;
};

Light_List_Stack light_lists;

bool casts_shadows(const Light_Source& light) {
    return light.light_type != LIGHT_SHADOWLESS && Is_On(Quality::Shadows);
}

// A metal tints its highlights with its own colour, but less so where the light grazes it.
Colour highlight_colour(const Lit_Layer& layer, const Light_Path& path) {
    if (!(layer.finish.metallic > 0)) return path.colour;
    // Scales the angle so that 0 is light along the normal and 1 is light at 90 degrees. The curve
    // below then gives 0.01457 / 1.2544 - 0.01161, about 0, at the first and 0.01457 / 0.0144 -
    // 0.01161, about 1, at the second: full tint head on, none when grazing. The clamp keeps
    // rounding errors from making acos return NaN.
    const double angle = std::acos(std::clamp(Dot(layer.normal, path.ray.direction), -1.0, 1.0)) * (2 / PI);
    const double fresnel = 0.014567225 / Square(angle - 1.12) - 0.011612903;
    return path.colour * (WHITE + (layer.colour - WHITE) * (layer.finish.metallic * (1 - fresnel)));
}

double diffuse_intensity(const Lit_Layer& layer, double cosine) {
    const Finish& finish = layer.finish;
    // Objects with smooth normals get here with negative cosines too, and are lit as strongly from
    // behind.
    double intensity = std::abs(cosine);
    if (finish.brilliance != 1) intensity = std::pow(intensity, finish.brilliance);
    intensity *= layer.opacity * finish.diffuse;
    return finish.crand > 0 ? intensity - finish.crand * Noise_Rand_Unit() : intensity;
}

double Phong_Highlight(const Lit_Layer& layer, const Vector& view, const Vector& to_light) {
    const Finish& finish = layer.finish;
    if (!(finish.phong > 0)) return 0;
    const double cosine = Dot(Reflect(view, layer.normal), to_light);
    // At an exponent of 60 a cosine of 0.0008 yields about 1e-186, so leaving out pow() there
    // loses nothing visible.
    const double least = finish.phong_size >= TIGHT_PHONG_SIZE ? TIGHT_PHONG_MIN_COSINE : 0;
    return cosine > least ? finish.phong * std::pow(cosine, finish.phong_size) : 0;
}

double Specular_Highlight(const Lit_Layer& layer, const Vector& view, const Vector& to_light) {
    const Finish& finish = layer.finish;
    if (!(finish.specular > 0)) return 0;
    // `view` runs towards the surface, so subtracting it adds the direction back to the viewer.
    // The sum is not of unit length, hence the division below.
    const Vector halfway = to_light - view;
    const double cosine = Dot(halfway, layer.normal) / Length(halfway);
    return cosine > 0 ? finish.specular * std::pow(cosine, finish.roughness) : 0;
}

// Interference in a thin film; the colour of the light plays no part.
Colour iridescence(const Finish& finish, const Vector& point, double cosine) {
    double thickness = finish.irid_thickness;
    if (finish.irid_turbulence != 0) thickness *= finish.irid_turbulence * Turbulence(point, IRID_TURBULENCE);
    Colour sheen;
    for (const auto channel : RGB) {
        // Each channel has its own wavelength, so the same thickness puts them at different
        // phases, which makes the colour. The cosine term then varies the sheen between 0.5 and
        // 1.5 times `irid` squared times `cosine`.
        const double phase = 4 * PI * thickness * cosine / scene.irid_wavelength.*channel;
        sheen.*channel = static_cast<float>(Square(finish.irid) * cosine * (1 - 0.5 * std::cos(phase)));
    }
    return sheen;
}

}  // namespace

void Init_Lighting() { Init_Shadows(); }

void Free_Lighting() {
    Free_Shadows();
    light_lists = {};
    Texture_List = Array<Weighted_Texture>();
}

Light_Path Compute_Light_Ray(const Light_Source& light, const Ray& eye_ray, const Vector& point) {
    const Vector to_light = light.centre - point;
    const double distance = Length(to_light);
    Light_Path path = {
        {point, to_light * (1 / distance), eye_ray.interiors}, distance, Rgb(light.light_colour)};
    if (Is_Attenuated(light)) path.colour *= Light_Attenuation(light, path.ray, distance);
    return path;
}

std::optional<Light_Path> Media_Light_Shadow(const Light_Source& light, const Ray& eye_ray,
                                             const Vector& point) {
    Light_Path path = Compute_Light_Ray(light, eye_ray, point);
    // Tested before the shadows, to save shadow rays for a light that has already faded out, and
    // again after them for one that is blocked.
    if (Brightest_Channel(path.colour) < NEGLIGIBLE) return {};
    if (casts_shadows(light)) path.colour = Shadow_Test(light, path);
    if (Brightest_Channel(path.colour) < NEGLIGIBLE) return {};
    return path;
}

Light_List::Light_List() : first(light_lists.top) {
    light_lists.top += scene.light_list.size();
    if (light_lists.entries.size() < light_lists.top) light_lists.entries.resize(light_lists.top);
    // The slots may still hold the colours of an earlier hit, which would pass for this one's
    // shadow results.
    for (std::size_t i = first; i < light_lists.top; ++i) light_lists.entries[i].reset();
}

// Gives back this run and whatever lies above it, so lists must end in the reverse order of their
// creation.
Light_List::~Light_List() { light_lists.top = first; }

std::optional<Colour>& Light_List::operator[](const Light_Source& light) const {
    // Looked up through `first` on each call, because a nested list can make `entries` grow and
    // move. For the same reason a returned reference does not outlast such growth.
    return light_lists.entries[first + light.index];
}

Colour Light_Loop(const Surface_Point& surface, const Lit_Layer& layer) {
    const Finish& finish = layer.finish;
    // Iridescence alone does not keep a finish from leaving here.
    if (finish.diffuse == 0 && finish.specular == 0 && finish.phong == 0) return BLACK;
    const Vector& point = surface.hit.hit_point;
    const Vector& view = surface.ray.direction;
    const bool lit_from_both_sides = surface.hit.object->type_bits.has(KIND_SMOOTH_NORMALS);

    Colour sum;
    for (const Light_Source* light : scene.light_list) {
        Light_Path path = Compute_Light_Ray(*light, surface.ray, point);
        const double cosine = Dot(layer.normal, path.ray.direction);
        if ((!(cosine >= EPSILON) && !lit_from_both_sides) || Is_Dark(path.colour)) continue;
        if (casts_shadows(*light)) {
            std::optional<Colour>& shadowed = surface.lights[*light];
            // An empty slot means untested, while a stored black means blocked, so a blocked light
            // is not tested again for the next layer. Sharing works because the result depends on
            // the light and the hit point, not on the layer.
            if (!shadowed) shadowed = Shadow_Test(*light, path);
            path.colour = *shadowed;
            if (Is_Dark(path.colour)) continue;
        }

        if (finish.diffuse > 0) sum += layer.colour * path.colour * diffuse_intensity(layer, cosine);
        // Shadowless lights add diffuse light and iridescence, but no highlights.
        if (light->light_type != LIGHT_SHADOWLESS) {
            const double shine = Phong_Highlight(layer, view, path.ray.direction) +
                                 Specular_Highlight(layer, view, path.ray.direction);
            if (shine != 0) sum += highlight_colour(layer, path) * shine;
        }
        if (finish.irid > 0) sum += iridescence(finish, point, cosine);
    }
    return Rgb(sum);
}
