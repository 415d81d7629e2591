// Finding an image file, sizing its record and filling palettes.
#include "imagefiles/image_loading.h"

#include <algorithm>

#include "core/files.h"
#include "core/messages.h"

// Holds the steps shared by the image readers: loading the whole file, making room for its pixels
// and building palettes. A reader must set the size and any palette before Allocate_Image, which
// depends on both.
Array<std::uint8_t> Load_Image_File(const std::string& name, std::string_view extension,
                                    const std::string& message) {
    const auto located = Locate_File(name, extension);
    auto bytes = located ? Read_Whole_File(located->file.get()) : std::nullopt;
    if (!bytes) Fatal_Error("%s", message.c_str());
    return std::move(*bytes);
}

void Allocate_Image(Image_Record& image, double most_pixels, const char* description,
                    const std::string& message) {
    const std::size_t count = image.pixel_count();
    // Compared before anything is allocated, so a false size in a header cannot demand memory that
    // the file's data could not fill.
    if (count == 0 || static_cast<double>(count) > most_pixels) Fatal_Error("%s", message.c_str());
    if (image.has_palette()) image.indices = Make_Array<std::uint8_t>(count, description);
    else image.pixels = Make_Array<Image_Pixel>(count, description);
}

Array<Image_Palette_Entry> Grey_Palette(int highest_index) {
    Array<Image_Palette_Entry> palette;
    for (int index = 0; index <= highest_index; ++index) {
        // With a highest index of 15 the steps are 17, from 0 to 255. The index must be at least
        // 1, as it is the divisor.
        const auto level = static_cast<std::uint16_t>(index * 255 / highest_index);
        palette.push_back({level, level, level});
    }
    return palette;
}

Array<Image_Palette_Entry> Rgb_Palette(std::span<const std::uint8_t> bytes) {
    Array<Image_Palette_Entry> palette;
    // One or two bytes left over at the end are ignored.
    for (; bytes.size() >= 3; bytes = bytes.subspan(3)) palette.push_back({bytes[0], bytes[1], bytes[2]});
    return palette;
}

bool Indices_Fit_Palette(const Image_Record& image) {
    return std::ranges::all_of(image.indices,
                               [&](std::size_t index) { return index < image.palette.size(); });
}
