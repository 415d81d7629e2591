// The df3 format: a grid of density bytes that fills the unit cube.
#pragma once

#include <cstdint>
#include <string>

#include "core/ownership.h"
#include "maths/vector.h"

struct Density_File_Data {
    static constexpr auto DESCRIPTION = "density file data";

    std::array<int, 3> size{};
    Array<std::uint8_t> voxels;  // x runs fastest, then y
};

// The values are the numbers that a scene gives; with any other the density is 0.
enum class Voxel_Interpolation { Nearest = 0, Trilinear = 1 };

struct Density_File {
    Shared<Density_File_Data> data;
    Voxel_Interpolation interpolation = Voxel_Interpolation::Nearest;
};

// A missing or damaged file is fatal.
Density_File Load_Density_File(const std::string& name);

// In [0, 1], and 0 outside the unit cube.
double density_pattern(const Vector& point, const Density_File& file);
