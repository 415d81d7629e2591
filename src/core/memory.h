// The heap wrappers: they keep the figures of the statistics report and make running out of memory fatal.
// Most code uses them through the types of core/ownership.h.
#pragma once

#include <cstddef>

// Every block counts as its size plus this many bytes.
constexpr std::size_t MEM_BLOCK_OVERHEAD = 8;

struct Mem_Stats {
    std::size_t smallest = 65535;
    std::size_t largest = 0;
    std::size_t current = 0;
    std::size_t peak = 0;
    std::size_t allocations = 0;  // blocks handed out so far
};

// Makes the standard containers, too, report an exhausted heap as a fatal error.
void Mem_Init();

const Mem_Stats& Get_Mem_Stats();

// Room for `count` items, aligned for any type. `description` names them in the out-of-memory message.
[[nodiscard]] void* Mem_Alloc(std::size_t count, std::size_t item_size, const char* description,
                              const char* file = __builtin_FILE(), int line = __builtin_LINE());

void Mem_Free(void* area, const char* file = __builtin_FILE(), int line = __builtin_LINE());

[[noreturn]] void Out_Of_Memory_Error(const char* description, std::size_t size);
