// libpng's structures, working on memory, and its error jump kept within one function.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <span>

#include "core/ownership.h"

class Png_Library {
public:
    enum class Messages { Shown, Suppressed };

    // Reads from the front of `source`, or appends to `sink`. Either must outlive the library.
    Png_Library(std::span<const std::uint8_t>& source, Messages messages);
    explicit Png_Library(Array<std::uint8_t>& sink);
    Png_Library(const Png_Library&) = delete;
    ~Png_Library();

    // False when the library reported an error. It jumps out of `calls`, so no local there may need a
    // destructor.
    template <typename Calls>
    [[nodiscard]] bool attempt(const Calls& calls) {
        if (setjmp(png_jmpbuf(png))) return false;
        calls();
        return true;
    }

    png_structp png;
    png_infop info;

private:
    bool writing;
};
