// Lattice noise, the turbulence built on it, two wave functions and the program's random numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "maths/vector.h"

// Builds the tables, once, before the first scene is parsed.
void Initialize_Noise();
void Free_Noise_Tables();

// One sequence runs through the whole program. A Scoped_Value on the seed draws from a private one.
inline std::uint32_t Noise_Seed = 1;

constexpr int NOISE_RAND_MAX = 32767;

// Takes a random number to [0, 1], where patterns depend on these very digits.
constexpr double NOISE_RAND_SCALE = 3.0518509476e-05;

inline int Noise_Rand() {
    Noise_Seed = Noise_Seed * 1812433253U + 12345U;
    return static_cast<int>(Noise_Seed >> 16) & NOISE_RAND_MAX;
}

// The next random number, in [0, 1].
inline double Noise_Rand_Unit() { return Noise_Rand() / static_cast<double>(NOISE_RAND_MAX); }

constexpr unsigned NOISE_HASH_SIZE = 4096;

// A permutation of its own indices.
inline std::array<std::uint16_t, NOISE_HASH_SIZE> Noise_Hash_Table;

// Folds one more coordinate into a hash.
inline unsigned Noise_Hash(unsigned coordinate, unsigned hash = 0) {
    return Noise_Hash_Table[(coordinate ^ hash) % NOISE_HASH_SIZE];
}

// A point in the unit cube that depends on the lattice cell alone.
Vector Cell_Jitter(int x, int y, int z);

// In [0, 1], with features about one unit across. Defined for any point, even one that is not finite.
double Noise(const Vector& point);

// Three independent noises, each roughly in [-1, 1].
Vector DNoise(const Vector& point);

struct Turbulence_Warp {
    static constexpr auto DESCRIPTION = "turbulence struct";

    Vector turbulence;  // the strength along each axis, which the caller applies
    int octaves = 6;
    float lambda = 2;    // each octave is this much finer than the last
    float omega = 0.5F;  // and this much weaker
};

double Turbulence(const Vector& point, const Turbulence_Warp& warp);
Vector DTurbulence(const Vector& point, const Turbulence_Warp& warp);

// The sine of `turns` full circles, in steps of a thousandth.
double Cycloidal(double turns);

// 0 at whole numbers and 1 half-way between them.
double Triangle_Wave(double value);

// One of the centres that ripples and waves spread from.
struct Wave_Source {
    static constexpr auto DESCRIPTION = "wave sources table: use lower Number_Of_Waves";

    Vector position;
    double frequency = 1;
};

std::span<const Wave_Source> Wave_Sources();

// Never 0, so that it can be divided by.
inline double Wave_Distance(const Vector& point, const Wave_Source& source) {
    const double distance = Length(point - source.position);
    return distance == 0 ? 1 : distance;
}

// A count below 1, or one beyond all reason, is fatal. The first sources are the same for every count.
void Set_Number_Of_Waves(int count);
