// The steps that every image reader takes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "imagefiles/image_record.h"

// The contents of the file, found along the library paths. `message` is the fatal error when it is not.
Array<std::uint8_t> Load_Image_File(const std::string& name, std::string_view extension,
                                    const std::string& message);

// Makes room for an index, or without a palette a pixel, at every place of the image. `most_pixels` is what
// the file could hold at best: a size beyond it, or of nothing, is fatal with `message`.
void Allocate_Image(Image_Record& image, double most_pixels, const char* description,
                    const std::string& message);

// Equal steps from black to white.
Array<Image_Palette_Entry> Grey_Palette(int highest_index);

// From three bytes each: red, green, blue.
Array<Image_Palette_Entry> Rgb_Palette(std::span<const std::uint8_t> bytes);

bool Indices_Fit_Palette(const Image_Record& image);
