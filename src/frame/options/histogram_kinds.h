// What each type of histogram file is called in the options, in INI files and in the option summary.
#pragma once

#include <algorithm>
#include <array>

#include "core/options.h"

struct Histogram_Kind {
    Histogram_Type type;
    char letter;
    const char* extension;
    const char* ini_comment;
    const char* summary_name;
};

inline constexpr std::array<Histogram_Kind, 6> HISTOGRAM_KINDS = {{
    {Histogram_Type::CSV, 'C', ".csv", "CSV", "CSV"},
    {Histogram_Type::System, 'S', ".tga", "SYS", "(system format)"},
    {Histogram_Type::PPM, 'P', ".ppm", "PPM", "PPM"},
    {Histogram_Type::Targa, 'T', ".tga", "TARGA", "TGA"},
    {Histogram_Type::PNG, 'N', ".png", "PNG", "PNG"},
    {Histogram_Type::Unset, 'X', "", "NONE", "None"},
}};

inline const Histogram_Kind& Get_Histogram_Kind(Histogram_Type type) {
    return *std::ranges::find(HISTOGRAM_KINDS, type, &Histogram_Kind::type);
}
