// Loaded ahead of the C library, this counts the blocks that a program asks the heap for. At the exit it
// writes the count to the file that ALLOCATION_COUNT_FILE names.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t nmemb, std::size_t size);
void* __libc_realloc(void* ptr, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<long> blocks = 0;

void* counted(void* area) {
    ++blocks;
    return area;
}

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
