// The readers of the image formats. Each searches the library paths, and every failure is fatal.
#pragma once

#include <string>

#include "imagefiles/image_record.h"

// What the samples stand for. It matters to PNG files alone.
enum class Image_Purpose {
    Colours,    // image and bump maps: corrected for the file's gamma
    Materials,  // material maps: taken as they are
    Heights,    // height fields: taken as they are, and 16-bit grey keeps both bytes
};

Image_Record Read_GIF_File(const std::string& name);
Image_Record Read_IFF_File(const std::string& name);
Image_Record Pgm_Read_Image(const std::string& name);
Image_Record Ppm_Read_Image(const std::string& name);
Image_Record Targa_Read_Image(const std::string& name);
Image_Record Png_Read_Image(const std::string& name, Image_Purpose purpose);
