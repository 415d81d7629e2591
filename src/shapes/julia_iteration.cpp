// Each family of fractals is a record with its step f. Derivatives are carried along with the iterates, so
// nothing is stored however many there are.
#include "shapes/julia_iteration.h"

#include "core/messages.h"

namespace {

using Complex = std::complex<double>;

// A hypercomplex distance estimate is trusted up to this many smallest steps, on a ray heading inwards.
constexpr double MAX_ESTIMATE = 30;
constexpr double MIN_APPROACH = 2e-8;

// The fourth coordinate puts the point on the slice.
Vector4 lift(const Julia_Set& set, const Vector& p) {
    const Vector4& n = set.slice_normal;
    return {p.x, p.y, p.z, (set.slice_distance - n.x * p.x - n.y * p.y - n.z * p.z) / n.t};
}

// A value that is no number came from a pole of the function, and has escaped too.
bool has_escaped(const Julia_Set& set, double length_squared) { return !(length_squared <= set.exit_value); }

Julia_Probe outside(const Julia_Set& set, double estimate) {
    return {false, estimate > set.min_step ? estimate : set.min_step};
}

template <typename Family>
bool contains(const Julia_Set& set, const Vector& point) {
    Vector4 q = lift(set, point);
    for (int i = 0; i < set.iteration_count; ++i) {
        if (has_escaped(set, Dot(q, q))) return false;
        q = Family::step(set, q) + set.parameter;
    }
    return true;
}

// Quaternions: x is the real part.

double imaginary_dot(const Vector4& a, const Vector4& b) { return a.y * b.y + a.z * b.z + a.t * b.t; }

Vector4 with_real_part(double real, const Vector4& q) { return {real, q.y, q.z, q.t}; }

struct Quaternion_Sqr {
    static constexpr double POWER = 2;

    static Vector4 step(const Julia_Set&, const Vector4& q) {
        return with_real_part(Square(q.x) - imaginary_dot(q, q), q * (2 * q.x));
    }
    // How the step changes when q moves along d, but for a constant factor.
    static Vector4 derivative(const Vector4& q, const Vector4& d) {
        return with_real_part(q.x * d.x - imaginary_dot(q, d), d * q.x + q * d.x);
    }
};

struct Quaternion_Cube {
    static constexpr double POWER = 3;

    static Vector4 step(const Julia_Set&, const Vector4& q) {
        const double imaginary = imaginary_dot(q, q);
        return with_real_part(q.x * (Square(q.x) - 3 * imaginary), q * (3 * Square(q.x) - imaginary));
    }
    static Vector4 derivative(const Vector4& q, const Vector4& d) {
        const double imaginary = imaginary_dot(q, q);
        const double along = imaginary_dot(q, d);
        return with_real_part(3 * (Square(q.x) - imaginary) * d.x - 6 * q.x * along,
                              q * (6 * q.x * d.x - 2 * along) + d * (3 * Square(q.x) - imaginary));
    }
};

template <typename Family>
Julia_Probe probe_quaternion(const Julia_Set& set, const Vector& point, const Vector&) {
    Vector4 q = lift(set, point);
    double growth_squared = Square(Family::POWER);
    for (int i = 0; i < set.iteration_count; ++i) {
        const double length_squared = Dot(q, q);
        if (has_escaped(set, length_squared)) {
            return outside(set, std::log(length_squared) / std::sqrt(growth_squared));
        }
        growth_squared *= Square(Family::POWER) * length_squared;
        q = Family::step(set, q) + set.parameter;
    }
    return {true, set.min_step};
}

// The gradient of the last iterate's length. Derivatives are scaled down as they go, to stay in range.
template <typename Family>
Vector quaternion_normal(const Julia_Set& set, const Vector& point) {
    Vector4 q = lift(set, point);
    std::array<Vector4, 3> along = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    for (int i = 0; i < set.iteration_count; ++i) {
        const double scale =
            1 / std::sqrt(Dot(along[X], along[X]) + Dot(along[Y], along[Y]) + Dot(along[Z], along[Z]));
        for (Vector4& d : along) d = Family::derivative(q, d * scale);
        q = Family::step(set, q) + set.parameter;
    }
    return {Dot(q, along[X]), Dot(q, along[Y]), Dot(q, along[Z])};
}

// Complex functions. The inverse ones are spelt out because their choice of branch shapes the fractal.

Complex times_i(const Complex& z) { return {-z.imag(), z.real()}; }
Complex over_i(const Complex& z) { return {z.imag(), 0 - z.real()}; }  // the subtraction never gives -0

Complex Complex_Logarithm(const Complex& z) { return {std::log(std::norm(z)) / 2, std::arg(z)}; }

Complex Complex_Hyperbolic_Arccosine(const Complex& z) {
    return Complex_Logarithm(z + std::sqrt(z * z - 1.0));
}

Complex Complex_Hyperbolic_Arctangent(const Complex& z) {
    return Complex_Logarithm(Complex(1 - std::norm(z), 2 * z.imag()) / std::norm(1.0 - z)) / 2.0;
}

Complex apply_function(const Julia_Set& set, const Complex& z) {
    switch (set.function) {
        case Julia_Function::Exp: return std::exp(z);
        case Julia_Function::Log: return Complex_Logarithm(z);
        case Julia_Function::Sin: return std::sin(z);
        case Julia_Function::Asin: return over_i(Complex_Logarithm(times_i(z) + std::sqrt(1.0 - z * z)));
        case Julia_Function::Cos: return std::cos(z);
        case Julia_Function::Acos: return over_i(Complex_Hyperbolic_Arccosine(z));
        case Julia_Function::Atan: return times_i(Complex_Hyperbolic_Arctangent(over_i(z)));
        case Julia_Function::Sinh: return std::sinh(z);
        case Julia_Function::Asinh: return Complex_Logarithm(z + std::sqrt(z * z + 1.0));
        case Julia_Function::Cosh: return std::cosh(z);
        case Julia_Function::Acosh: return Complex_Hyperbolic_Arccosine(z);
        case Julia_Function::Tanh: return std::tanh(z);
        case Julia_Function::Atanh: return Complex_Hyperbolic_Arctangent(z);
        default: return z == 0.0 ? z : std::exp(set.exponent * Complex_Logarithm(z));
    }
}

// Hypercomplex numbers: i^2 = j^2 = -1 and k = ij = ji.

Vector4 hypercomplex_product(const Vector4& a, const Vector4& b) {
    return {a.x * b.x - a.y * b.y - a.z * b.z + a.t * b.t, a.x * b.y + a.y * b.x - a.z * b.t - a.t * b.z,
            a.x * b.z + a.z * b.x - a.y * b.t - a.t * b.y, a.x * b.t + a.t * b.x + a.y * b.z + a.z * b.y};
}

// A hypercomplex number acts as a pair of complex ones, and a function applies to each.
template <typename Function>
Vector4 apply_to_pair(const Vector4& q, const Function& function) {
    const Complex a = function(Complex(q.x + q.t, q.y - q.z));
    const Complex b = function(Complex(q.x - q.t, q.y + q.z));
    return Vector4{a.real() + b.real(), a.imag() + b.imag(), b.imag() - a.imag(), a.real() - b.real()} * 0.5;
}

// `factor` is what a family takes for the derivative of its step at q, and GAIN a constant left out of it.
struct Hypercomplex_Sqr {
    static constexpr double GAIN = 2;

    static Vector4 step(const Julia_Set&, const Vector4& q) { return hypercomplex_product(q, q); }
    static Vector4 factor(const Vector4& q, const Vector4&) { return q; }
};

// Iterates the square as well, and differs only in the steps of the march.
struct Hypercomplex_Cube : Hypercomplex_Sqr {
    static constexpr double GAIN = 1;
};

struct Hypercomplex_Reciprocal {
    static constexpr double GAIN = 1;

    static Vector4 step(const Julia_Set&, const Vector4& q) {
        return apply_to_pair(q, [](const Complex& z) { return std::conj(z) / std::norm(z); });
    }
    static Vector4 factor(const Vector4&, const Vector4& image) {
        return hypercomplex_product(image, image) * -1;
    }
};

struct Hypercomplex_Function {
    static constexpr double GAIN = 1;

    static Vector4 step(const Julia_Set& set, const Vector4& q) {
        return apply_to_pair(q, [&](const Complex& z) { return apply_function(set, z); });
    }
    static Vector4 factor(const Vector4&, const Vector4& image) { return image; }
};

// An iterate, and the product of the first iterate with the factors of all between.
template <typename Family>
struct Hypercomplex_Orbit {
    Vector4 q;
    Vector4 product;
    int count = 0;

    explicit Hypercomplex_Orbit(const Vector4& start) : q(start), product(start * Family::GAIN) {}

    void advance(const Julia_Set& set) {
        const Vector4 image = Family::step(set, q);
        if (count++ > 0) product = hypercomplex_product(product, Family::factor(q, image)) * Family::GAIN;
        q = image + set.parameter;
    }
    Vector normal() const {
        const Vector4 n = hypercomplex_product(q, {product.x, -product.y, -product.z, product.t});
        return {n.x, n.y, n.z};
    }
};

template <typename Family>
Julia_Probe probe_hypercomplex(const Julia_Set& set, const Vector& point, const Vector& direction) {
    for (Hypercomplex_Orbit<Family> orbit(lift(set, point)); orbit.count < set.iteration_count;
         orbit.advance(set)) {
        const double length_squared = Dot(orbit.q, orbit.q);
        if (!has_escaped(set, length_squared)) continue;
        const double approach = -2 * Dot(orbit.normal(), direction);
        const bool trusted =
            approach > MIN_APPROACH && length_squared < MAX_ESTIMATE * set.min_step * approach;
        return outside(set, trusted ? length_squared / approach : 0);
    }
    return {true, set.min_step};
}

template <typename Family>
Vector hypercomplex_normal(const Julia_Set& set, const Vector& point) {
    Hypercomplex_Orbit<Family> orbit(lift(set, point));
    while (orbit.count < set.iteration_count) {
        orbit.product = orbit.product * (1 / std::sqrt(Dot(orbit.product, orbit.product)));
        orbit.advance(set);
    }
    return orbit.normal();
}

template <typename Family>
constexpr Julia_Routines QUATERNION_ROUTINES = {contains<Family>, probe_quaternion<Family>,
                                                quaternion_normal<Family>};

template <typename Family>
constexpr Julia_Routines HYPERCOMPLEX_ROUTINES = {contains<Family>, probe_hypercomplex<Family>,
                                                  hypercomplex_normal<Family>};

}  // namespace

const Julia_Routines& Choose_Julia_Routines(const Julia_Set& set) {
    if (set.algebra == Algebra::Quaternion) {
        if (set.function == Julia_Function::Sqr) return QUATERNION_ROUTINES<Quaternion_Sqr>;
        if (set.function == Julia_Function::Cube) return QUATERNION_ROUTINES<Quaternion_Cube>;
        Fatal_Error("illegal function: quaternion only supports sqr and cube");
    }
    switch (set.function) {
        case Julia_Function::Sqr: return HYPERCOMPLEX_ROUTINES<Hypercomplex_Sqr>;
        case Julia_Function::Cube: return HYPERCOMPLEX_ROUTINES<Hypercomplex_Cube>;
        case Julia_Function::Reciprocal: return HYPERCOMPLEX_ROUTINES<Hypercomplex_Reciprocal>;
        default: return HYPERCOMPLEX_ROUTINES<Hypercomplex_Function>;
    }
}
