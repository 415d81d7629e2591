// The iteration q -> f(q) + c that decides which points belong to a Julia set in four dimensions.
#pragma once

#include <complex>

#include "maths/vector.h"

enum class Algebra { Quaternion, Hypercomplex };

enum class Julia_Function {
    Exp,
    Log,
    Sin,
    Asin,
    Cos,
    Acos,
    Atan,
    Sinh,
    Asinh,
    Cosh,
    Acosh,
    Tanh,
    Atanh,
    Pwr,
    Sqr,
    Cube,
    Reciprocal,
};

struct Julia_Set {
    Vector4 parameter;  // the c of the iteration
    Algebra algebra = Algebra::Quaternion;
    Julia_Function function = Julia_Function::Sqr;
    std::complex<double> exponent;  // of Pwr
    int iteration_count = 20;
    // Space is the hyperplane at `slice_distance` from the origin along this unit vector, whose t is not 0.
    Vector4 slice_normal = {0, 0, 0, 1};
    double slice_distance = 0;
    double min_step = 0.05;  // of a ray's march
    double exit_value = 4;   // a point has escaped once its squared length is above this
};

struct Julia_Probe {
    bool inside;
    double step;  // how far a ray may go on from here, at least the set's smallest step
};

// The routines of one algebra and function.
struct Julia_Routines {
    bool (*contains)(const Julia_Set&, const Vector& point);
    Julia_Probe (*probe)(const Julia_Set&, const Vector& point, const Vector& unit_direction);
    // At a point just inside; of any length, and 0 or not finite where the iterates have died away.
    Vector (*normal)(const Julia_Set&, const Vector& point);
};

// Fatal for a function that the algebra does not have.
const Julia_Routines& Choose_Julia_Routines(const Julia_Set& set);
