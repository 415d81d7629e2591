// The five-channel colour of pigments, lights and pixels. Channels are unbounded until clipped.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

struct Colour {
    float red = 0;
    float green = 0;
    float blue = 0;
    float filter = 0;    // share of the light that passes, tinted by the colour
    float transmit = 0;  // share that passes untinted

    constexpr bool operator==(const Colour&) const = default;
};

constexpr Colour BLACK = {};
constexpr Colour WHITE = {1, 1, 1};
constexpr Colour TRANSPARENT_BLACK = {.transmit = 1};

// A channel, a weight or a transparency below this cannot show in a picture, so its work is skipped.
constexpr double NEGLIGIBLE = 0.003;

// For loops over the visible channels: `for (const auto channel : RGB) sum += colour.*channel;`.
constexpr float Colour::*RGB[] = {&Colour::red, &Colour::green, &Colour::blue};

constexpr Colour Make_Colour(double red, double green, double blue, double filter = 0, double transmit = 0) {
    return {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
            static_cast<float>(filter), static_cast<float>(transmit)};
}

// The operators act on all five channels.
constexpr Colour operator+(const Colour& a, const Colour& b) {
    return {a.red + b.red, a.green + b.green, a.blue + b.blue, a.filter + b.filter, a.transmit + b.transmit};
}

constexpr Colour operator-(const Colour& a, const Colour& b) {
    return {a.red - b.red, a.green - b.green, a.blue - b.blue, a.filter - b.filter, a.transmit - b.transmit};
}

constexpr Colour operator*(const Colour& a, const Colour& b) {
    return {a.red * b.red, a.green * b.green, a.blue * b.blue, a.filter * b.filter, a.transmit * b.transmit};
}

constexpr Colour operator*(const Colour& c, double k) {
    return Make_Colour(c.red * k, c.green * k, c.blue * k, c.filter * k, c.transmit * k);
}

constexpr Colour operator/(const Colour& c, double k) {
    return Make_Colour(c.red / k, c.green / k, c.blue / k, c.filter / k, c.transmit / k);
}

constexpr Colour operator*(double k, const Colour& c) { return c * k; }
constexpr Colour& operator+=(Colour& a, const Colour& b) { return a = a + b; }
constexpr Colour& operator*=(Colour& a, const Colour& b) { return a = a * b; }
constexpr Colour& operator*=(Colour& c, double k) { return c = c * k; }

// Red, green and blue alone, with filter and transmit 0.
constexpr Colour Rgb(const Colour& c) { return {c.red, c.green, c.blue}; }

constexpr float Brightest_Channel(const Colour& c) { return std::max(c.red, std::max(c.green, c.blue)); }

inline bool Is_Dark(const Colour& c) {
    return std::abs(c.red) < NEGLIGIBLE && std::abs(c.green) < NEGLIGIBLE && std::abs(c.blue) < NEGLIGIBLE;
}

// The share of red, green and blue light that passes a surface of this colour.
constexpr Colour Passed_Light(const Colour& c) {
    return {c.red * c.filter + c.transmit, c.green * c.filter + c.transmit, c.blue * c.filter + c.transmit};
}

constexpr double Grey_Level(const Colour& c) { return 0.287 * c.red + 0.589 * c.green + 0.114 * c.blue; }

// The measure of antialiasing and area-light subdivision; filter and transmit take no part.
inline double Colour_Distance(const Colour& a, const Colour& b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

// Every channel into [0, 1]; NaN becomes 0.
constexpr Colour Clip_Colour(const Colour& c) {
    return {Clamp_Unit(c.red), Clamp_Unit(c.green), Clamp_Unit(c.blue), Clamp_Unit(c.filter),
            Clamp_Unit(c.transmit)};
}
