// Builds the grid of a height field from an image, and smooths its normals.
#include "shapes/height_grid.h"

#include "core/messages.h"

namespace {

std::uint16_t height_in_image(const Image_Record& image, Height_Encoding encoding, int x, int y) {
    if (!image.has_palette()) return image.pixel_at(x, y).red << 8 | image.pixel_at(x, y).green;
    const int low_byte = encoding == Height_Encoding::By_Halves ? image.index_at(image.width / 2 + x, y) : 0;
    return image.index_at(x, y) << 8 | low_byte;
}

// Over the vertices of the square of `size` cells that starts at the given one.
Height_Range range_of_square(const HField_Grid& grid, int first_x, int first_z, int size) {
    Height_Range range;
    for (int z = first_z; z <= std::min(first_z + size, grid.cells_deep); ++z) {
        for (int x = first_x; x <= std::min(first_x + size, grid.cells_across); ++x) {
            range.lowest = std::min(range.lowest, grid.height(x, z));
            range.highest = std::max(range.highest, grid.height(x, z));
        }
    }
    return range;
}

// A ray crosses as many blocks as it crosses cells in one of them, which keeps both walks short.
void Partition_HField_Blocks(HField_Grid& grid) {
    grid.block_size = To_Int(std::ceil(std::sqrt(std::max(grid.cells_across, grid.cells_deep))));
    grid.blocks_across = (grid.cells_across - 1) / grid.block_size + 1;
    for (int z = 0; z < grid.cells_deep; z += grid.block_size) {
        for (int x = 0; x < grid.cells_across; x += grid.block_size) {
            const Height_Range block = range_of_square(grid, x, z, grid.block_size);
            grid.blocks.push_back(block);
            grid.range = {std::min(grid.range.lowest, block.lowest),
                          std::max(grid.range.highest, block.highest)};
        }
    }
}

// A vertex normal has the precision of three signed 16-bit integers: each component of the unit normal times
// this, truncated. On a steep slope that takes away much of its upward part.
constexpr double VERTEX_NORMAL_SCALE = 32767;

// The mean over the up to four right-angled triangles that the vertex makes with its neighbours, in units of
// 1 / VERTEX_NORMAL_SCALE.
Vector vertex_normal(const HField_Grid& grid, int x, int z) {
    const double here = grid.height(x, z);
    Vector sum;
    for (const int dz : {-1, 1}) {
        for (const int dx : {-1, 1}) {
            if (x + dx < 0 || x + dx > grid.cells_across || z + dz < 0 || z + dz > grid.cells_deep) continue;
            sum += Normalise({(here - grid.height(x + dx, z)) * dx, 1, (here - grid.height(x, z + dz)) * dz});
        }
    }
    const Vector unit = Normalise(sum);
    return {std::trunc(unit.x * VERTEX_NORMAL_SCALE), std::trunc(unit.y * VERTEX_NORMAL_SCALE),
            std::trunc(unit.z * VERTEX_NORMAL_SCALE)};
}

double ease(double t) { return t <= 0.5 ? 2 * Square(t) : 1 - 2 * Square(1 - t); }

}  // namespace

HField_Grid Make_Height_Grid(const Image_Record& image, Height_Encoding encoding) {
    const int width = encoding == Height_Encoding::By_Halves ? image.width / 2 : image.width;
    if (width < 2 || image.height < 2) {
        Fatal_Error("A height field needs an image of at least 2 by 2 pixels.");
    }

    HField_Grid grid = {.cells_across = width - 1, .cells_deep = image.height - 1};
    grid.heights = Make_Array<std::uint16_t>(static_cast<std::size_t>(width) * image.height, "height field");
    auto next = grid.heights.begin();
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) *next++ = height_in_image(image, encoding, x, y);
    }
    Partition_HField_Blocks(grid);
    return grid;
}

Vector Smooth_HField_Normal(const HField_Grid& grid, int x, int z, double u, double v) {
    const auto along_row = [&](int row) {
        return (1 - ease(u)) * vertex_normal(grid, x, row) + ease(u) * vertex_normal(grid, x + 1, row);
    };
    return (1 - ease(v)) * along_row(z) + ease(v) * along_row(z + 1);
}
