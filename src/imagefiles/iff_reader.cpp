// Reads IFF interleaved bitmaps: with a palette, hold-and-modify (HAM) or 24 planes of true colour.
#include <algorithm>
#include <string_view>

#include "core/byte_reader.h"
#include "imagefiles/image_loading.h"
#include "imagefiles/image_readers.h"

namespace {

// Turns an IFF file held in memory into an Image_Record. The chunks ahead of the body fill a
// Bitmap, which is then checked for its number of planes and its compression. The body is decoded
// row by row: each plane's row is unpacked, the bits are gathered into one value per pixel, and
// that value becomes a palette index, a HAM colour or a true colour. All steps draw on one
// Byte_Reader, so each must consume exactly its share.
constexpr auto READ_ERROR = "Error reading IFF image.\n";

constexpr int MAX_PALETTE_PLANES = 8;
constexpr int HAM_PLANES = 6;
constexpr int TRUE_COLOUR_PLANES = 24;

constexpr int MASK_IS_A_PLANE = 1;
constexpr int BYTE_RUN_1 = 1;
constexpr std::uint32_t HAM_VIEW_MODE = 0x800;

// At best, two bytes of ByteRun1 stand for 128.
constexpr int BEST_COMPRESSION = 64;

struct Bitmap {
    int width = 0;
    int height = 0;
    int planes = 0;
    bool has_mask_plane = false;
    int compression = 0;
    bool ham = false;
    Array<Image_Palette_Entry> palette;
};

bool is_named(std::span<const std::uint8_t> id, std::string_view name) {
    return std::ranges::equal(id, name);
}

void read_bitmap_header(Byte_Reader& chunk, Bitmap& bitmap) {
    bitmap.width = chunk.u16_big();
    bitmap.height = chunk.u16_big();
    chunk.skip(4);  // the place on the screen
    bitmap.planes = chunk.u8();
    bitmap.has_mask_plane = chunk.u8() == MASK_IS_A_PLANE;
    bitmap.compression = chunk.u8();
}

// Leaves `in` at the first byte of the body.
Bitmap read_chunks_before_body(Byte_Reader& in) {
    Bitmap bitmap;
    while (true) {
        const auto id = in.bytes(4);
        const std::uint32_t size = in.u32_big();
        if (is_named(id, "BODY")) return bitmap;
        // A FORM wraps the other chunks, so only its type is taken and the loop goes on with the
        // chunks inside it. Its size is not used.
        if (is_named(id, "FORM")) {
            if (!is_named(in.bytes(4), "ILBM")) Fatal_Error(READ_ERROR);
            continue;
        }
        // Taking the whole chunk moves `in` to its end, however few of its fields are read below.
        Byte_Reader chunk(in.bytes(size), READ_ERROR);
        // Chunks are padded to an even length: one of 5 bytes is followed by a pad byte.
        in.skip(size % 2);
        if (is_named(id, "BMHD")) read_bitmap_header(chunk, bitmap);
        else if (is_named(id, "CAMG")) bitmap.ham = (chunk.u32_big() & HAM_VIEW_MODE) != 0;
        else if (is_named(id, "CMAP")) bitmap.palette = Rgb_Palette(chunk.bytes(size));
    }
}

// Lets through 1 to 8 or 24 planes, or exactly 6 for HAM. Read_IFF_File relies on this when it
// divides by the number of planes.
void check_support(const Bitmap& bitmap) {
    const bool paletted = bitmap.planes >= 1 && bitmap.planes <= MAX_PALETTE_PLANES;
    if (bitmap.ham ? bitmap.planes != HAM_PLANES : !paletted && bitmap.planes != TRUE_COLOUR_PLANES) {
        Fatal_Error("Unsupported number of planes (%d) in IFF image.\n", bitmap.planes);
    }
    if (bitmap.compression > BYTE_RUN_1)
        Fatal_Error("Unsupported compression (%d) in IFF image.\n", bitmap.compression);
}

void read_plane_row(Byte_Reader& in, const Bitmap& bitmap, std::span<std::uint8_t> row) {
    if (bitmap.compression != BYTE_RUN_1) {
        std::ranges::copy(in.bytes(row.size()), row.begin());
        return;
    }
    while (!row.empty()) {
        // From 0 up it counts bytes to copy, from -1 down repeats of one byte.
        const auto control = static_cast<std::int8_t>(in.u8());
        // -128 stands for nothing; without this test it would count as a run of 129.
        if (control == INT8_MIN) continue;
        // A control of 2 copies the next 3 bytes, and one of -3 repeats the next byte 4 times.
        const std::size_t count = std::abs(control) + 1;
        if (count > row.size()) Fatal_Error(READ_ERROR);
        if (control >= 0) std::ranges::copy(in.bytes(count), row.begin());
        else std::ranges::fill(row.first(count), in.u8());
        row = row.subspan(count);
    }
}

// Gathers each pixel's bits from the planes, the first plane giving the lowest.
void read_row_values(Byte_Reader& in, const Bitmap& bitmap, std::span<std::uint8_t> plane_row,
                     std::span<std::uint32_t> values) {
    std::ranges::fill(values, 0);
    for (int plane = 0; plane < bitmap.planes; ++plane) {
        read_plane_row(in, bitmap, plane_row);
        // The leftmost pixel is in the highest bit of a byte: x = 10 is found in byte 1, shifted
        // down by 5.
        for (std::size_t x = 0; x < values.size(); ++x)
            values[x] |= (plane_row[x / 8] >> (7 - x % 8) & 1U) << plane;
    }
    // The mask is read into the same buffer and dropped, because the next image row starts behind
    // it.
    if (bitmap.has_mask_plane) read_plane_row(in, bitmap, plane_row);
}

std::uint8_t checked_index(const Bitmap& bitmap, std::uint32_t value) {
    if (value >= bitmap.palette.size()) Fatal_Error("Error - IFF color out of range in image.\n");
    return value;
}

Image_Pixel palette_colour(const Bitmap& bitmap, std::uint32_t value) {
    const Image_Palette_Entry& entry = bitmap.palette[checked_index(bitmap, value)];
    return {static_cast<std::uint8_t>(entry.red), static_cast<std::uint8_t>(entry.green),
            static_cast<std::uint8_t>(entry.blue)};
}

// The top two bits take a palette colour or choose the channel that the low four replace.
Image_Pixel hold_and_modify(const Bitmap& bitmap, Image_Pixel held, std::uint32_t value) {
    constexpr std::uint8_t Image_Pixel::*MODIFIED[] = {nullptr, &Image_Pixel::blue, &Image_Pixel::red,
                                                       &Image_Pixel::green};
    const auto channel = MODIFIED[value >> 4];
    if (!channel) return palette_colour(bitmap, value);
    // Multiplying by 0x11 spreads 4 bits over the full range. For 0x2A the top bits are 2, so red
    // becomes 0x0A * 0x11 = 170 while green and blue are held.
    held.*channel = (value & 0x0F) * 0x11;
    return held;
}

Image_Pixel true_colour(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16)};
}

}  // namespace

Image_Record Read_IFF_File(const std::string& name) {
    const auto bytes = Load_Image_File(name, ".iff", "Error opening IFF image.\n");
    Byte_Reader in(bytes, READ_ERROR);
    Bitmap bitmap = read_chunks_before_body(in);
    check_support(bitmap);

    Image_Record image = {.width = bitmap.width, .height = bitmap.height};
    if (bitmap.planes != TRUE_COLOUR_PLANES) {
        // Without a CMAP a grey ramp steps in. HAM uses only 4 of its 6 bits as an index, so it
        // needs 16 entries, not 64.
        if (bitmap.palette.empty())
            bitmap.palette = Grey_Palette(bitmap.ham ? 0x0F : (1 << bitmap.planes) - 1);
        // The record's palette stays empty for HAM, so that Allocate_Image makes room for pixels
        // instead of indices.
        if (!bitmap.ham) image.palette = bitmap.palette;
    }
    // An upper limit for the size that the header claims: 1000 bytes of uncompressed body are 8000
    // bits, which with 4 planes is at most 2000 pixels.
    const double most_bits = 8.0 * in.remaining() * (bitmap.compression == BYTE_RUN_1 ? BEST_COMPRESSION : 1);
    Allocate_Image(image, most_bits / bitmap.planes, "IFF image", READ_ERROR);

    // A row of a plane is padded to 16 bits.
    auto plane_row = Make_Array<std::uint8_t>((image.width + 15) / 16 * 2, "IFF decoder line");
    // Sized by the width, so the padding is not unpacked: 17 pixels take 4 bytes per plane, of
    // which 15 bits are ignored.
    auto values = Make_Array<std::uint32_t>(image.width, "IFF decoder line");
    // Gives the first pixel a colour to modify when it does not pick one from the palette.
    Image_Pixel held = bitmap.ham ? palette_colour(bitmap, 0) : Image_Pixel();
    for (std::size_t place = 0; place < image.pixel_count();) {
        read_row_values(in, bitmap, plane_row, values);
        for (const std::uint32_t value : values) {
            if (image.has_palette()) image.indices[place] = checked_index(bitmap, value);
            else if (bitmap.ham) image.pixels[place] = held = hold_and_modify(bitmap, held, value);
            else image.pixels[place] = true_colour(value);
            ++place;
        }
    }
    return image;
}
