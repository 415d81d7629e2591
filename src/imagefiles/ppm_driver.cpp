// PPM output: a short text header and three bytes a pixel.
#include <cctype>

#include "imagefiles/image_driver.h"
#include "imagefiles/netpbm_format.h"

namespace {

constexpr int PIXEL_SIZE = 3;

// A wider header is taken for damage, unless the options ask for that width too.
constexpr int MAX_LIKELY_WIDTH = 1'000'000;

bool write_header(Open_Image_File& file) {
    const std::string header = Format("P6\n%d %d\n%d\n", file.layout.width, file.layout.height, MAX_8_BIT);
    file.pending.assign(header.begin(), header.end());
    return true;
}

void Ppm_Write_Line(Open_Image_File& file, std::span<const Colour> row) {
    for (const Colour& colour : row) {
        const Byte_Triple bytes = Encode_Triple(colour, file.layout.grey);
        for (const std::uint8_t byte : {bytes.red, bytes.green, bytes.blue}) file.pending.push_back(byte);
    }
}

bool read_header(Open_Image_File& file) {
    Byte_Reader in(file.unread, "");
    if (Read_Netpbm_Magic(in) != '6') return false;
    const int width = Read_Netpbm_Number(in).value_or(0);
    if (width > std::max(file.layout.width, MAX_LIKELY_WIDTH)) {
        Fatal_Error("Error reading aborted data file.\n");
    }
    file.layout.width = width;
    file.layout.height = Read_Netpbm_Number(in).value_or(0);
    // Without its final blank the header would swallow the first byte appended to it.
    return Read_Netpbm_Number(in) == MAX_8_BIT && std::isspace(Take_Bytes(file, in.position()).back());
}

Line_Status Ppm_Read_Line(Open_Image_File& file, std::span<Colour> row) {
    if (file.unread.empty()) return Line_Status::End;
    for (Colour& colour : row) {
        const auto bytes = Take_Bytes(file, PIXEL_SIZE);
        if (bytes.empty()) return Line_Status::Damaged;
        colour = Decode_Triple({bytes[0], bytes[1], bytes[2]}, file.layout.grey);
    }
    return Line_Status::Read;
}

}  // namespace

const Image_Driver PPM_DRIVER = {
    .name = "PPM",
    .write_header = write_header,
    .write_row = Ppm_Write_Line,
    .rows_per_write = [](const Open_Image_File& file) { return Rows_In_Buffer(file, PIXEL_SIZE); },
    .read_header = read_header,
    .read_row = Ppm_Read_Line,
};
