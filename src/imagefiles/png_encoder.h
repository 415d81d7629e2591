// Turns rows of samples into a PNG stream that can be cut off, or ended, after any row.
//
// libpng writes the chunks, but the rows are compressed here: its own flush keeps them back until its buffer
// fills, and it cannot end the image data short of the announced height.
#pragma once

#include <zlib.h>

#include "imagefiles/image_file_handle.h"
#include "imagefiles/png_library.h"

constexpr int Png_Sample_Size(const Image_Layout& layout) { return layout.bits_per_colour > 8 ? 2 : 1; }

constexpr int Png_Pixel_Size(const Image_Layout& layout) {
    return ((layout.grey ? 1 : 3) + layout.alpha) * Png_Sample_Size(layout);
}

class Png_Encoder {
public:
    explicit Png_Encoder(Array<std::uint8_t>& sink);
    ~Png_Encoder();

    [[nodiscard]] bool write_header(const Image_Layout& layout);

    // The caller fills `row()` before each `write_row`.
    std::span<std::uint8_t> row() { return std::span(current).subspan(pixel_size); }
    void write_row();

    // Puts every row so far into the sink, in whole chunks.
    void flush();
    // False when the library reported an error, which it has shown.
    [[nodiscard]] bool write_end();

private:
    void compress(std::span<std::uint8_t> bytes, int flush_mode);
    void write_chunk(const char* name, std::size_t size);

    Png_Library library;
    z_stream stream{};
    std::size_t pixel_size = 0;
    // These two start with a pixel of zeros: the left neighbour of the first.
    Array<std::uint8_t> current;
    Array<std::uint8_t> above;
    Array<std::uint8_t> filtered;
    Array<std::uint8_t> chunk;
    std::size_t chunk_used = 0;
};
