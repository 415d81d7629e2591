// A ray through media is cut into intervals, most of them where lights shine on it. Each is sampled at random
// depths, again and again while its samples disagree, and the intervals are then composed front to back.
#include "render/media.h"

#include "core/messages.h"
#include "core/options.h"
#include "core/small_list.h"
#include "core/statistics.h"
#include "render/ray_containers.h"
#include "render/shading/light_beam.h"
#include "render/shading/lighting.h"
#include "scene/scene_frame.h"
#include "texture/noise.h"

namespace {

// Red, green and blue as x, y and z: media have no use for filter and transmit.
using Spectrum = Vector;

constexpr Spectrum NO_LIGHT = {};

Spectrum spectrum_of(const Colour& colour) { return {colour.red, colour.green, colour.blue}; }

// All the media along one ray.
struct Mixture {
    std::span<const Array<Media>* const> lists;
    const Media* sampling = nullptr;  // the one with the most intervals, whose settings hold for all
    bool has_extinction = false;
    bool has_varying_extinction = false;
    bool has_scattering = false;
};

struct Light_Segment {
    static constexpr auto DESCRIPTION = "light list";

    const Light_Source* light;
    Stretch lit;
};

// A stretch that some light shines on throughout, or that none does.
struct Lit_Interval {
    static constexpr auto DESCRIPTION = "lit interval";

    Stretch stretch;
    bool lit;
};

struct Sampling_Interval {
    static constexpr auto DESCRIPTION = "media intervals";

    double start = 0;
    double length = 0;
    bool lit = false;

    // Sums over the samples.
    int samples = 0;
    Spectrum optical_depth;
    Spectrum light;  // as it leaves the start of the interval
    Spectrum light_squared;
};

// For the viewing ray being sampled. Its samples cast shadow rays only, and those need no storage.
struct {
    Array<Light_Segment> segments;
    Array<Stretch> beams;
    Array<Lit_Interval> lit_intervals;
    Array<Sampling_Interval> intervals;
} sampler;

template <typename Action>
void for_each_medium(const Mixture& mixture, const Action& action) {
    for (const Array<Media>* list : mixture.lists) std::ranges::for_each(*list, action);
}

Mixture mixture_of(std::span<const Array<Media>* const> lists) {
    Mixture mixture = {lists};
    for_each_medium(mixture, [&](const Media& medium) {
        if (!mixture.sampling || medium.intervals > mixture.sampling->intervals) mixture.sampling = &medium;
        mixture.has_extinction |= medium.has_extinction;
        mixture.has_varying_extinction |= medium.has_extinction && !medium.density.empty();
        mixture.has_scattering |= medium.has_scattering;
    });
    return mixture;
}

Spectrum Media_Density_At(const Media& medium, const Vector& point) {
    Spectrum density = Uniform_Vector(1);
    for (const Pigment& pattern : medium.density) {
        density = density * spectrum_of(Get_Pigment_Colour(pattern, point).colour);
    }
    return density;
}

// The share that gets through. Most media are grey, and need only one exponential.
Spectrum transmittance(const Spectrum& optical_depth) {
    const auto passing = [](double depth) -> double { return std::exp(static_cast<float>(-depth)); };
    if (optical_depth == Uniform_Vector(optical_depth.x)) return Uniform_Vector(passing(optical_depth.x));
    return {passing(optical_depth.x), passing(optical_depth.y), passing(optical_depth.z)};
}

void compose(Colour& colour, const Spectrum& optical_depth, const Spectrum& gathered) {
    const auto [red, green, blue] = spectrum_of(colour) * transmittance(optical_depth) + gathered;
    colour = Make_Colour(red, green, blue, colour.filter, colour.transmit);
}

// How strongly the medium turns light by the angle with this cosine, where an isotropic one gives 1.
double phase(const Media& medium, double cosine) {
    const auto forward_lobe = [&] { return Square(Square(Square((1 + cosine) / 2))); };
    switch (medium.type) {
        case Scattering_Type::Mie_Hazy: return 0.576655375 * (1 + 9 * forward_lobe());
        case Scattering_Type::Mie_Murky: return 0.495714547 * (1 + 50 * Square(Square(forward_lobe())));
        case Scattering_Type::Rayleigh: return 0.799372013 * (1 + Square(cosine));
        case Scattering_Type::Henyey_Greenstein: {
            const double g = medium.eccentricity;
            const double spread = 1 + Square(g) - 2 * g * cosine;
            return spread > 0 ? (1 - Square(g)) / (spread * std::sqrt(spread)) : 0;
        }
        default: return 1;
    }
}

// The light of all sources at a depth, each weighted by how much of it is turned along the ray.
Spectrum light_turned_along(const Mixture& mixture, const Ray& ray, double depth) {
    Spectrum light;
    for (const Light_Segment& segment : sampler.segments) {
        if (depth < segment.lit.start || depth > segment.lit.end) continue;
        const std::optional<Light_Path> path = Media_Light_Shadow(*segment.light, ray, Point_At(ray, depth));
        if (!path) continue;
        const double cosine = Dot(path->ray.direction, ray.direction);
        double turned = 0;
        for_each_medium(mixture, [&](const Media& medium) { turned += phase(medium, cosine); });
        light += turned / mixture.lists.size() * spectrum_of(path->colour);
    }
    return light;
}

void Media_Sample_Interval(const Mixture& mixture, const Ray& ray, Sampling_Interval& interval) {
    Count(Stat::Media_Samples);
    const double offset = interval.length * Noise_Rand_Unit();
    const double depth = interval.start + offset;
    Spectrum extinction;
    Spectrum scattering;
    Spectrum light;
    for_each_medium(mixture, [&](const Media& medium) {
        const Spectrum density = Media_Density_At(medium, Point_At(ray, depth));
        extinction += density * spectrum_of(medium.extinction);
        scattering += density * spectrum_of(medium.scattering);
        light += density * spectrum_of(medium.emission);
    });
    ++interval.samples;
    interval.optical_depth += interval.length * extinction;

    if (mixture.has_scattering && interval.lit) light += scattering * light_turned_along(mixture, ray, depth);
    if (light == NO_LIGHT) return;
    if (mixture.has_extinction) light = light * transmittance(offset * extinction);
    light *= interval.length;
    interval.light += light;
    interval.light_squared += light * light;
}

// True while the mean of the interval's light is still too uncertain in some channel.
bool needs_more_samples(const Sampling_Interval& interval, const Media& sampling) {
    if (interval.samples >= sampling.max_samples) return false;
    const Spectrum mean = interval.light / interval.samples;
    const Spectrum spread = interval.light_squared / interval.samples - mean * mean;
    return Max_Component(spread) / interval.samples >= sampling.thresholds.after(interval.samples);
}

void Media_Light_Segments(const Ray& ray, double depth) {
    sampler.segments.clear();
    for (const Light_Source* light : scene.light_list) {
        if (const auto lit = Lit_Stretch(*light, ray, depth)) sampler.segments.push_back({light, *lit});
    }
}

// Merges the segments that overlap, and fills the gaps up to `depth` with unlit intervals.
void Media_Lit_Intervals(double depth) {
    sampler.beams.clear();
    for (const Light_Segment& segment : sampler.segments) sampler.beams.push_back(segment.lit);
    std::ranges::sort(sampler.beams, {}, &Stretch::start);

    Array<Lit_Interval>& intervals = sampler.lit_intervals;
    intervals.clear();
    double reached = 0;
    for (const Stretch& beam : sampler.beams) {
        if (beam.start > reached) intervals.push_back({{reached, beam.start}, false});
        if (intervals.empty() || !intervals.back().lit) intervals.push_back({beam, true});
        reached = intervals.back().stretch.end = std::max(reached, beam.end);
    }
    if (depth > reached) intervals.push_back({{reached, depth}, false});
}

// Shares the sampling intervals out by the medium's ratio, at least one to every lit or unlit interval.
void Media_Assign_Intervals(const Media& sampling) {
    int waiting = static_cast<int>(sampler.lit_intervals.size());
    if (sampling.intervals < waiting) Fatal_Error("Too few sampling intervals.\n");
    const auto weight = [&](const Lit_Interval& whole) {
        return whole.lit ? sampling.ratio : 1 - sampling.ratio;
    };
    double total_weight = 0;
    for (const Lit_Interval& whole : sampler.lit_intervals) total_weight += weight(whole);

    sampler.intervals.clear();
    sampler.intervals.reserve(sampling.intervals);
    int unused = sampling.intervals;
    for (const Lit_Interval& whole : sampler.lit_intervals) {
        --waiting;
        const int share = To_Int(weight(whole) / total_weight * sampling.intervals);
        const int parts = waiting == 0 ? unused : std::clamp(share, 0, unused - waiting - 1) + 1;
        unused -= parts;
        const double length = (whole.stretch.end - whole.stretch.start) / parts;
        for (int part = 0; part < parts; ++part) {
            sampler.intervals.push_back({whole.stretch.start + part * length, length, whole.lit});
        }
    }
}

void sample_viewing_ray(const Mixture& mixture, const Ray& ray, double depth, Colour& colour) {
    const Media& sampling = *mixture.sampling;
    Media_Light_Segments(ray, depth);
    Media_Lit_Intervals(depth);
    Media_Assign_Intervals(sampling);
    for (Sampling_Interval& interval : sampler.intervals) {
        Count(Stat::Media_Intervals);
        while (interval.samples < sampling.min_samples) Media_Sample_Interval(mixture, ray, interval);
    }

    Spectrum optical_depth;
    Spectrum gathered;
    for (Sampling_Interval& interval : sampler.intervals) {
        while (needs_more_samples(interval, sampling)) Media_Sample_Interval(mixture, ray, interval);
        const double share = 1.0 / interval.samples;
        if (interval.light != NO_LIGHT) gathered += share * interval.light * transmittance(optical_depth);
        optical_depth += share * interval.optical_depth;
    }
    compose(colour, optical_depth, gathered);
}

Spectrum extinction_at(const Mixture& mixture, const Vector& point) {
    Spectrum extinction;
    for_each_medium(mixture, [&](const Media& medium) {
        if (medium.has_extinction) {
            extinction += Media_Density_At(medium, point) * spectrum_of(medium.extinction);
        }
    });
    return extinction;
}

// Over equal intervals, each with the minimum number of samples.
Spectrum mean_extinction(const Mixture& mixture, const Ray& ray, double depth) {
    const Media& sampling = *mixture.sampling;
    const Stat_Counter samples = static_cast<Stat_Counter>(sampling.intervals) * sampling.min_samples;
    frame_stats[Stat::Media_Intervals] += sampling.intervals;
    frame_stats[Stat::Media_Samples] += samples;
    if (!mixture.has_varying_extinction) {
        // Every sample would find the same, but each has its place in the random sequence.
        for (Stat_Counter sample = 0; sample < samples; ++sample) Noise_Rand();
        return extinction_at(mixture, ray.origin);
    }
    const double length = depth / sampling.intervals;
    Spectrum sum;
    for (int interval = 0; interval < sampling.intervals; ++interval) {
        for (int sample = 0; sample < sampling.min_samples; ++sample) {
            sum += extinction_at(mixture, Point_At(ray, (interval + Noise_Rand_Unit()) * length));
        }
    }
    return sum / samples;
}

}  // namespace

void Media_Evaluate(std::span<const Array<Media>* const> lists, const Ray& ray, double depth, Colour& colour,
                    Ray_Kind kind) {
    const Mixture mixture = mixture_of(lists);
    if (!mixture.sampling) return;
    if (kind == Ray_Kind::Viewing) sample_viewing_ray(mixture, ray, depth, colour);
    else if (mixture.has_extinction) compose(colour, depth * mean_extinction(mixture, ray, depth), NO_LIGHT);
}

void Apply_Interior_Media(const Ray& ray, double depth, Colour& colour, Ray_Kind kind) {
    if (!Is_On(Quality::Media)) return;
    Small_List<const Array<Media>*, MAX_CONTAINERS> lists;
    for (const Interior* interior : ray.interiors) {
        if (!interior->hollow) return;
        if (!interior->media.empty()) lists.push_back(&interior->media);
    }
    if (!lists.empty()) Media_Evaluate(lists, ray, depth, colour, kind);
}

void Release_Media_Sampler() { sampler = {}; }
