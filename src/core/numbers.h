// The tolerances and scalar helpers that every layer shares.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

// Magnitudes below this count as zero: in parallel tests, divisors and the truth of a float.
constexpr double EPSILON = 1e-10;

constexpr double PI = std::numbers::pi;

constexpr double Square(double x) { return x * x; }
constexpr double Radians(double degrees) { return degrees * (PI / 180); }
constexpr double Degrees(double radians) { return radians * (180 / PI); }

// Clamps to [0, 1]; NaN gives 0.
template <typename Real>
constexpr Real Clamp_Unit(Real x) {
    const Real positive = x > 0 ? x : 0;
    return positive < 1 ? positive : 1;
}

// Truncates towards zero. NaN gives 0, and a value that no int holds gives the nearest that does.
constexpr int To_Int(double x) {
    using Limits = std::numeric_limits<int>;
    if (x > Limits::min() && x < Limits::max()) return static_cast<int>(x);
    return x > 0 ? Limits::max() : x < 0 ? Limits::min() : 0;
}

// Rounds towards minus infinity, within the limits of To_Int.
constexpr int Floor_To_Int(double x) {
    const int truncated = To_Int(x);
    return truncated > x && truncated > std::numeric_limits<int>::min() ? truncated - 1 : truncated;
}
