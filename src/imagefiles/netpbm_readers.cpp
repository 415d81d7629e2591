// Reads PPM and PGM images, in their plain and binary forms.
#include "imagefiles/image_loading.h"
#include "imagefiles/image_readers.h"
#include "imagefiles/netpbm_format.h"

namespace {

// Decodes PPM and PGM data along one path: read_header checks the magic word and fills in the
// size, then read_sample gives one scaled sample at a time, from digits or from a single byte. PPM
// images become pixels. PGM images become indices into a grey palette, or pixels of 16-bit grey
// when the maximum is above 255.
constexpr int MAX_BYTE = 0xFF;
constexpr int MAX_WORD = 0xFFFF;

struct Netpbm_Kind {
    const char* name;
    char plain_magic;
    char binary_magic;
    int highest_plain_maximum;
};

constexpr Netpbm_Kind PPM = {"PPM", '3', '6', MAX_BYTE};
constexpr Netpbm_Kind PGM = {"PGM", '2', '5', MAX_WORD};

struct Sample_Source {
    Byte_Reader in;
    std::string data_error;
    bool plain = false;
    int maximum = 0;
};

Sample_Source read_header(std::span<const std::uint8_t> bytes, const Netpbm_Kind& kind, Image_Record& image) {
    const std::string data_error = Format("Error reading data from %s image.\n", kind.name);
    Byte_Reader in(bytes, data_error);
    const char magic = Read_Netpbm_Magic(in);
    const bool plain = magic == kind.plain_magic;
    if (!plain && magic != kind.binary_magic) Fatal_Error("File is not in %s format.\n", kind.name);

    for (int* size : {&image.width, &image.height}) {
        *size = Read_Netpbm_Number(in).value_or(0);
        if (*size == 0) Fatal_Error("Error reading width or height from %s image.\n", kind.name);
    }
    const int maximum = Read_Netpbm_Number(in).value_or(0);
    // A binary sample is read as one byte, so only plain files may go beyond 255, and of those
    // only PGM.
    if (maximum < 1 || maximum > (plain ? kind.highest_plain_maximum : MAX_BYTE)) {
        Fatal_Error("Unsupported number of colors (%d) in %s image.\n", maximum, kind.name);
    }
    return {in, data_error, plain, maximum};
}

// The next sample, on a scale from 0 to `top`.
unsigned read_sample(Sample_Source& source, unsigned top) {
    const std::optional<int> sample = source.plain ? Read_Netpbm_Number(source.in) : source.in.u8();
    if (!sample || *sample > source.maximum) Fatal_Error("%s", source.data_error.c_str());
    // With a maximum of 15 and a top of 255, a sample of 3 gives 3 * 255 / 15 = 51. The largest
    // product, 65535 * 65535, still fits 32 unsigned bits.
    return *sample * top / source.maximum;
}

}  // namespace

Image_Record Ppm_Read_Image(const std::string& name) {
    const auto bytes = Load_Image_File(name, ".ppm", Format("Error opening PPM image %s.\n", name.c_str()));
    Image_Record image;
    Sample_Source source = read_header(bytes, PPM, image);
    // A pixel takes at least three bytes in either form, one for each sample.
    Allocate_Image(image, source.in.remaining() / 3.0, "PPM image", source.data_error);
    for (Image_Pixel& pixel : image.pixels) {
        for (std::uint8_t* channel : {&pixel.red, &pixel.green, &pixel.blue})
            *channel = read_sample(source, MAX_BYTE);
    }
    return image;
}

Image_Record Pgm_Read_Image(const std::string& name) {
    const auto bytes = Load_Image_File(name, ".pgm", Format("Cannot open PGM image %s.\n", name.c_str()));
    Image_Record image;
    Sample_Source source = read_header(bytes, PGM, image);
    // Must come before Allocate_Image, which chooses between indices and pixels by the palette.
    if (source.maximum <= MAX_BYTE) image.palette = Grey_Palette(source.maximum);
    Allocate_Image(image, source.in.remaining(), "PGM image", source.data_error);

    // Scaling to the file's own maximum leaves the sample as it is, so it is inside the palette of
    // maximum + 1 entries. Only one of the two loops has anything to fill.
    for (std::uint8_t& index : image.indices) index = read_sample(source, source.maximum);
    for (Image_Pixel& pixel : image.pixels) {
        const unsigned level = read_sample(source, MAX_WORD);
        // A level of 0x1234 is stored as 0x12 in red and 0x34 in green.
        pixel.red = level >> 8;
        pixel.green = level & 0xFF;
    }
    return image;
}
