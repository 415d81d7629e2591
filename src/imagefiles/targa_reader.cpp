// Reads Targa images: colour-mapped, true-colour or grey, plain or run-length encoded.
#include <algorithm>

#include "imagefiles/image_loading.h"
#include "imagefiles/image_readers.h"
#include "imagefiles/targa_format.h"

namespace {

// Targa_Read_Image moves one Byte_Reader through the loaded file in its stored order: header,
// identification, colour map, pixels. An image with a colour map becomes indices and any other
// becomes pixels, and read_items unpacks both, taking the function that reads one item as an
// argument. Before each part on_short_read is given a message that fits it. Errors found here end
// in Fatal_Error.
constexpr auto DATA_ERROR = "Error reading data from TGA image.\n";

int colour_size(int bits) {
    // Rounds up to whole bytes, so 15 bits take 2.
    const int size = (bits + 7) / 8;
    if (size < 1 || size > 4) Fatal_Error("Bad pixelsize in TGA color.\n");
    return size;
}

Image_Pixel read_colour(Byte_Reader& in, int size) {
    if (size == 2) {
        // One bit for opaque, then five each for red, green and blue.
        const int word = in.u16_little();
        // Moves five bits to the top of a byte: 31 becomes 248, and the low three bits stay zero.
        const auto field = [&](int shift) { return static_cast<std::uint8_t>((word >> shift & 0x1F) << 3); };
        return {field(10), field(5), field(0), static_cast<std::uint8_t>(word >> 15 ? 0 : 255)};
    }
    const auto bytes = in.bytes(size);
    if (size == 1) return {bytes[0], bytes[0], bytes[0]};
    // Stored as blue, green, red and then opacity, which is reversed into transmit.
    return {bytes[2], bytes[1], bytes[0], static_cast<std::uint8_t>(size == 4 ? 255 - bytes[3] : 0)};
}

Array<Image_Palette_Entry> read_palette(Byte_Reader& in, const Targa_Header& header) {
    // Indices are read as single bytes, so no other pixel size can go with a map.
    if (header.pixel_bits != 8) {
        Fatal_Error("Unsupported color map bit depth (%d bpp) in TGA image.\n", header.pixel_bits);
    }
    const int size = colour_size(header.map_entry_bits);
    in.on_short_read("Error reading color map from TGA image.\n");
    auto palette = Make_Array<Image_Palette_Entry>(header.map_length, "TGA color map");
    for (Image_Palette_Entry& entry : palette) {
        const Image_Pixel colour = read_colour(in, size);
        entry = {.red = colour.red, .green = colour.green, .blue = colour.blue, .transmit = colour.transmit};
    }
    return palette;
}

// Packets may run on into the next row; what runs past the last one is left unread.
template <typename Item, typename Read_Item>
void read_items(Byte_Reader& in, const Targa_Header& header, std::span<Item> items,
                const Read_Item& read_item) {
    for (auto rest = items; !rest.empty();) {
        auto packet = rest;
        bool is_run = false;
        if (header.image_type & TARGA_RUN_LENGTH) {
            // Peeks, because the same byte is read again for the length.
            is_run = (in.peek() & TARGA_RUN_BIT) != 0;
            // The last packet may claim more items than are left, so it is cut to fit. A plain
            // image skips this and is handled as one list.
            packet = rest.first(std::min(Targa_Packet_Length(in.u8()), rest.size()));
        }
        // A run calls `read_item` once and repeats the result, while a list calls it for each
        // item.
        if (is_run) std::ranges::fill(packet, read_item());
        else std::ranges::generate(packet, read_item);
        rest = rest.subspan(packet.size());
    }

    if (header.descriptor & TARGA_TOP_ROW_FIRST) return;
    const auto row = [&](std::size_t y) { return items.subspan(y * header.width, header.width); };
    // Turns an image stored bottom row first. With 5 rows, 0 and 4 trade places, then 1 and 3, and
    // the middle one stays.
    for (int y = 0; y < header.height / 2; ++y) std::ranges::swap_ranges(row(y), row(header.height - 1 - y));
}

}  // namespace

Image_Record Targa_Read_Image(const std::string& name) {
    const auto bytes = Load_Image_File(name, ".tga", "Error opening TGA image.\n");
    Byte_Reader in(bytes, "Error reading header of TGA image.\n");
    const Targa_Header header = Read_Targa_Header(in);
    const int kind = header.image_type & ~TARGA_RUN_LENGTH;
    if (kind < TARGA_COLOUR_MAPPED || kind > TARGA_GREY) {
        Fatal_Error("Unsupported file type %d in TGA image.\n", header.image_type);
    }
    in.on_short_read("Error reading header from TGA image.\n");
    in.skip(header.identification_length);

    Image_Record image = {.width = header.width, .height = header.height};
    // The length of the map decides this, not the image type.
    if (header.map_length > 0) image.palette = read_palette(in, header);
    const int size = colour_size(header.pixel_bits);
    // At best a packet turns 1 + size bytes into 128 pixels: at 3 bytes a pixel that is 128 / 4 =
    // 32 pixels a byte, against a third of a pixel when plain.
    const double pixels_per_byte =
        header.image_type & TARGA_RUN_LENGTH ? TARGA_MAX_PACKET / (1.0 + size) : 1.0 / size;
    // Half a pixel to spare covers the rounding of the quotient.
    Allocate_Image(image, in.remaining() * pixels_per_byte + 0.5, "TGA image", DATA_ERROR);

    in.on_short_read(DATA_ERROR);
    if (image.has_palette()) {
        read_items(in, header, std::span(image.indices), [&] { return in.u8(); });
        // The map may have fewer than 256 entries, so a byte can point past its end.
        if (!Indices_Fit_Palette(image)) Fatal_Error("Error - TGA image map color out of range.\n");
        return image;
    }
    read_items(in, header, std::span(image.pixels), [&] {
        Image_Pixel pixel = read_colour(in, size);
        if (size == 2) pixel.transmit = 0;  // few programs set the bit for opaque
        return pixel;
    });
    return image;
}
