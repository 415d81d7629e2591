// Gradient noise: every lattice corner hashes to a value and a gradient, and a point blends the eight
// corners around it.
#include "texture/noise.h"

#include <numeric>

#include "core/messages.h"
#include "core/ownership.h"
#include "core/scoped_value.h"
#include "core/statistics.h"

namespace {

// A corner hashes to one of this many places in the table, and reads a value and a gradient per component.
constexpr std::size_t CORNER_KINDS = 256;
constexpr std::size_t TERMS_PER_COMPONENT = 4;

// Numbers in [-1, 1): fixed ones at both ends, and between them the output of a Lehmer generator.
constexpr auto RTable = [] {
    constexpr std::array FIRST = {-1.0,     0.604974, -0.937102, 0.414115,  0.576226, -0.0161593,
                                  0.432334, 0.103685, 0.590539,  0.0286412, 0.46981,  -0.84622};
    constexpr std::array LAST = {0.500481, -0.420127, -0.427878, 0.566186};
    constexpr std::uint64_t MULTIPLIER = 48271;
    constexpr std::uint64_t MODULUS = 2147483647;

    std::array<double, CORNER_KINDS + 3 * TERMS_PER_COMPONENT - 1> table{};
    std::uint64_t state = 1;
    for (double& entry : table) {
        state = state * MULTIPLIER % MODULUS;
        entry = 2 * static_cast<double>(state) / MODULUS - 1;
    }
    std::copy(FIRST.begin(), FIRST.end(), table.begin());
    std::copy(LAST.begin(), LAST.end(), table.end() - LAST.size());
    return table;
}();

// Moves the origin of the lattice, where truncation would mirror it, away from where scenes are built.
constexpr double LATTICE_OFFSET = 10000;

// Up to here a cell's number fits an int.
constexpr double LATTICE_REACH = 1e9;

constexpr int SINE_STEPS = 1000;

constexpr int DEFAULT_WAVES = 10;
constexpr int MAX_WAVES = 1000000;
constexpr double MIN_WAVE_FREQUENCY = 0.01;

struct {
    std::array<double, SINE_STEPS> sine;
    Array<Wave_Source> wave_sources;
    std::uint32_t wave_seed = 0;  // where the sequence stood when the first source was drawn
} tables;

// Where one coordinate lies between two planes of the lattice.
struct Lattice_Position {
    unsigned cell;
    double offset;  // from the lower plane
    double weight;  // of the upper plane
};

// The lattice repeats, so a far coordinate has a near twin.
[[gnu::cold]] double fold_into_lattice(double x) {
    return std::isfinite(x) ? std::fmod(x, NOISE_HASH_SIZE) : 0;
}

inline Lattice_Position locate(double coordinate) {
    double x = coordinate + LATTICE_OFFSET;
    if (!(std::abs(x) < LATTICE_REACH)) x = fold_into_lattice(x);
    const int cell = static_cast<int>(x);
    const double offset = x - cell;
    return {static_cast<unsigned>(cell), offset, Square(offset) * (3 - 2 * offset)};
}

// Blends `corner(terms, offset from that corner)` over the cell around the point.
template <typename Corner>
auto blend_corners(const Vector& point, Corner corner) {
    const Lattice_Position x = locate(point.x);
    const Lattice_Position y = locate(point.y);
    const Lattice_Position z = locate(point.z);

    const auto along = [](const Lattice_Position& axis, unsigned hash, auto next) {
        const auto lower = next(Noise_Hash(axis.cell, hash), axis.offset);
        const auto upper = next(Noise_Hash(axis.cell + 1, hash), axis.offset - 1);
        return lower + (upper - lower) * axis.weight;
    };
    return along(x, 0, [&](unsigned x_hash, double dx) {
        return along(y, x_hash, [&](unsigned xy_hash, double dy) {
            return along(z, xy_hash, [&](unsigned hash, double dz) {
                return corner(&RTable[hash % CORNER_KINDS], Vector{dx, dy, dz});
            });
        });
    });
}

inline double corner_value(const double* terms, const Vector& offset) {
    return terms[0] * 0.5 + terms[1] * offset.x + terms[2] * offset.y + terms[3] * offset.z;
}

[[gnu::flatten]] Vector vector_noise(const Vector& point) {
    return blend_corners(point, [](const double* terms, const Vector& offset) {
        return Vector{corner_value(terms, offset), corner_value(terms + TERMS_PER_COMPONENT, offset),
                      corner_value(terms + 2 * TERMS_PER_COMPONENT, offset)};
    });
}

template <typename Value>
Value sum_octaves(const Vector& point, const Turbulence_Warp& warp, Value (&noise)(const Vector&)) {
    Value sum = noise(point);
    double fineness = 1;
    double weight = 1;
    for (int octave = 1; octave < warp.octaves; ++octave) {
        fineness *= warp.lambda;
        weight *= warp.omega;
        sum += noise(point * fineness) * weight;
    }
    return sum;
}

void Init_Hash_Table() {
    Noise_Seed = 0;
    std::iota(Noise_Hash_Table.begin(), Noise_Hash_Table.end(), 0);
    for (unsigned i = NOISE_HASH_SIZE; i-- > 0;) {
        std::swap(Noise_Hash_Table[i], Noise_Hash_Table[Noise_Rand() % NOISE_HASH_SIZE]);
    }
}

void draw_wave_sources(int count) {
    tables.wave_sources.resize(count);
    for (int i = 0; i < count; ++i) {
        tables.wave_sources[i] = {Normalise(vector_noise({static_cast<double>(i), 0, 0})),
                                  Noise_Rand() * NOISE_RAND_SCALE + MIN_WAVE_FREQUENCY};
    }
}

}  // namespace

void Initialize_Noise() {
    Init_Hash_Table();
    for (int i = 0; i < SINE_STEPS; ++i) tables.sine[i] = std::sin(i * (2 * PI / SINE_STEPS));
    tables.wave_seed = Noise_Seed;
    draw_wave_sources(DEFAULT_WAVES);
}

void Free_Noise_Tables() { tables.wave_sources = Array<Wave_Source>(); }

Vector Cell_Jitter(int x, int y, int z) {
    const Scoped_Value seed(Noise_Seed, Noise_Hash(z, Noise_Hash(y, Noise_Hash(x))));
    Vector jitter;
    for (const Axis axis : AXES) jitter[axis] = Noise_Rand() * NOISE_RAND_SCALE;
    return jitter;
}

[[gnu::flatten]] double Noise(const Vector& point) {
    Count(Stat::Calls_To_Noise);
    const auto corner = [](const double* terms, const Vector& offset) { return corner_value(terms, offset); };
    return Clamp_Unit(blend_corners(point, corner) + 0.5);
}

Vector DNoise(const Vector& point) {
    Count(Stat::Calls_To_DNoise);
    return vector_noise(point);
}

double Turbulence(const Vector& point, const Turbulence_Warp& warp) {
    return sum_octaves(point, warp, Noise);
}

Vector DTurbulence(const Vector& point, const Turbulence_Warp& warp) {
    return sum_octaves(point, warp, DNoise);
}

double Cycloidal(double turns) {
    const double size = std::abs(turns);
    const double sine = tables.sine[To_Int((size - std::floor(size)) * SINE_STEPS) % SINE_STEPS];
    return turns < 0 ? -sine : sine;
}

double Triangle_Wave(double value) {
    const double offset = value - std::floor(value);
    return offset < 0.5 ? 2 * offset : 2 * (1 - offset);
}

std::span<const Wave_Source> Wave_Sources() { return tables.wave_sources; }

void Set_Number_Of_Waves(int count) {
    if (count < 1 || count > MAX_WAVES) {
        Fatal_Error("Illegal Value: Number_Of_Waves must be between 1 and %d.", MAX_WAVES);
    }
    const Scoped_Value seed(Noise_Seed, tables.wave_seed);
    draw_wave_sources(count);
}
