// Finds the middle of the stack while the program starts, when next to nothing is on it.
#include "core/stack_depth.h"

#include <sys/resource.h>

#include <algorithm>

namespace {

std::uintptr_t find_half_way() {
    constexpr rlim_t USUAL_SIZE = 8 << 20;
    constexpr rlim_t LARGEST_SIZE = 1 << 30;  // an unlimited stack still ends somewhere
    rlimit limit = {};
    const rlim_t size =
        getrlimit(RLIMIT_STACK, &limit) == 0 ? std::min(limit.rlim_cur, LARGEST_SIZE) : USUAL_SIZE;
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - size / 2;
}

}  // namespace

const std::uintptr_t STACK_HALF_WAY = find_half_way();
