// A df3 file holds three big-endian 16-bit sizes and then one byte per voxel.
#include "texture/density_file.h"

#include "core/byte_reader.h"
#include "core/files.h"

namespace {

// Loads a voxel grid and looks up the density at a point in it. Load_Density_File rejects empty
// grids, on which the look-ups rely, since they clamp to the last voxel of each axis.
// density_pattern lets only points inside the unit cube through, so the indices below it are not
// negative, and then takes one voxel or blends eight.
constexpr auto READ_ERROR = "Error reading density_file\n";

// Past the last voxel of an axis, that voxel goes on.
double voxel(const Density_File_Data& grid, int x, int y, int z) {
    const auto on = [&](Axis axis, int index) -> std::size_t { return std::min(index, grid.size[axis] - 1); };
    // In a grid of 4 by 3 by 2, voxel (1, 2, 1) is byte (1 * 3 + 2) * 4 + 1 = 21.
    return grid.voxels[(on(Z, z) * grid.size[Y] + on(Y, y)) * grid.size[X] + on(X, x)] / 255.0;
}

// The outermost voxels lie on the faces of the unit cube.
double trilinear_density(const Density_File_Data& grid, const Vector& point) {
    // With 5 voxels along x, 0.625 becomes 2.5, halfway between voxels 2 and 3.
    const Vector at = {point.x * (grid.size[X] - 1), point.y * (grid.size[Y] - 1),
                       point.z * (grid.size[Z] - 1)};
    const auto along = [](double position, auto density_at) {
        const int index = To_Int(position);
        const double lower = density_at(index);
        return lower + (density_at(index + 1) - lower) * (position - index);
    };
    // Blends along x first, then those results along y, and theirs along z.
    return along(at.z, [&](int z) {
        return along(at.y, [&](int y) { return along(at.x, [&](int x) { return voxel(grid, x, y, z); }); });
    });
}

}  // namespace

Density_File Load_Density_File(const std::string& name) {
    const auto located = Locate_File(name, ".df3");
    if (!located) Fatal_Error("Cannot read media density file.\n");
    const auto contents = Read_Whole_File(located->file.get());
    if (!contents) Fatal_Error(READ_ERROR);

    Byte_Reader reader(*contents, READ_ERROR);
    auto grid = Make_Shared<Density_File_Data>();
    std::size_t count = 1;
    for (int& size : grid->size) {
        size = reader.u16_big();
        count *= size;
    }
    if (count == 0) Fatal_Error(READ_ERROR);
    const auto voxels = reader.bytes(count);
    grid->voxels = Make_Array<std::uint8_t>(count, "media density file data");
    std::copy(voxels.begin(), voxels.end(), grid->voxels.begin());
    return {std::move(grid)};
}

double density_pattern(const Vector& point, const Density_File& file) {
    for (const Axis axis : AXES) {
        // Written as a negation so that a NaN coordinate also gives 0.
        if (!(point[axis] >= 0 && point[axis] < 1)) return 0;
    }
    const Density_File_Data& grid = *file.data;
    if (file.interpolation == Voxel_Interpolation::Trilinear) return trilinear_density(grid, point);
    if (file.interpolation != Voxel_Interpolation::Nearest) return 0;
    // Here each voxel fills an equal cell: with 5 along x, 0.625 becomes 3.125 and picks voxel 3.
    return voxel(grid, To_Int(point.x * grid.size[X]), To_Int(point.y * grid.size[Y]),
                 To_Int(point.z * grid.size[Z]));
}
