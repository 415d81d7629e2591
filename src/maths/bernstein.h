// Polynomials over [0, 1] in Bernstein form, and the places where they change sign.
//
// The first and last coefficients are the values at 0 and 1, exactly. So where two pieces of a surface share
// an end value, a crossing at their joint belongs to just one of them, however the rounding falls.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

#include "core/numbers.h"
#include "core/statistics.h"

template <int DEGREE>
struct Bernstein {
    std::array<double, DEGREE + 1> coefficients;

    double& operator[](int index) { return coefficients[index]; }
    double operator[](int index) const { return coefficients[index]; }
};

// Gives either end exactly.
constexpr double Between(double from, double to, double t) { return (1 - t) * from + t * to; }

// One step of de Casteljau's construction.
template <int N>
inline Bernstein<N - 1> Narrow(const Bernstein<N>& p, double t) {
    Bernstein<N - 1> narrowed;
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i) narrowed[i] = Between(p[i], p[i + 1], t);
    return narrowed;
}

struct Value_And_Slope {
    double value;
    double slope;
};

template <int N>
inline Value_And_Slope Evaluate_With_Slope(const Bernstein<N>& p, double t) {
    if constexpr (N == 1) return {Between(p[0], p[1], t), p[1] - p[0]};
    if constexpr (N > 1) {
        const Value_And_Slope narrowed = Evaluate_With_Slope(Narrow(p, t), t);
        return {narrowed.value, narrowed.slope * (N / (N - 1.0))};
    }
}

template <int N>
inline double Evaluate(const Bernstein<N>& p, double t) {
    return Evaluate_With_Slope(p, t).value;
}

template <int N>
inline Bernstein<N> operator+(Bernstein<N> p, const Bernstein<N>& q) {
#pragma GCC unroll 7
    for (int i = 0; i <= N; ++i) p[i] += q[i];
    return p;
}

template <int N>
inline Bernstein<N> operator+(Bernstein<N> p, double constant) {
#pragma GCC unroll 7
    for (double& coefficient : p.coefficients) coefficient += constant;
    return p;
}

template <int N>
inline Bernstein<N> operator*(Bernstein<N> p, double factor) {
#pragma GCC unroll 7
    for (double& coefficient : p.coefficients) coefficient *= factor;
    return p;
}

template <int N>
inline Bernstein<N> operator-(const Bernstein<N>& p, const Bernstein<N>& q) {
    return p + q * -1;
}

template <int N>
inline Bernstein<N> operator-(const Bernstein<N>& p, double constant) {
    return p + -constant;
}

inline Bernstein<2> Square(const Bernstein<1>& p) { return {Square(p[0]), p[0] * p[1], Square(p[1])}; }

inline Bernstein<4> Square(const Bernstein<2>& p) {
    return {Square(p[0]), p[0] * p[1], (p[0] * p[2] + 2 * Square(p[1])) * (1.0 / 3), p[1] * p[2],
            Square(p[2])};
}

inline Bernstein<6> Square(const Bernstein<3>& p) {
    return {Square(p[0]),
            p[0] * p[1],
            0.4 * p[0] * p[2] + 0.6 * Square(p[1]),
            0.1 * p[0] * p[3] + 0.9 * p[1] * p[2],
            0.4 * p[1] * p[3] + 0.6 * Square(p[2]),
            p[2] * p[3],
            Square(p[3])};
}

// The same polynomial with one coefficient more.
inline Bernstein<3> Elevate(const Bernstein<2>& p) {
    return {p[0], Between(p[0], p[1], 2.0 / 3), Between(p[1], p[2], 1.0 / 3), p[2]};
}

// The stretch from `from` to `to`, which may run backwards, as a polynomial over [0, 1].
inline Bernstein<3> Restrict(const Bernstein<3>& p, double from, double to) {
    const Bernstein<1> start = Narrow(Narrow(p, from), from);
    const Bernstein<1> end = Narrow(Narrow(p, to), to);
    return {Evaluate(start, from), Evaluate(start, to), Evaluate(end, from), Evaluate(end, to)};
}

// The stretches below and above 1/2.
template <int N>
inline std::pair<Bernstein<N>, Bernstein<N>> Halves(Bernstein<N> p) {
    Bernstein<N> first;
#pragma GCC unroll 7
    for (int level = 0; level <= N; ++level) {
        first[level] = p[0];
#pragma GCC unroll 6
        for (int i = 0; i < N - level; ++i) p[i] = (p[i] + p[i + 1]) / 2;
    }
    return {first, p};
}

// No fewer than the sign changes of the polynomial itself. Here and below, 0 counts as positive.
template <int N>
inline int Sign_Variations(const Bernstein<N>& p) {
    int variations = 0;
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i) variations += (p[i] < 0) != (p[i + 1] < 0);
    return variations;
}

// The crossing of a polynomial whose ends differ in sign: Newton's method, kept within a bracket.
template <int N>
double Find_Crossing(const Bernstein<N>& p) {
    constexpr int MAX_STEPS = 64;
    constexpr double TOLERANCE = 1e-12;  // of the last step; what remains is far smaller

    const bool rises = p[0] < 0;
    int edge = 0;
    while (edge < N - 1 && (p[edge + 1] < 0) == rises) ++edge;
    double t = Clamp_Unit((edge + p[edge] / (p[edge] - p[edge + 1])) / N);
    if (N == 1) return t;

    double low = 0;
    double high = 1;
    for (int step = 0; step < MAX_STEPS; ++step) {
        const auto [value, slope] = Evaluate_With_Slope(p, t);
        if (value == 0) break;
        ((value < 0) == rises ? low : high) = t;
        const double next = t - value / slope;
        if (std::abs(next - t) < TOLERANCE) return Clamp_Unit(next);
        t = next > low && next < high ? next : (low + high) / 2;
    }
    return t;
}

template <int N>
const Bernstein<N>& As_Polynomial(const Bernstein<N>& p) {
    return p;
}

template <typename Function, typename Visitor>
void Isolate_Crossings(const Function& function, double from, double to, int& splits_left, Visitor& visit) {
    const auto& polynomial = As_Polynomial(function);
    const int variations = Sign_Variations(polynomial);
    if (variations > 1 && splits_left > 0) {
        --splits_left;
        const auto [first, second] = Halves(function);
        Isolate_Crossings(first, from, (from + to) / 2, splits_left, visit);
        Isolate_Crossings(second, (from + to) / 2, to, splits_left, visit);
    } else if (variations % 2 == 1) {
        Count(Stat::Polynomial_Roots_Tested);
        visit(Between(from, to, Find_Crossing(polynomial)));
    }
}

// Calls `visit(t)` for every sign change in [0, 1], in increasing order. `function` is a Bernstein, or any
// record for which there are Halves and As_Polynomial.
template <typename Function, typename Visitor>
void For_Each_Crossing(const Function& function, Visitor&& visit) {
    // Enough to part three close pairs of roots; only a function that is all rounding noise asks for more.
    int splits_left = 100;
    Isolate_Crossings(function, 0, 1, splits_left, visit);
}

// Calls `visit(t)` for each end of [0, 1] at which the polynomial is 0 and positive beside it: the roots that
// For_Each_Crossing passes over, as 0 counts as positive.
template <int N, typename Visitor>
void For_Each_Touching_End(const Bernstein<N>& p, Visitor&& visit) {
    const auto nonzero = [](double coefficient) { return coefficient != 0; };
    const auto first = std::find_if(p.coefficients.begin(), p.coefficients.end(), nonzero);
    if (first == p.coefficients.end()) return;
    if (p[0] == 0 && *first > 0) visit(0.0);
    if (p[N] == 0 && *std::find_if(p.coefficients.rbegin(), p.coefficients.rend(), nonzero) > 0) visit(1.0);
}

struct Value_Range {
    double lowest;
    double highest;
};

template <int N>
Value_Range Range_Of(const Bernstein<N>& p) {
    Value_Range range = {std::min(p[0], p[N]), std::max(p[0], p[N])};
    if constexpr (N > 1) {
        Bernstein<N - 1> slope;
        for (int i = 0; i < N; ++i) slope[i] = p[i + 1] - p[i];
        For_Each_Crossing(slope, [&](double t) {
            const double extreme = Evaluate(p, t);
            range = {std::min(range.lowest, extreme), std::max(range.highest, extreme)};
        });
    }
    return range;
}
