// Lets a recursion whose depth the scene decides stop before the stack runs out.
#pragma once

#include <cstdint>

// The address below which less than half of the stack is left.
extern const std::uintptr_t STACK_HALF_WAY;

inline bool Stack_Is_Half_Used() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < STACK_HALF_WAY;
}
