// Intersections, and the pooled stacks that shapes report them on.
#pragma once

#include <span>

#include "core/ownership.h"
#include "core/statistics.h"
#include "maths/vector.h"

struct Object_Header;

// What a shape notes while intersecting, to answer for its normal or texture later.
struct Hit_Detail {
    Vector hit_normal;
    int kind_int1 = 0;
    int kind_int2 = 0;
    double kind_real1 = 0;
    double kind_real2 = 0;
    const void* kind_pointer = nullptr;
};

struct Istack_Entry {
    static constexpr auto DESCRIPTION = "istack entries";

    double depth = 0;
    Vector hit_point;                       // in world space
    const Object_Header* object = nullptr;  // the shape itself, never a composite that holds it
    Hit_Detail detail;
};

struct Istack {
    static constexpr auto DESCRIPTION = "istack";

    Array<Istack_Entry> entries;  // grows to the most hits it has held, and stays so in the pool
    std::size_t top = 0;

    std::span<const Istack_Entry> hits() const { return {entries.data(), top}; }
};

// A stack holds one hit less than this; further hits are dropped and counted as overflows.
inline int Max_Intersections = 64;

// Makes room for one more entry; false when the stack may hold no more.
[[gnu::cold]] bool Istack_Grow(Istack& stack);

inline void Istack_Push(Istack& stack, const Istack_Entry& entry) {
    if (stack.top < stack.entries.size() || Istack_Grow(stack)) stack.entries[stack.top++] = entry;
}

// An empty stack, borrowed from the pool until the end of the scope.
class Pooled_Istack {
public:
    Pooled_Istack() : stack(in_use < pool.size() ? pool[in_use].get() : add_stack()) {
        ++in_use;
        stack->top = 0;
    }
    Pooled_Istack(const Pooled_Istack&) = delete;
    ~Pooled_Istack() { --in_use; }

    Istack& operator*() const { return *stack; }
    Istack* operator->() const { return stack; }

private:
    friend void Istack_Free_All();
    [[gnu::cold]] static Istack* add_stack();

    static inline Array<Owned<Istack>> pool;
    static inline std::size_t in_use = 0;
    Istack* stack;
};

// Empties the pool. Done after every frame, since the next may change Max_Intersections.
void Istack_Free_All();
