// The icon is shaded in greys, in pixel coordinates with y downwards, and then dithered to one bit.
#include "platform/x11/icon.h"

#include <optional>

#include "maths/vector.h"

namespace {

constexpr Vector SPHERE_CENTRE = {16, 26, 0};
constexpr double SPHERE_RADIUS = 13;
constexpr Vector CONE_TIP = {35, 3, 0};
constexpr double CONE_BASE_ROW = 36;
constexpr double CONE_SLOPE = 0.32;
constexpr double FLOOR_ROW = 30;
constexpr double HORIZON_ROW = 14;

constexpr int DITHER_THRESHOLDS[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A round surface at `across` and `down` from its middle, in units of its radius. Its rim is black.
double shade(double across, double down, double radius) {
    const double off_centre = std::hypot(across, down);
    if (off_centre > 1 - 1 / radius) return 0;
    return Dot({across, down, std::sqrt(1 - Square(off_centre))}, Normalise({-1, -1, 2}));
}

// Nothing where the icon is see-through.
std::optional<double> brightness(const Vector& p) {
    if (const Vector n = (p - SPHERE_CENTRE) / SPHERE_RADIUS; Length(n) < 1) {
        return shade(n.x, n.y, SPHERE_RADIUS);
    }
    const double radius = CONE_SLOPE * (p.y - CONE_TIP.y);
    if (p.y < CONE_BASE_ROW && std::abs(p.x - CONE_TIP.x) < radius) {
        return shade((p.x - CONE_TIP.x) / radius, 0, radius);
    }
    if (p.y < FLOOR_ROW) return {};
    const double depth = 1 / (p.y - HORIZON_ROW);
    return (Floor_To_Int(3 * (p.x - ICON_SIZE / 2.0) * depth) + Floor_To_Int(128 * depth)) & 1;
}

void set_bit(Icon_Bitmap& bitmap, int x, int y) {
    char& byte = bitmap[(y * ICON_SIZE + x) / 8];
    byte = static_cast<char>(byte | 1 << x % 8);
}

}  // namespace

Icon Draw_Icon() {
    Icon icon;
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            const std::optional<double> level = brightness({x + 0.5, y + 0.5, 0});
            if (!level) continue;
            set_bit(icon.mask, x, y);
            if (*level * 16 <= DITHER_THRESHOLDS[y % 4][x % 4]) set_bit(icon.ink, x, y);
        }
    }
    return icon;
}
