// The slow paths of the intersection stacks.
#include "objects/istack.h"

// Enlarges full stacks up to a cap, and adds stacks to the shared pool or frees them all.
bool Istack_Grow(Istack& stack) {
    constexpr std::size_t FIRST_SIZE = 16;
    const std::size_t most = static_cast<std::size_t>(Max_Intersections) - 1;
    if (stack.entries.size() >= most) {
        Count(Stat::Istack_Overflows);
        return false;
    }
    // With the default limit of 64 the sizes run 16, 32, 63.
    stack.entries.resize(std::min(most, std::max(FIRST_SIZE, 2 * stack.entries.size())));
    return true;
}

Istack* Pooled_Istack::add_stack() { return pool.emplace_back(Make_Owned<Istack>()).get(); }

// No Pooled_Istack may be alive here, since each keeps a raw pointer to a stack the pool owns.
void Istack_Free_All() { Pooled_Istack::pool = Array<Owned<Istack>>(); }
