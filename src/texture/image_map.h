// Images laid over surfaces: as colours, as bumps, or to choose among textures.
#pragma once

#include <optional>

#include "core/ownership.h"
#include "maths/colour.h"
#include "maths/vector.h"

struct Image_Record;

// The values are the numbers that a scene gives.
enum class Projection : unsigned char { Planar = 0, Spherical = 1, Cylindrical = 2, Torus = 5 };
enum class Interpolation : unsigned char { None = 0, Bilinear = 2, Normalised_Distance = 4 };

struct Image_Map {
    Shared<Image_Record> image;
    Projection projection = Projection::Planar;
    Interpolation interpolation = Interpolation::None;
    bool once = false;        // the image is not repeated
    bool use_colour = true;   // the bumps of a palette image follow its brightness, not its indices
    bool has_filter = false;  // some pixel of the image lets light through
};

// All points are in the pattern's own space. There is no colour where the image does not reach.
std::optional<Colour> Image_Map_Colour(const Vector& point, const Image_Map& map);

Vector Bump_Map_Normal(const Vector& point, const Image_Map& map, double amount, const Vector& normal);

// The palette index, or the red level of an image without a palette; 0 where the image does not reach.
int Image_Map_Index(const Vector& point, const Image_Map& map);

bool Has_Transparent_Pixels(const Image_Record& image);
