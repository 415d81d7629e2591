// Each block carries its size in a header, so that freeing it can lower the figures.
#include "core/memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include "core/messages.h"

namespace {

// No scene needs a single block this large; refusing it here also keeps the size arithmetic from wrapping.
constexpr std::size_t MAX_BLOCK_SIZE = std::min<std::uint64_t>(std::uint64_t{1} << 39, SIZE_MAX / 2);

// Enough to report an exhausted heap and to shut down.
constexpr std::size_t RESERVE_SIZE = 256 * 1024;

struct alignas(std::max_align_t) Block_Header {
    std::size_t counted_size;
};

struct Heap_State {
    Mem_Stats stats;
    void* reserve = nullptr;
    bool exhausted = false;
};

Heap_State heap;

void record_block(std::size_t size) {
    Mem_Stats& stats = heap.stats;
    stats.smallest = std::min(stats.smallest, size);
    stats.largest = std::max(stats.largest, size);
    stats.current += size;
    stats.peak = std::max(stats.peak, stats.current);
    ++stats.allocations;
}

// Frees the room to say what went wrong. Should that run out as well, all that is left is to leave.
void spend_reserve() {
    if (std::exchange(heap.exhausted, true)) {
        std::fputs("\nOut of memory.\n", stderr);
        std::fflush(nullptr);
        std::_Exit(static_cast<int>(Exit_Code::Failed));
    }
    std::free(std::exchange(heap.reserve, nullptr));
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// A refused request must come back as a null pointer, as it does in every other build.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

void Mem_Init() {
    heap.reserve = std::malloc(RESERVE_SIZE);
    std::set_new_handler([] {
        spend_reserve();
        Fatal_Error("Out of memory.  Cannot allocate working storage.\n");
    });
}

const Mem_Stats& Get_Mem_Stats() { return heap.stats; }

void* Mem_Alloc(std::size_t count, std::size_t item_size, const char* description, const char* file,
                int line) {
    std::size_t size = 0;
    if (__builtin_mul_overflow(count, item_size, &size)) size = SIZE_MAX;
    if (size == 0) Fatal_Error("Attempt to malloc zero size block (File: %s Line: %d).\n", file, line);

    void* block = size <= MAX_BLOCK_SIZE ? std::malloc(sizeof(Block_Header) + size) : nullptr;
    if (!block) Out_Of_Memory_Error(description, size);
    auto* header = new (block) Block_Header{size + MEM_BLOCK_OVERHEAD};
    record_block(header->counted_size);
    return header + 1;
}

void Mem_Free(void* area, const char* file, int line) {
    if (!area) Fatal_Error("Attempt to free NULL pointer (File: %s Line: %d).\n", file, line);
    Block_Header* header = static_cast<Block_Header*>(area) - 1;
    heap.stats.current -= header->counted_size;
    std::free(header);
}

void Out_Of_Memory_Error(const char* description, std::size_t size) {
    spend_reserve();
    Fatal_Error("Out of memory.  Cannot allocate %zu bytes for %s.\n", size, description);
}
