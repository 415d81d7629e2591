// Each stream is a linear congruential generator modulo 2^32.
#include "language/evaluator/random_streams.h"

#include <cstdint>
#include <limits>

#include "core/messages.h"
#include "core/ownership.h"

namespace {

// Keeps the streams in one shared list, where a stream's index is its handle. New_Random_Stream
// appends and Next_Random advances one stream's state; Destroy_Random_Streams empties the list, so
// earlier indexes become invalid and counting restarts at 0.
constexpr std::uint32_t MULTIPLIER = 1812433253;
constexpr std::uint32_t INCREMENT = 12345;

struct Random_Stream {
    static constexpr auto DESCRIPTION = "random number generator";

    std::uint32_t state = 0;
};

Array<Random_Stream> streams;

}  // namespace

int New_Random_Stream(int seed) {
    streams.push_back({static_cast<std::uint32_t>(seed)});
    return static_cast<int>(streams.size() - 1);
}

double Next_Random(int index) {
    if (index < 0 || index >= std::ssize(streams)) Fatal_Error("Illegal random number generator.");
    std::uint32_t& state = streams[index].state;
    // Unsigned overflow supplies the modulo: seed 0 gives 12345 as the first state.
    state = state * MULTIPLIER + INCREMENT;
    return state / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
}

void Destroy_Random_Streams() { streams = Array<Random_Stream>(); }
