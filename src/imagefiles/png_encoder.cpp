// Filters and compresses the rows of a PNG, and packs them into chunks.
#include "imagefiles/png_encoder.h"

#include "core/messages.h"

namespace {

// Each row is replaced by its differences from a prediction, deflated as part of one continuous
// zlib stream, and gathered in `chunk`, which goes out as an IDAT when it is full or a flush asks
// for it. write_header must come first, as it sizes the row buffers. From then on `current` and
// `above` trade places after each row, so the previous row is at hand without copying.
constexpr std::size_t MAX_CHUNK_SIZE = 1 << 16;
constexpr int ZLIB_MEMORY_LEVEL = 8;  // its default

// Of the three neighbours, the one nearest to the plane through them.
int paeth_prediction(int left, int above, int corner) {
    // The plane's value is left + above - corner, so its distance from `left` is |above - corner|.
    // With left 10, above 20 and corner 12 it is 18; the distances are 8, 2 and 6, and `above` is
    // chosen.
    const int off_left = std::abs(above - corner);
    const int off_above = std::abs(left - corner);
    const int off_corner = std::abs(left + above - 2 * corner);
    // Ties go to left, then above. PNG fixes this order, and a decoder that chose otherwise would
    // rebuild different bytes.
    if (off_left <= off_above && off_left <= off_corner) return left;
    return off_above <= off_corner ? above : corner;
}

void describe_image(png_structp png, png_infop info, const Image_Layout& layout) {
    const int colour_type =
        (layout.grey ? 0 : PNG_COLOR_MASK_COLOR) | (layout.alpha ? PNG_COLOR_MASK_ALPHA : 0);
    png_set_IHDR(png, info, layout.width, layout.height, 8 * Png_Sample_Size(layout), colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto bits = static_cast<png_byte>(layout.bits_per_colour);
    const png_color_8 significant_bits = {bits, bits, bits, bits, bits};
    png_set_sBIT(png, info, &significant_bits);
    png_set_gAMA(png, info, layout.gamma);
    if (layout.first_column != 0 || layout.first_row != 0) {
        png_set_oFFs(png, info, layout.first_column, layout.first_row, PNG_OFFSET_PIXEL);
    }
}

}  // namespace

Png_Encoder::Png_Encoder(Array<std::uint8_t>& sink)
    : library(sink), chunk(Make_Array<std::uint8_t>(MAX_CHUNK_SIZE, "PNG file buffer")) {
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, ZLIB_MEMORY_LEVEL, Z_FILTERED) !=
        Z_OK) {
        Fatal_Error("Error allocating PNG data structures");
    }
}

// Drops whatever has not been flushed.
Png_Encoder::~Png_Encoder() { deflateEnd(&stream); }

bool Png_Encoder::write_header(const Image_Layout& layout) {
    const bool written = library.attempt([&] {
        describe_image(library.png, library.info, layout);
        png_write_info(library.png, library.info);
    });
    if (!written) return false;
    pixel_size = Png_Pixel_Size(layout);
    const std::size_t row_size = pixel_size * layout.width;
    for (auto* buffer : {&current, &above}) {
        *buffer = Make_Array<std::uint8_t>(pixel_size + row_size, "PNG write row buffer");
    }
    filtered = Make_Array<std::uint8_t>(1 + row_size, "PNG write row buffer");
    // Set once for all rows, since write_row fills only the bytes behind it.
    filtered[0] = PNG_FILTER_VALUE_PAETH;
    return true;
}

void Png_Encoder::write_row() {
    // `left` trails `here` by one pixel, so it is the same channel of the left neighbour and also
    // the offset in the filtered row.
    for (std::size_t left = 0, here = pixel_size; here < current.size(); ++left, ++here) {
        // The difference wraps to a byte: 5 - 250 is stored as 11, and the decoder's addition
        // wraps back.
        filtered[1 + left] = current[here] - paeth_prediction(current[left], above[here], above[left]);
    }
    // After this, row() hands out the buffer of an older row, so the caller must overwrite all of
    // it.
    std::swap(current, above);
    compress(filtered, Z_NO_FLUSH);
}

void Png_Encoder::flush() { compress({}, Z_SYNC_FLUSH); }

bool Png_Encoder::write_end() {
    return library.attempt([&] {
        compress({}, Z_FINISH);
        write_chunk("IEND", 0);
    });
}

void Png_Encoder::compress(std::span<std::uint8_t> bytes, int flush_mode) {
    stream.next_in = bytes.data();
    stream.avail_in = bytes.size();
    // Room left in `chunk` shows that deflate has no more output waiting. From an empty chunk,
    // 70000 bytes of output make one IDAT of 65536 and another of 4464.
    do {
        stream.next_out = chunk.data() + chunk_used;
        stream.avail_out = chunk.size() - chunk_used;
        deflate(&stream, flush_mode);
        chunk_used = chunk.size() - stream.avail_out;
        // The test of `chunk_used` avoids an empty IDAT when a flush has nothing to add. A full
        // chunk leaves at once, so each call starts with room.
        if (stream.avail_out == 0 || (flush_mode != Z_NO_FLUSH && chunk_used > 0)) {
            write_chunk("IDAT", std::exchange(chunk_used, 0));
        }
    } while (stream.avail_out == 0);
}

// A chunk of this size into memory cannot fail, so the rows need no recovery point; the end sets one all the
// same, so that whatever the library might report there is a failure to finish the file.
void Png_Encoder::write_chunk(const char* name, std::size_t size) {
    png_write_chunk(library.png, reinterpret_cast<png_const_bytep>(name), chunk.data(), size);
}
