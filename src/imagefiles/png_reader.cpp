// Reads PNG images of every colour type and depth.
#include "core/messages.h"
#include "core/options.h"
#include "imagefiles/image_loading.h"
#include "imagefiles/image_readers.h"
#include "imagefiles/png_library.h"

namespace {

// Decodes a PNG held in memory into an Image_Record, as palette indices for palette images and for
// grey up to 8 bits without alpha, otherwise as pixels. The palette and the size limit are worked
// out from the file's own format, so they must come before choose_conversions, which makes `info`
// describe the converted rows. read_samples and fill_pixels depend on that later description.
constexpr auto READ_ERROR = "Error reading PNG image.";

// At best, one compressed byte stands for this many.
constexpr double BEST_COMPRESSION = 1032;

constexpr std::uint8_t OPAQUE = 255;

// Empty for an image that is kept as pixels.
Array<Image_Palette_Entry> read_palette(png_structp png, png_infop info) {
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    png_color_16p clear_colour = nullptr;
    // What the file does not have stays null or zero. Palette images fill `alphas`, while other
    // types give a single clear colour.
    png_get_tRNS(png, info, &alphas, &alpha_count, &clear_colour);

    Array<Image_Palette_Entry> palette;
    const int depth = png_get_bit_depth(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int i = 0; i < count; ++i) {
            palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
            // The file may list fewer alphas than colours; the entries beyond them keep their
            // default.
            if (i < alpha_count) palette.back().transmit = OPAQUE - alphas[i];
        }
    } else if (png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY && depth <= 8) {
        // Grey samples then serve as indices: at depth 4 the highest level is 15.
        palette = Grey_Palette((1 << depth) - 1);
        // The clear level is a 16-bit field, so it can lie beyond the palette.
        if (clear_colour && clear_colour->gray < palette.size())
            palette[clear_colour->gray].transmit = OPAQUE;
    }
    return palette;
}

bool has_colour(png_structp png, png_infop info) {
    return (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) != 0;
}

// Asks for one byte a sample, but two for 16-bit grey.
void choose_conversions(png_structp png, png_infop info, Image_Purpose purpose) {
    // Spreads samples of 1, 2 or 4 bits to a byte each without scaling them, which keeps them
    // usable as indices.
    png_set_packing(png);
    if (has_colour(png, info) && png_get_bit_depth(png, info) > 8) {
        if (Is_On(Option::Verbose)) {
            Warning_Message(0, "\nConverting PNG image map to 8 bits/sample from higher bit depth.");
        }
        png_set_strip_16(png);
    }
    double file_gamma = 1;
    // Other purposes need the stored values, so only colours are corrected.
    if (purpose == Image_Purpose::Colours && png_get_gAMA(png, info, &file_gamma)) {
        png_set_gamma(png, options.display_gamma * options.gamma_factor, file_gamma);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

Array<std::uint8_t> read_samples(Png_Library& library, std::size_t height) {
    const std::size_t row_size = png_get_rowbytes(library.png, library.info);
    auto samples = Make_Array<std::uint8_t>(row_size * height, "PNG image");
    // Both arrays are made outside the `attempt`, because an error jumps out of it without running
    // destructors.
    auto rows = Make_Array<png_bytep>(height, "PNG image");
    for (std::size_t y = 0; y < height; ++y) rows[y] = &samples[y * row_size];
    const bool read = library.attempt([&] {
        png_read_image(library.png, rows.data());
        // Reads on to the closing chunk, so a file cut off after its last row is an error too.
        png_read_end(library.png, nullptr);
    });
    if (!read) Fatal_Error(READ_ERROR);
    return samples;
}

void fill_pixels(png_structp png, png_infop info, const std::uint8_t* samples, Image_Purpose purpose,
                 Image_Record& image) {
    const int sample_size = png_get_bit_depth(png, info) / 8;
    // Counts bytes after conversion: 2 for 8-bit grey with alpha, 4 for 16-bit grey with alpha.
    const int pixel_size = png_get_channels(png, info) * sample_size;
    const bool colour = has_colour(png, info);
    const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
    for (Image_Pixel& pixel : image.pixels) {
        if (colour) pixel = {samples[0], samples[1], samples[2]};
        else if (sample_size == 2 && purpose == Image_Purpose::Heights) pixel = {samples[0], samples[1], 0};
        else pixel = {samples[0], samples[0], samples[0]};
        // Alpha is the last sample, and this is its high byte: index 4 - 1 = 3 for 8-bit colour, 4
        // - 2 = 2 for 16-bit grey.
        if (alpha) pixel.transmit = OPAQUE - samples[pixel_size - sample_size];
        samples += pixel_size;
    }
}

}  // namespace

Image_Record Png_Read_Image(const std::string& name, Image_Purpose purpose) {
    const auto bytes = Load_Image_File(name, ".png", "Error opening PNG file.\n");
    // The library reads through this view and shortens it, so `bytes` and the span must both last
    // as long as `library`.
    std::span<const std::uint8_t> unread = bytes;
    Png_Library library(unread, Png_Library::Messages::Shown);
    png_structp png = library.png;
    png_infop info = library.info;
    if (!library.attempt([&] { png_read_info(png, info); })) Fatal_Error(READ_ERROR);

    Image_Record image = {.width = static_cast<int>(png_get_image_width(png, info)),
                          .height = static_cast<int>(png_get_image_height(png, info)),
                          .palette = read_palette(png, info)};
    const int pixel_bits = png_get_bit_depth(png, info) * png_get_channels(png, info);
    // The most pixels the bytes after the header could unfold to: 1000 bytes at 24 bits a pixel
    // give 8 * 1032 * 1000 / 24 = 344000.
    Allocate_Image(image, 8 * BEST_COMPRESSION * unread.size() / pixel_bits, "PNG image", READ_ERROR);
    if (!library.attempt([&] { choose_conversions(png, info, purpose); })) Fatal_Error(READ_ERROR);

    auto samples = read_samples(library, image.height);
    if (!image.has_palette()) {
        fill_pixels(png, info, samples.data(), purpose, image);
        return image;
    }
    image.indices = std::move(samples);
    // A palette may have fewer entries than the depth can number, so a sample can point past its
    // end.
    if (!Indices_Fit_Palette(image)) Fatal_Error("Error - PNG image map color out of range.\n");
    return image;
}
