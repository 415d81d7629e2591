// The window's icon: a sphere and a cone on a chequered floor.
#pragma once

#include <array>

constexpr int ICON_SIZE = 48;

// One bit a pixel, the least significant leftmost.
using Icon_Bitmap = std::array<char, ICON_SIZE * ICON_SIZE / 8>;

struct Icon {
    Icon_Bitmap ink = {};
    Icon_Bitmap mask = {};
};

Icon Draw_Icon();
