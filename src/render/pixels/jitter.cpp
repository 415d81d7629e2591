// Offsets are hashed from the pixel and a counter, so they leave the program's random numbers alone.
#include "render/pixels/jitter.h"

#include "core/options.h"
#include "texture/noise.h"

namespace {

constexpr int TABLE_SIZE = 256;

constexpr std::array FIRST_OFFSETS = {-0.5F,     0.00589F,   0.011749F,  -0.490234F,
                                      0.023468F, -0.470703F, -0.480469F, 0.017609F};

// One offset for each of TABLE_SIZE equal parts of [-0.5, 0.5). The hash does the shuffling.
constexpr std::array<float, TABLE_SIZE> make_jitter_table() {
    std::array<float, TABLE_SIZE> table = {};
    std::array<bool, TABLE_SIZE> served = {};
    int count = 0;
    for (const float offset : FIRST_OFFSETS) {
        table[count++] = offset;
        served[To_Int((offset + 0.5) * TABLE_SIZE)] = true;
    }
    for (int part = 0; part < TABLE_SIZE; ++part) {
        if (!served[part]) table[count++] = static_cast<float>(part) / TABLE_SIZE - 0.5F;
    }
    return table;
}

constexpr std::array<float, TABLE_SIZE> Jitter_Table = make_jitter_table();

// Runs on from frame to frame.
unsigned Jitter_Counter = 10;

double next_offset(unsigned x, unsigned y) {
    return Jitter_Table[Noise_Hash(y, Noise_Hash(x + Jitter_Counter++)) % TABLE_SIZE];
}

}  // namespace

UV_Vector Jitter_Offset(int x, int y, int samples_across) {
    if (!Is_On(Option::Jitter)) return {};
    return UV_Vector{next_offset(x, y), next_offset(x, y)} * (options.jitter_amount / samples_across);
}
