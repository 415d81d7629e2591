// Reads the first image of a GIF file.
#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>

#include "core/byte_reader.h"
#include "core/small_list.h"
#include "imagefiles/image_loading.h"
#include "imagefiles/image_readers.h"

namespace {

constexpr auto DATA_ERROR = "Error reading data from GIF image.\n";

constexpr std::size_t HEADER_SIZE = 13;
constexpr std::size_t HEADER_FLAGS = 10;  // its place in the header
constexpr int EXTENSION_BLOCK = 0x21;
constexpr int IMAGE_BLOCK = 0x2C;

constexpr int HAS_COLOUR_TABLE = 0x80;
constexpr int INTERLACED = 0x40;
constexpr int COLOUR_TABLE_SIZE = 0x07;  // the bits of an index, less one

constexpr int MIN_LITERAL_BITS = 2;
constexpr int MAX_LITERAL_BITS = 9;
constexpr int MAX_CODE_BITS = 12;
constexpr int MAX_CODES = 1 << MAX_CODE_BITS;

// Each row too many earns a warning, and a few bytes can stand for millions of them.
constexpr std::size_t MAX_EXTRA_ROWS = 100;

// The bits of the data sub-blocks, least significant first.
struct Code_Source {
    Byte_Reader& in;
    int left_in_block = 0;
    unsigned bits = 0;
    int bit_count = 0;
};

// Nothing once the last sub-block is used up.
std::optional<int> Get_LZW_Code(Code_Source& source, int size) {
    for (; source.bit_count < size; source.bit_count += 8, --source.left_in_block) {
        if (source.left_in_block == 0) source.left_in_block = source.in.u8();
        if (source.left_in_block == 0) return {};
        source.bits |= source.in.u8() << source.bit_count;
    }
    const int code = static_cast<int>(source.bits & ((1U << size) - 1));
    source.bits >>= size;
    source.bit_count -= size;
    return code;
}

// A string of pixels: an earlier string and one pixel more.
struct Lzw_String {
    static constexpr int NONE = -1;

    int prefix = NONE;
    int last_pixel = 0;
    int first_pixel = 0;
    std::size_t length = 1;
};

using Lzw_Table = Small_List<Lzw_String, MAX_CODES>;

void reset_table(Lzw_Table& table, int literal_bits) {
    table.clear();
    // The clear and end codes follow the literals, and take up a place each.
    for (int code = 0; code < (1 << literal_bits) + 2; ++code)
        table.push_back({.last_pixel = code, .first_pixel = code});
}

// Stores the string of `code` backwards from `end`; what lies beyond the image is dropped.
void store_string(const Lzw_Table& table, int code, std::size_t end, Image_Record& image) {
    for (; code != Lzw_String::NONE; code = table[code].prefix) {
        if (--end >= image.indices.size()) continue;
        const std::size_t index = table[code].last_pixel;
        if (index >= image.palette.size()) Fatal_Error("Error - GIF image map color out of range.\n");
        image.indices[end] = index;
    }
}

// Returns the number of pixels that the data held.
std::size_t LZW_Decode_Lines(Byte_Reader& in, Image_Record& image) {
    const int literal_bits = in.u8();
    if (literal_bits < MIN_LITERAL_BITS || literal_bits > MAX_LITERAL_BITS) Fatal_Error(DATA_ERROR);
    const int clear_code = 1 << literal_bits;
    const int end_code = clear_code + 1;

    Code_Source source = {in};
    Lzw_Table table;
    reset_table(table, literal_bits);
    int previous = Lzw_String::NONE;
    std::size_t decoded = 0;
    while (decoded < image.pixel_count() + MAX_EXTRA_ROWS * image.width) {
        const int known = static_cast<int>(table.size());
        const int code_bits = std::min<int>(std::bit_width(table.size()), MAX_CODE_BITS);
        int code = Get_LZW_Code(source, code_bits).value_or(end_code);
        if (code == end_code) break;
        if (code == clear_code) {
            reset_table(table, literal_bits);
            previous = Lzw_String::NONE;
            continue;
        }
        if (previous == Lzw_String::NONE) {
            if (code >= known) code = 0;
        } else if (!table.full()) {
            // A code may name the very string that it defines, which then ends as it begins.
            if (code > known) Fatal_Error(DATA_ERROR);
            const Lzw_String& stem = table[previous];
            table.push_back({previous, (code == known ? stem : table[code]).first_pixel, stem.first_pixel,
                             stem.length + 1});
        }
        decoded += table[code].length;
        store_string(table, code, decoded, image);
        previous = code;
    }
    return decoded;
}

void read_colour_table(Byte_Reader& in, int flags, Image_Record& image) {
    if (flags & HAS_COLOUR_TABLE)
        image.palette = Rgb_Palette(in.bytes(3 * (2 << (flags & COLOUR_TABLE_SIZE))));
}

void read_header(Byte_Reader& in, Image_Record& image) {
    const auto header = in.bytes(HEADER_SIZE);
    if (!std::ranges::equal(header.first(3), std::string_view("GIF")))
        Fatal_Error("File is not in GIF format.\n");
    const auto version = header.subspan(3);
    if (version[0] != '8' || (version[1] != '7' && version[1] != '9') || version[2] < 'A' ||
        version[2] > 'z') {
        Fatal_Error("Unsupported GIF version %c%c%c.\n", version[0], version[1], version[2]);
    }
    read_colour_table(in, header[HEADER_FLAGS], image);
}

void skip_to_image(Byte_Reader& in) {
    int block = 0;
    while ((block = in.u8()) == EXTENSION_BLOCK) {
        in.skip(1);  // its label
        while (const int size = in.u8()) in.skip(size);
    }
    if (block != IMAGE_BLOCK) Fatal_Error(DATA_ERROR);
}

}  // namespace

Image_Record Read_GIF_File(const std::string& name) {
    const auto bytes = Load_Image_File(name, ".gif", "Error opening GIF image.\n");
    Byte_Reader in(bytes, DATA_ERROR);
    Image_Record image;
    read_header(in, image);
    skip_to_image(in);

    in.skip(4);  // the place on the screen
    image.width = in.u16_little();
    image.height = in.u16_little();
    const int flags = in.u8();
    if (flags & INTERLACED) Fatal_Error("Interlacing in GIF image unsupported.\n");
    read_colour_table(in, flags, image);
    if (!image.has_palette()) Fatal_Error("Error in GIF color map.\n");

    // No string is longer than the table, and no code shorter than a byte stands for a long one.
    Allocate_Image(image, static_cast<double>(in.remaining()) * MAX_CODES, "GIF image", DATA_ERROR);
    const std::size_t decoded = LZW_Decode_Lines(in, image);
    for (std::size_t end = image.pixel_count(); end < decoded; end += image.width) {
        Warning_Message(0, "Extra data at end of GIF image.\n");
    }
    return image;
}
