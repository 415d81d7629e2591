// Targa output: 24 or 32 bits a pixel, plain or run-length encoded, top row first.
#include "imagefiles/image_driver.h"
#include "imagefiles/targa_format.h"

namespace {

// Appends a header and blue-green-red pixels to `file.pending`, and reads the same form back from
// a partial file with Take_Bytes. The layout in `file` steers both directions: write_header may
// take alpha out of it, read_header overwrites it from the file, and the row functions then choose
// by it between plain pixels and packets. A packet stays within its row in both directions, so
// every row can be read by itself.
constexpr int MAX_SIZE = 0xFFFF;

int pixel_size(const Image_Layout& layout) { return layout.alpha ? 4 : 3; }

bool is_run_length(const Image_Layout& layout) { return layout.format == Image_Format::Run_Length_Targa; }

bool write_header(Open_Image_File& file) {
    Image_Layout& layout = file.layout;
    // The header stores both in 16-bit words.
    if (layout.width > MAX_SIZE || layout.height > MAX_SIZE) {
        Fatal_Message("\nA TGA image cannot be wider or higher than %d pixels.\n", MAX_SIZE);
        return false;
    }
    // Grey wins over alpha here, before pixel_size is first used for the header.
    if (layout.grey) layout.alpha = false;

    // Low byte first, as Read_Targa_Header expects.
    const auto put_word = [&](int word) {
        file.pending.push_back(word & 0xFF);
        file.pending.push_back(word >> 8);
    };
    put_word(0);  // no identification, no colour map
    file.pending.push_back(TARGA_TRUE_COLOUR | (is_run_length(layout) ? TARGA_RUN_LENGTH : 0));
    // With these the header comes to 2 + 1 + 5 + 8 + 1 + 1 = 18 bytes, which is TARGA_HEADER_SIZE.
    file.pending.insert(file.pending.end(), 5, 0);  // the colour map's description
    for (const int word : {layout.first_column, layout.first_row, layout.width, layout.height})
        put_word(word);
    file.pending.push_back(8 * pixel_size(layout));
    file.pending.push_back(TARGA_TOP_ROW_FIRST | (layout.alpha ? 8 : 0));
    return true;
}

void write_pixels(Open_Image_File& file, std::span<const Colour> pixels) {
    for (const Colour& colour : pixels) {
        const Byte_Triple bytes = Encode_Triple(colour, file.layout.grey);
        for (const std::uint8_t byte : {bytes.blue, bytes.green, bytes.red}) file.pending.push_back(byte);
        // The file stores opacity, so transmit is reversed; read_pixels reverses it again.
        if (file.layout.alpha) file.pending.push_back(Level_Of(1.0 - colour.transmit, MAX_8_BIT));
    }
}

// Compares colours before they are encoded, so two that differ only below a byte's precision do
// not form a run.
bool same_pixel(const Colour& a, const Colour& b) { return Rgb(a) == Rgb(b) && a.transmit == b.transmit; }

// Writes the packet that `pixels` begin with and returns its length. A list stops short of two equal pixels.
std::size_t write_packet(Open_Image_File& file, std::span<const Colour> pixels) {
    const std::size_t limit = std::min(pixels.size(), TARGA_MAX_PACKET);
    // A last single pixel goes out as a run of one, and testing for it first keeps `pixels[1]`
    // from being read. `pixels` must not be empty.
    const bool is_run = limit == 1 || same_pixel(pixels[0], pixels[1]);
    std::size_t length = 1;
    while (length < limit && same_pixel(pixels[length - 1], pixels[length]) == is_run) ++length;
    // For A B C C C the loop stops at length 3, on the first equal pair. Giving back one leaves
    // the list A B, and the next packet is a run of three C. A list has at least two pixels before
    // this, so the length cannot drop to zero.
    if (!is_run && length < limit) --length;

    // Lengths of 1 to 128 are stored as 0 to 127, which leaves the run bit free.
    file.pending.push_back((is_run ? TARGA_RUN_BIT : 0) | (length - 1));
    write_pixels(file, pixels.first(is_run ? 1 : length));
    return length;
}

void Targa_Write_Line(Open_Image_File& file, std::span<const Colour> row) {
    if (!is_run_length(file.layout)) return write_pixels(file, row);
    while (!row.empty()) row = row.subspan(write_packet(file, row));
}

bool read_header(Open_Image_File& file) {
    Byte_Reader in(Take_Bytes(file, TARGA_HEADER_SIZE), "");
    if (in.at_end()) return false;
    const Targa_Header header = Read_Targa_Header(in);
    // Accepts just the form that write_header produces. An identification or a colour map would
    // stand between the header and the pixels, where reading starts right away.
    const bool ours = (header.image_type & ~TARGA_RUN_LENGTH) == TARGA_TRUE_COLOUR &&
                      (header.pixel_bits == 24 || header.pixel_bits == 32) &&
                      header.identification_length == 0 && header.map_length == 0 &&
                      (header.descriptor & TARGA_TOP_ROW_FIRST) != 0;
    if (!ours) return false;

    Image_Layout& layout = file.layout;
    layout.format =
        header.image_type & TARGA_RUN_LENGTH ? Image_Format::Run_Length_Targa : Image_Format::Targa;
    layout.width = header.width;
    layout.height = header.height;
    layout.first_column = header.x_origin;
    layout.first_row = header.y_origin;
    layout.alpha = header.pixel_bits == 32;
    // A file with alpha was not written as grey, whatever the options now say.
    if (layout.alpha) layout.grey = false;
    return true;
}

bool read_pixels(Open_Image_File& file, std::span<Colour> pixels) {
    for (Colour& colour : pixels) {
        const auto bytes = Take_Bytes(file, pixel_size(file.layout));
        if (bytes.empty()) return false;
        colour = Decode_Triple({bytes[2], bytes[1], bytes[0]}, file.layout.grey);
        if (file.layout.alpha) colour.transmit = 1 - Value_Of(bytes[3], MAX_8_BIT);
    }
    return true;
}

bool read_packets(Open_Image_File& file, std::span<Colour> row) {
    while (!row.empty()) {
        const auto head = Take_Bytes(file, 1);
        // A packet longer than the rest of the row cannot come from write_packet, so it counts as
        // damage, like a missing first byte.
        if (head.empty() || Targa_Packet_Length(head[0]) > row.size()) return false;
        const auto packet = row.first(Targa_Packet_Length(head[0]));
        const bool is_run = (head[0] & TARGA_RUN_BIT) != 0;
        // A run stores one pixel, which is then copied to the rest of the packet.
        if (!read_pixels(file, is_run ? packet.first(1) : packet)) return false;
        if (is_run) std::ranges::fill(packet.subspan(1), packet[0]);
        row = row.subspan(packet.size());
    }
    return true;
}

Line_Status Targa_Read_Line(Open_Image_File& file, std::span<Colour> row) {
    // Data that stops exactly between two rows is a normal end; data that stops inside a row is
    // damage.
    if (file.unread.empty()) return Line_Status::End;
    const bool whole = is_run_length(file.layout) ? read_packets(file, row) : read_pixels(file, row);
    return whole ? Line_Status::Read : Line_Status::Damaged;
}

}  // namespace

const Image_Driver TARGA_DRIVER = {
    .name = "TGA",
    .write_header = write_header,
    .write_row = Targa_Write_Line,
    .rows_per_write =
        [](const Open_Image_File& file) { return Rows_In_Buffer(file, pixel_size(file.layout)); },
    .read_header = read_header,
    .read_row = Targa_Read_Line,
};
