// A few patterns tilt the normal by a rule of their own; all others by the slope of their value.
#include "texture/normal.h"

#include "core/messages.h"

namespace {

// Towards the corners of a regular tetrahedron: the fewest samples that give a slope in three dimensions.
constexpr std::array<Vector, 4> SAMPLE_DIRECTIONS = {{{0.942809041, -0.333333333, 0},
                                                      {-0.471404521, -0.333333333, 0.816496581},
                                                      {-0.471404521, -0.333333333, -0.816496581},
                                                      {0, 1, 0}}};

// In the space around the pattern, so that scaling a pattern up flattens its slopes.
constexpr double SAMPLE_DISTANCE = 0.02;

// The normal leans away from higher values.
constexpr double SLOPE_GAIN = -5;

// The cubic with the given heights and slopes at t = 0 and t = 1.
double hermite_slope(double t, const Slope& from, const Slope& to) {
    const double drop = from.height - to.height;
    return from.height + t * from.slope - t * t * (2 * from.slope + to.slope + 3 * drop) +
           t * t * t * (2 * drop + from.slope + to.slope);
}

double slope_lookup(double value, const Blend_Map& map) {
    const Blend blend = Find_Blend_Entries(value, map);
    if (!blend.previous) return blend.current->slope().height;
    return hermite_slope(blend.fraction, blend.previous->slope(), blend.current->slope());
}

Vector sampled_tilt(const Vector& point, const Tnormal& tnormal) {
    Vector rise;
    for (const Vector& direction : SAMPLE_DIRECTIONS) {
        const double value = Evaluate_TPat(tnormal, point + direction * SAMPLE_DISTANCE);
        rise += direction * (tnormal.map ? slope_lookup(value, *tnormal.map) : value);
    }
    return rise * SLOPE_GAIN;
}

// Ripples are waves whose sources all have a frequency of 1.
Vector waves_tilt(const Vector& point, const Tnormal& tnormal) {
    Vector sum;
    for (const Wave_Source& source : Wave_Sources()) {
        const double frequency = tnormal.type == Pattern_Type::Waves ? source.frequency : 1;
        const double distance = Wave_Distance(point, source);
        const double height = Cycloidal(distance * tnormal.frequency * frequency + tnormal.phase);
        sum += (point - source.position) * (height / (frequency * distance));
    }
    return sum / static_cast<double>(Wave_Sources().size());
}

Vector wrinkles_tilt(const Vector& point) {
    constexpr int OCTAVES = 10;
    Vector sum;
    for (int octave = 0; octave < OCTAVES; ++octave) {
        const double fineness = 1 << octave;
        sum += Abs(DNoise(point * fineness)) / fineness;
    }
    return sum;
}

Vector dents_tilt(const Vector& point) {
    const double noise = Noise(point);
    return DNoise(point) * (noise * noise * noise);
}

// What an amount of 1 adds to the normal.
Vector own_tilt(const Vector& warped, const Tnormal& tnormal) {
    switch (tnormal.type) {
        case Pattern_Type::Ripples:
        case Pattern_Type::Waves: return waves_tilt(warped, tnormal);
        case Pattern_Type::Bumps: return DNoise(warped);
        case Pattern_Type::Dents: return dents_tilt(warped);
        case Pattern_Type::Quilted: return Quilt_Offset(warped, std::get<Quilted_Values>(tnormal.values));
        case Pattern_Type::Wrinkles: return wrinkles_tilt(warped);
        default: Fatal_Error("Normal pattern not yet implemented.");
    }
}

Vector mapped_normal(const Vector& normal, const Tnormal& tnormal, const Vector& warped) {
    const auto entry_normal = [&](const Blend_Map_Entry& entry) {
        return entry.normal() ? Normal_Perturb(normal, *entry.normal(), warped) : normal;
    };
    if (tnormal.type == Pattern_Type::Average) return Average_Entries(*tnormal.map, entry_normal);
    return Blend_Entries(Pattern_Value(tnormal, warped), *tnormal.map, entry_normal, Mixing::Weighed);
}

// Of any length.
Vector bent_normal(const Vector& normal, const Tnormal& tnormal, const Vector& point) {
    const bool mapped = Has_Map(tnormal, Map_Type::Normal);
    if (!mapped && tnormal.type >= Pattern_Type::Checker)
        return normal + sampled_tilt(point, tnormal) * tnormal.amount;

    const Vector warped = Warp_Point(point, tnormal);
    if (tnormal.type == Pattern_Type::Image) {
        return Bump_Map_Normal(warped, std::get<Image_Map>(tnormal.values), tnormal.amount, normal);
    }
    return mapped ? mapped_normal(normal, tnormal, warped)
                  : normal + own_tilt(warped, tnormal) * tnormal.amount;
}

}  // namespace

void Post_Tnormal(Tnormal& tnormal) {
    if (std::exchange(tnormal.prepared, true)) return;
    if (tnormal.type == Pattern_Type::None) Fatal_Error("No normal type given.");
    if (!Has_Map(tnormal, Map_Type::Normal)) return;
    for (const Blend_Map_Entry& entry : tnormal.map->entries) {
        if (entry.normal()) Post_Tnormal(*entry.normal());
    }
}

Vector Normal_Perturb(const Vector& normal, const Tnormal& tnormal, const Vector& point) {
    const Vector bent = bent_normal(normal, tnormal, point);
    // A tilt that cancels the normal, or is not finite, leaves no direction to take.
    return std::isnormal(Length_Squared(bent)) ? Normalise(bent) : normal;
}
