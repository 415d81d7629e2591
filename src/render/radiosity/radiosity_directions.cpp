// Points spread evenly over a disc and lifted onto the hemisphere have the cosine density.
#include "render/radiosity/radiosity_directions.h"

#include <array>

#include "core/options.h"

namespace {

// Bytes that span -1 to 1 in x and y, and 0 to 1 in z. Whole steps are the same on every maths library.
using Packed_Direction = std::array<int, 3>;

constexpr double LAST_STEP = 255;

// Far apart, for the gathers of deep bounces that have only a ray or two.
constexpr std::array<Packed_Direction, 4> FIRST_DIRECTIONS = {
    {{250, 127, 71}, {116, 109, 251}, {146, 45, 191}, {110, 249, 71}}};

Vector Unpack_Direction(const Packed_Direction& bytes) {
    return Normalise({2 * bytes[X] / LAST_STEP - 1, 2 * bytes[Y] / LAST_STEP - 1, bytes[Z] / LAST_STEP});
}

// The digits of `index` mirrored about the point. Two bases give Halton's sequence, which fills the unit
// square evenly however many points are taken.
double radical_inverse(int index, int base) {
    return index == 0 ? 0 : (index % base + radical_inverse(index / base, base)) / base;
}

Packed_Direction spread_direction(int index) {
    const double area = radical_inverse(index, 2);
    const double azimuth = 2 * PI * radical_inverse(index, 3);
    const double radius = std::sqrt(area);
    const auto byte = [](double share) { return To_Int(std::round(share * LAST_STEP)); };
    return {byte((1 + radius * std::cos(azimuth)) / 2), byte((1 + radius * std::sin(azimuth)) / 2),
            byte(std::sqrt(1 - area))};
}

auto make_directions() {
    std::array<Vector, Radiosity_Options::MAX_COUNT> directions;
    for (int i = 0; i < Radiosity_Options::MAX_COUNT; ++i) {
        const bool given = i < std::ssize(FIRST_DIRECTIONS);
        directions[i] = Unpack_Direction(given ? FIRST_DIRECTIONS[i] : spread_direction(i));
    }
    return directions;
}

}  // namespace

std::span<const Vector> Radiosity_Directions() {
    static const auto directions = make_directions();
    return directions;
}
