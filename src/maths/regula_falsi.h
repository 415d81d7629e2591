// Closing in on a root of any continuous function, from two points on either side of it.
#pragma once

#include <algorithm>
#include <cmath>

struct Function_Sample {
    double x;
    double value;
};

// A value of 0 counts as positive.
constexpr bool Signs_Differ(const Function_Sample& a, const Function_Sample& b) {
    return (a.value < 0) != (b.value < 0);
}

// An interval around a root is narrow enough at this width.
inline double Root_Resolution(double a, double b) {
    constexpr double RELATIVE_WIDTH = 1e-13;
    return RELATIVE_WIDTH * (std::abs(a) + std::abs(b) + RELATIVE_WIDTH);
}

// False position with the Illinois halving. Where that makes slow progress it bisects, so it always arrives.
template <typename Function>
double Regula_Falsi(const Function& function, Function_Sample older, Function_Sample newer) {
    constexpr int MAX_STEPS = 300;
    constexpr int STEPS_PER_HALVING = 3;

    double width_to_beat = std::abs(newer.x - older.x) / 2;
    for (int step = 1; step <= MAX_STEPS && newer.value != 0; ++step) {
        const double low = std::min(older.x, newer.x);
        const double high = std::max(older.x, newer.x);
        const double margin = Root_Resolution(low, high) / 4;
        if (!(high - low > 4 * margin)) break;

        double x = newer.x - newer.value * (newer.x - older.x) / (newer.value - older.value);
        if (step % STEPS_PER_HALVING == 0) {
            if (high - low > width_to_beat) x = (low + high) / 2;
            width_to_beat = (high - low) / 2;
        }
        // Keeping off the ends lets the interval collapse once one of them has reached the root.
        x = std::isnan(x) ? (low + high) / 2 : std::clamp(x, low + margin, high - margin);

        const Function_Sample next = {x, function(x)};
        if (Signs_Differ(next, newer)) older = newer;
        else older.value /= 2;
        newer = next;
    }
    return newer.x;
}
