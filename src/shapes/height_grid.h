// The heights of a height field, in its own space: one unit between neighbours, heights from 0 to 65535.
#pragma once

#include <cstdint>

#include "imagefiles/image_record.h"
#include "maths/vector.h"

// The height that the top of the unit cube stands for.
constexpr double HEIGHT_SCALE = 65536;

enum class Height_Encoding {
    By_Pixel,   // a palette index is the high byte; without a palette, red is and green the low one
    By_Halves,  // the image's left half holds the high bytes and its right half the low ones
};

struct Height_Range {
    std::uint16_t lowest = UINT16_MAX;
    std::uint16_t highest = 0;
};

// The four heights around a cell, named for their offsets in x and z. The diagonal runs from 10 to 01.
struct Cell_Heights {
    double h00, h10, h01, h11;
};

struct HField_Grid {
    static constexpr auto DESCRIPTION = "height field";

    int cells_across = 0;  // in x; there is one vertex more
    int cells_deep = 0;    // in z
    Array<std::uint16_t> heights;
    Height_Range range;

    // Square blocks of cells, which let a ray skip what it passes above or below.
    int block_size = 1;
    int blocks_across = 0;
    Array<Height_Range> blocks;

    std::uint16_t height(int x, int z) const {
        return heights[static_cast<std::size_t>(z) * (cells_across + 1) + x];
    }
    Cell_Heights cell(int x, int z) const {
        return {1.0 * height(x, z), 1.0 * height(x + 1, z), 1.0 * height(x, z + 1),
                1.0 * height(x + 1, z + 1)};
    }
    Height_Range block(int x, int z) const { return blocks[static_cast<std::size_t>(z) * blocks_across + x]; }
};

// The image's bottom row is at z = 0. An image too small for one cell is fatal.
HField_Grid Make_Height_Grid(const Image_Record& image, Height_Encoding encoding);

// The vertex normals of a cell, each to the precision of 16-bit integers, blended at the place (u, v) within
// it. Not normalised.
Vector Smooth_HField_Normal(const HField_Grid& grid, int x, int z, double u, double v);
