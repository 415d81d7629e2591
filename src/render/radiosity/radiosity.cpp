// An estimate is blended from cached samples nearby where there are any; otherwise a fan of rays gathers a
// new one, which joins the cache.
#include "render/radiosity/radiosity.h"

#include "core/scoped_value.h"
#include "core/small_list.h"
#include "render/radiosity/radiosity_cache.h"
#include "render/radiosity/radiosity_directions.h"
#include "scene/scene_frame.h"

namespace {

// The distance maximum, when the scene gives none, as a share of the distance that the camera looks across.
constexpr double DEFAULT_DISTANCE_SHARE = 0.2;

// An estimate of less weight than this may be in error by the difference more.
constexpr double FULL_CARE_WEIGHT = 0.25;

// Each further bounce matters less, so it makes do with fewer rays and reuses samples more readily.
constexpr int RAY_DIVISOR_PER_BOUNCE = 3;
constexpr double ERROR_FACTOR_PER_BOUNCE = 1.4;
constexpr double REUSE_FACTOR_PER_BOUNCE = 2;

// A sample this near lies in no particular direction.
constexpr double SAME_POINT = 1e-6;

// How far, as a cosine, a point may lie behind a sample's surface and still share its light.
constexpr double BEHIND_TOLERANCE = -0.05;
constexpr double LEAST_SAMPLE_WEIGHT = 0.001;

// Gradients come from surfaces within this many distance maxima, and only from more than so many of them.
constexpr double GRADIENT_RANGE = 10;
constexpr int FEW_GRADIENT_RAYS = 10;

// A sample hemmed in to this share of the distance maximum lies in a crack, and is of no use elsewhere.
constexpr double CRACK_SHARE = 0.0001;

// A normal's z within these of 1: the directions serve as they are; z is too near to build a frame on.
constexpr double ALONG_Z = 0.001;
constexpr double NEAR_Z = 0.1;

struct {
    Octree samples;
    double distance_maximum = 0;
} radiosity;

struct Weighted_Sample {
    double distance;
    double weight;
    const Ambient_Sample* sample;
};

// Nothing when the error of using the sample at this point and normal would reach the bound.
std::optional<Weighted_Sample> Weigh_Cached_Sample(const Ambient_Sample& sample, const Vector& point,
                                                   const Vector& normal, double error_bound) {
    const double turn = std::abs(1 - Dot(normal, sample.normal));
    if (4 * turn >= Square(error_bound)) return {};

    const Vector offset = point - sample.point;
    const double distance = Length(offset);
    double reach = sample.harmonic_distance;
    if (distance > SAME_POINT) {
        const Vector direction = offset / distance;
        if (!(Dot(Normalise(normal + sample.normal), direction) > BEHIND_TOLERANCE)) return {};
        // The light changes fastest towards the nearest surface, so the sample reaches less far that way.
        const double towards_nearest = Dot(direction, sample.nearest_direction);
        if (towards_nearest > 0) reach += towards_nearest * (sample.nearest_distance - reach);
    }
    const double error = distance / reach + 2 * std::sqrt(turn);
    const double weight = 1 - error / error_bound;
    if (!(reach > 0 && weight > LEAST_SAMPLE_WEIGHT)) return {};
    return Weighted_Sample{distance, weight, &sample};
}

Colour extrapolate(const Ambient_Sample& sample, const Vector& point) {
    Colour light = sample.illuminance;
    for (const Axis axis : AXES) light += sample.gradients[axis] * (point[axis] - sample.point[axis]);
    return Clip_Colour(light);
}

std::optional<Colour> Gather_Cached_Ambient(const Vector& point, const Vector& normal, double error_bound) {
    for (int bounce = 1; bounce < Radiosity_Trace_Level; ++bounce) error_bound *= ERROR_FACTOR_PER_BOUNCE;

    Small_List<Weighted_Sample, Radiosity_Options::MAX_NEAREST_COUNT> nearest;
    const auto wanted = static_cast<std::size_t>(options.radiosity.nearest_count);
    Octree_Visit_Point(radiosity.samples, point, error_bound, [&](const Ambient_Sample& sample) {
        if (sample.bounce_depth != Radiosity_Trace_Level) return;
        const std::optional<Weighted_Sample> found = Weigh_Cached_Sample(sample, point, normal, error_bound);
        if (!found) return;
        if (nearest.size() < wanted) return nearest.push_back(*found);
        Weighted_Sample* const farther = std::ranges::find_if(
            nearest, [&](const Weighted_Sample& kept) { return kept.distance > found->distance; });
        if (farther != nearest.end()) *farther = *found;
    });
    if (nearest.empty()) return {};

    Colour light;
    double total_weight = 0;
    for (const Weighted_Sample& kept : nearest) {
        light += kept.weight * extrapolate(*kept.sample, point);
        total_weight += kept.weight;
    }
    return light / total_weight;
}

// Turns directions around +z into directions around a normal.
struct Hemisphere {
    Vector u = {1, 0, 0};
    Vector v = {0, 1, 0};
    Vector pole = {0, 0, 1};
};

Hemisphere hemisphere_around(const Vector& normal) {
    if (std::abs(normal.z - 1) < ALONG_Z) return {};
    const Vector helper = std::abs(std::abs(normal.z) - 1) < NEAR_Z ? Vector{0, 1, 0} : Vector{0, 0, 1};
    const Vector u = Normalise(Cross(normal, helper));
    return {u, Normalise(Cross(normal, u)), normal};
}

// What the rays of a gather have seen so far.
struct Gather_Sums {
    Colour light;
    double inverse_distances = 0;
    double nearest_distance = NOT_TRACED;
    Vector nearest_direction;

    // Over the rays that met a surface near enough to give the light a slope.
    int near_rays = 0;
    double near_depths = 0;
    double near_inverse_depths = 0;
    std::array<Colour, 3> slopes;
};

void add_ray(Gather_Sums& sums, const Vector& direction, const Trace_Result& seen) {
    const Colour light = Rgb(seen.colour);
    if (seen.depth < GRADIENT_RANGE * radiosity.distance_maximum) {
        ++sums.near_rays;
        sums.near_depths += seen.depth;
        sums.near_inverse_depths += 1 / seen.depth;
        const Vector pull = direction * Abs(direction) / seen.depth;
        for (const Axis axis : AXES) sums.slopes[axis] += pull[axis] * light;
    }
    const double distance = std::min(seen.depth, radiosity.distance_maximum);
    if (distance < sums.nearest_distance) {
        sums.nearest_distance = distance;
        sums.nearest_direction = direction;
    }
    sums.light += light;
    sums.inverse_distances += 1 / distance;
}

// The rays see plain surfaces under shadowed point lights: anything finer would be lost in the average.
Gather_Sums trace_hemisphere(const Vector& point, const Vector& normal, int rays, double weight) {
    const Scoped_Value shadows_only(options.quality_flags, {Quality::Shadows});
    const Scoped_Value deeper(Trace_Level, Trace_Level + 1);
    const Scoped_Value next_bounce(Radiosity_Trace_Level, Radiosity_Trace_Level + 1);

    const Hemisphere frame = hemisphere_around(normal);
    const double ray_weight = std::max(scene.adc_bailout, weight / rays);
    Gather_Sums sums;
    for (const Vector& local : Radiosity_Directions().first(rays)) {
        const Vector direction = local.x * frame.u + local.y * frame.v + local.z * frame.pole;
        add_ray(sums, direction, Trace({point, direction}, ray_weight));
    }
    return sums;
}

std::array<Colour, 3> gradients_of(const Gather_Sums& sums) {
    if (sums.near_rays <= FEW_GRADIENT_RAYS) return {};
    const double divisor = sums.near_depths / sums.near_rays * sums.near_inverse_depths;
    return {sums.slopes[X] / divisor, sums.slopes[Y] / divisor, sums.slopes[Z] / divisor};
}

Colour Gather_New_Ambient(const Vector& point, const Vector& normal, double weight) {
    int rays = options.radiosity.count;
    double minimum_reuse = options.radiosity.minimum_reuse;
    for (int bounce = 1; bounce < Radiosity_Trace_Level; ++bounce) {
        rays = std::max(1, rays / RAY_DIVISOR_PER_BOUNCE);
        minimum_reuse *= REUSE_FACTOR_PER_BOUNCE;
    }
    const Gather_Sums sums = trace_hemisphere(point, normal, rays, weight);
    const Colour light = sums.light / rays;
    if (Radiosity_Trace_Level == 1) {
        Radiosity_Ambient_Sum.light += light;
        ++Radiosity_Ambient_Sum.count;
    }

    const double harmonic_distance = rays / sums.inverse_distances;
    if (harmonic_distance <= CRACK_SHARE * radiosity.distance_maximum) return light;
    const double reach = std::max(harmonic_distance, Length(scene.camera.location - point) * minimum_reuse);
    const Ambient_Sample sample = {
        .point = point,
        .harmonic_distance = static_cast<float>(reach),
        .bounce_depth = Radiosity_Trace_Level,
        .normal = normal,
        .nearest_direction = sums.nearest_direction,
        .nearest_distance = static_cast<float>(sums.nearest_distance),
        .illuminance = light,
        .gradients = gradients_of(sums),
    };
    Octree_Insert(radiosity.samples, sample, reach * options.radiosity.error_bound);
    Write_Cache_Line(sample);
    return light;
}

}  // namespace

Colour Compute_Ambient(const Vector& point, const Vector& normal, double weight) {
    const Radiosity_Options& settings = options.radiosity;
    const double error_bound = settings.error_bound + std::max(0.0, FULL_CARE_WEIGHT - weight);
    const std::optional<Colour> cached = Gather_Cached_Ambient(point, normal, error_bound);
    const Colour light = cached ? *cached : Gather_New_Ambient(point, normal, weight);
    ++(cached ? radiosity_counts.reused : radiosity_counts.calculated);
    if (Radiosity_Trace_Level > 1) return light;

    const double grey = (light.red + light.green + light.blue) / 3.0;
    const double greyness = settings.gray_threshold;
    return ((1 - greyness) * light + greyness * grey * WHITE) * settings.brightness;
}

void Init_Radiosity() {
    if (!Is_On(Option::Radiosity)) return;
    options.radiosity.prepass_done = false;
    radiosity_counts = {};
    radiosity.distance_maximum = options.radiosity.distance_maximum;
    if (radiosity.distance_maximum == 0) {
        radiosity.distance_maximum =
            DEFAULT_DISTANCE_SHARE * Length(scene.camera.location - scene.camera.look_at);
    }
    Open_Radiosity_Cache(radiosity.samples);
}

void Deinit_Radiosity() {
    Close_Radiosity_Cache();
    radiosity.samples = {};
}
