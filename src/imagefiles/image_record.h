// A picture read from a file, for image, bump and material maps and for height fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ownership.h"

// Channels run from 0 to 255. They are wider than a byte because a scene may set larger filter values.
struct Image_Palette_Entry {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t filter = 0;
    std::uint16_t transmit = 0;
};

// 16-bit grey has its high byte in red and its low byte in green.
struct Image_Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t transmit = 0;

    bool operator==(const Image_Pixel&) const = default;
};

// Holds either a palette with `indices`, all of them inside it, or `pixels`. Row 0 is the top one.
struct Image_Record {
    static constexpr auto DESCRIPTION = "image file";

    int width = 0;  // a reader leaves both at 1 or more
    int height = 0;
    Array<Image_Palette_Entry> palette;
    Array<std::uint8_t> indices;
    Array<Image_Pixel> pixels;

    bool has_palette() const { return !palette.empty(); }
    std::size_t pixel_count() const { return offset(0, height); }
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    std::uint8_t index_at(int x, int y) const { return indices[offset(x, y)]; }
    const Image_Pixel& pixel_at(int x, int y) const { return pixels[offset(x, y)]; }
};
