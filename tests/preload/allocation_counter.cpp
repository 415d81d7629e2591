// Loaded ahead of the C library, this counts the blocks that a program asks the heap for. At the exit it
// writes the count to the file that ALLOCATION_COUNT_FILE names. Under the address sanitizer, which owns the
// heap, the sanitizer's own allocation hook does the counting.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace {

std::atomic<long> blocks = 0;

[[gnu::destructor]] void write_count() {
    const char* name = std::getenv("ALLOCATION_COUNT_FILE");
    if (!name) return;
    std::array<char, 24> text{};
    const auto end = std::to_chars(text.begin(), text.end(), blocks.load()).ptr;
    const int file = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    if (write(file, text.data(), end - text.begin()) < 0) blocks = -1;
    close(file);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, std::size_t),
                                                         void (*on_free)(const volatile void*));

namespace {

[[gnu::constructor]] void count_through_the_sanitizer() {
    // The sanitizer takes both hooks or neither.
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { ++blocks; },
                                              [](const volatile void*) {});
}

}  // namespace

#else

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t nmemb, std::size_t size);
void* __libc_realloc(void* ptr, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

void* counted(void* area) {
    ++blocks;
    return area;
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) { return counted(__libc_malloc(size)); }
// The parameters keep the names that the C library declares them with.
void* calloc(std::size_t nmemb, std::size_t size) { return counted(__libc_calloc(nmemb, size)); }
void* realloc(void* ptr, std::size_t size) { return counted(__libc_realloc(ptr, size)); }
void* memalign(std::size_t alignment, std::size_t size) { return counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** memptr, std::size_t alignment, std::size_t size) {
    *memptr = memalign(alignment, size);
    return *memptr ? 0 : ENOMEM;
}
}

#endif
