// The sky sphere, fogs and rainbows. All have closed forms: only media are sampled.
#include "render/atmosphere.h"

#include "texture/noise.h"

namespace {

// The colour map of a rainbow would wrap round to its start at 1.
constexpr double LAST_RAINBOW_INDEX = 1 - EPSILON;

// Each layer is seen through the filter and transmit of those on top of it.
Colour Apply_Sky_Sphere(const Sky_Sphere& sky, const Ray& ray, const Colour& behind) {
    const Vector point = Inverse_Transform_Point(ray.direction, sky.transform);
    Colour light;
    Colour product = {1, 1, 1, 1, 1};
    double visible = 1;
    for (std::size_t layer = sky.pigments.size(); layer-- > 0;) {
        const Colour colour = Get_Pigment_Colour(sky.pigments[layer], point).colour;
        light += visible * (1.0 - colour.filter - colour.transmit) * Rgb(colour);
        product *= colour;
        visible = std::abs(product.filter) + std::abs(product.transmit);
    }
    Colour passing = product;
    for (const auto channel : RGB) passing.*channel = product.*channel * product.filter + product.transmit;
    return passing * behind + light;
}

// What white light looks like after `share` of it has been filtered through the colour.
Colour tint(const Colour& colour, double share) { return share * Rgb(colour) + (1 - share) * WHITE; }

// In units of a ground fog's scale height. Far beyond it the fog is full or gone, and squares stay finite.
constexpr double HIGHEST_FOG_HEIGHT = 1e150;

// The density is 1 up to a height of 0 and 1 / (1 + height^2) above it.
double mean_ground_density(double from, double to) {
    if (from <= 0 && to <= 0) return 1;
    if (std::abs(to - from) <= EPSILON) return 1 / (1 + Square(from));
    const auto integral = [](double height) { return height > 0 ? std::atan(height) : height; };
    return (integral(to) - integral(from)) / (to - from);
}

double mean_density(const Fog& fog, const Ray& ray, double depth) {
    if (fog.type != Fog_Type::Ground) return 1;
    // A fog without a scale height ends sharply at its offset.
    const double scale = std::abs(fog.fog_alt) < EPSILON ? EPSILON : fog.fog_alt;
    const auto height = [&](const Vector& point) {
        const double above = (Dot(point, fog.up) - fog.fog_offset) / scale;
        return std::clamp(above, -HIGHEST_FOG_HEIGHT, HIGHEST_FOG_HEIGHT);
    };
    return mean_ground_density(height(ray.origin), height(Point_At(ray, depth)));
}

// Turbulence thins the fog by shortening the way through it, the less the deeper the fog is.
double turbulent_length(const Fog& fog, const Ray& ray, double depth) {
    if (!fog.turbulence) return depth;
    const double clearness = std::exp(-depth / fog.distance);
    if (clearness == 0) return depth;
    const Vector middle = Point_At(ray, depth / 2) * fog.turbulence->turbulence;
    return depth * (1 - clearness * std::min(1.0, Turbulence(middle, *fog.turbulence) * fog.turb_depth));
}

// The share of the light that gets through.
double Fog_Attenuation(const Fog& fog, const Ray& ray, double depth) {
    const double thickness = turbulent_length(fog, ray, depth) * mean_density(fog, ray, depth);
    return std::max<double>(std::exp(-thickness / fog.distance), fog.colour.transmit);
}

// Every fog dims what lies behind them all, but none dims another's glow.
void Apply_Fogs(const Ray& ray, double depth, Colour& colour, Ray_Kind kind) {
    Colour glow;
    for (const Fog& fog : scene.fog_list) {
        if (std::abs(fog.distance) <= EPSILON) continue;
        const double passing = Fog_Attenuation(fog, ray, depth);
        Colour filter = tint(fog.colour, fog.colour.filter);
        filter.filter = fog.colour.filter;
        filter.transmit = fog.colour.transmit;
        colour *= passing * filter;
        if (kind == Ray_Kind::Viewing) glow += (1 - passing) * Rgb(fog.colour);
    }
    colour += glow;
}

// Rounding can leave a cosine just beyond 1.
double angle_of(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

// How far round the arc from its top the direction lies.
double angle_from_top(const Rainbow& rainbow, const Vector& direction) {
    const double up = Dot(direction, rainbow.up);
    const double radius = std::sqrt(Square(Dot(direction, rainbow.right)) + Square(up));
    return angle_of(radius > 0 ? up / radius : up);
}

// From 0 at the falloff angle to 1 at the end of the arc.
double arc_fade(const Rainbow& rainbow, double from_top) {
    if (from_top <= rainbow.falloff_angle) return 0;
    const double along = (from_top - rainbow.falloff_angle) / (rainbow.arc_angle - rainbow.falloff_angle);
    return (3 - 2 * along) * Square(along);
}

struct Rainbow_Band {
    Colour colour;
    double passing;  // the share of the light from behind that gets through
};

std::optional<Rainbow_Band> band_on_ray(const Rainbow& rainbow, const Ray& ray, double depth) {
    if (!rainbow.colour_map || rainbow.distance == 0 || rainbow.width == 0) return {};
    const double ahead = Dot(ray.direction, rainbow.direction);
    if (ahead < 0) return {};
    const double from_top = angle_from_top(rainbow, ray.direction);
    if (from_top > rainbow.arc_angle) return {};

    double index = (angle_of(ahead) - rainbow.angle) / rainbow.width + 0.5;
    if (rainbow.jitter > 0) index += (2 * Noise_Rand_Unit() - 1) * rainbow.jitter;
    if (!(index >= 0 && index <= LAST_RAINBOW_INDEX)) return {};

    const Colour colour = Get_Pigment_Colour(*rainbow.colour_map, {index, 0, 0}).colour;
    const double transmit = colour.transmit + (1 - colour.transmit) * arc_fade(rainbow, from_top);
    return Rainbow_Band{colour, std::max(std::exp(-depth / rainbow.distance), transmit)};
}

// Where rainbows overlap, the result is the average of what each gives alone.
void Apply_Rainbows(const Ray& ray, double depth, Colour& colour) {
    Colour sum;
    int count = 0;
    for (const Rainbow& rainbow : scene.rainbow_list) {
        const std::optional<Rainbow_Band> band = band_on_ray(rainbow, ray, depth);
        if (!band) continue;
        const double cover = 1 - band->passing;
        sum +=
            cover * band->colour + band->passing * colour * tint(band->colour, band->colour.filter * cover);
        const Colour clear = band->passing * band->colour;
        colour.filter *= clear.filter;
        colour.transmit *= clear.transmit;
        ++count;
    }
    if (count == 0) return;
    for (const auto channel : RGB) colour.*channel = sum.*channel / count;
}

}  // namespace

Colour Infinite_Atmosphere(const Ray& ray) {
    const Colour background = Rgb(scene.background) + TRANSPARENT_BLACK;
    return scene.sky_sphere ? Apply_Sky_Sphere(*scene.sky_sphere, ray, background) : background;
}

void Finite_Atmosphere(const Ray& ray, double depth, Colour& colour, Ray_Kind kind) {
    if (kind == Ray_Kind::Viewing) Apply_Rainbows(ray, depth, colour);
    if (!scene.atmosphere_media.empty()) {
        Media_Evaluate({{&scene.atmosphere_media}}, ray, depth, colour, kind);
    }
    Apply_Fogs(ray, depth, colour, kind);
}
