/*
 * Checks Julia fractals against sets that can be worked out by other means. A zero parameter gives
 * the unit ball, whose slices are smaller balls; hypercomplex sets split into pairs of complex
 * numbers, which the standard library can iterate; and real parameters reduce a quaternion to one
 * complex number. The remaining tests press on the limits of iteration count and precision, where
 * a wrong rounding or an early stop would show. Random points come from fixed seeds.
 */
#include <complex>
#include <random>

#include "core/messages.h"
#include "support/program.h"
#include "support/same_solid.h"
#include "support/shape_properties.h"

namespace {

using Complex = std::complex<double>;

TEST(JuliaFractal, HasTheSharedProperties) {
    Expect_Shape_Properties({
        {"julia_fractal { <-0.2, 0.2, 0.1, 0> max_iteration 4 precision 2000 }", Shape_Kind::Solid, nullptr,
         false},
        {"julia_fractal { <0.1, 0.1, 0.2, 0> cube max_iteration 3 precision 2000 }", Shape_Kind::Solid,
         nullptr, false},
        {"julia_fractal { <-0.3, 0.2, 0, 0> hypercomplex max_iteration 4 precision 300 }", Shape_Kind::Solid,
         nullptr, false},
    });
}

// After 20 squarings the last points to stay lie within 1e-6 of the unit sphere.
TEST(JuliaFractal, WithoutAParameterIsTheUnitSphere) {
    Expect_Same_Solids({
        {"julia_fractal { 0 precision 200 scale 1.1 }", "sphere { 0, 1.1 }", 1e-5},
        {"julia_fractal { 0 precision 200 cube max_iteration 50 scale 1.1 }", "sphere { 0, 1.1 }", 1e-5},
        {"julia_fractal { 0 precision 200 max_iteration -5 scale 1.1 }", "sphere { 0, 1.1 }", 1e-5},
    });
}

TEST(JuliaFractal, ASliceLiftsThePoint) {
    const Object cap = Parse_Test_Object("julia_fractal { 0 slice <0, 0, 0, 2>, 0.6 }");
    const Object slanted = Parse_Test_Object("julia_fractal { 0 slice <1, 0, 0, 1>, 0 }");
    // The slice vector is made a unit vector, so the first slice lies at t = 0.6, not 0.3, and
    // leaves a ball of radius sqrt(1 - 0.36) = 0.8. The second has t = -x, so along the x axis the
    // edge lies where 2 x^2 = 1.
    EXPECT_NEAR(Hit_Depths(*cap, {-5, 0, 0}, {1, 0, 0}).at(0), 5 - 0.8, 1e-5);
    EXPECT_NEAR(Hit_Depths(*slanted, {-5, 0, 0}, {1, 0, 0}).at(0), 5 - std::sqrt(0.5), 1e-5);
}

// A function's name in the scene language beside the same function for complex numbers. Lambdas
// fit the pointer only if they capture nothing.
struct Function_Case {
    std::string text;
    Complex (*function)(Complex);
};

// The hypercomplex number <x, y, z, 0> acts as the two complex numbers x + (y -+ z) i.
bool stays_bounded(const Function_Case& row, const Vector& p, const Complex& parameter, int iterations) {
    Complex a = {p.x, p.y - p.z};
    Complex b = {p.x, p.y + p.z};
    for (int i = 0; i < iterations; ++i) {
        // The two squared lengths add up to 2 * (x^2 + y^2 + z^2), so a limit of 16 on the whole
        // number becomes 2 * 16 here. The test comes before the step, so the value made by the
        // last step is never checked: with 3 iterations only the start and the first two results
        // count.
        if (std::norm(a) + std::norm(b) > 2 * 16) return false;
        a = row.function(a) + parameter;
        b = row.function(b) + parameter;
    }
    return true;
}

TEST(JuliaFractal, HypercomplexFunctionsAgreeWithTheComplexLibrary) {
    static constexpr Complex I = {0, 1};
    const std::vector<Function_Case> rows = {
        {"sqr", [](Complex z) { return z * z; }},
        {"cube", [](Complex z) { return z * z; }},
        {"reciprocal", [](Complex z) { return 1.0 / z; }},
        {"pwr(2.5, 0.3)", [](Complex z) { return std::pow(z, Complex(2.5, 0.3)); }},
        {"exp", [](Complex z) { return std::exp(z); }},
        {"log", [](Complex z) { return std::log(z); }},
        {"sin", [](Complex z) { return std::sin(z); }},
        {"cos", [](Complex z) { return std::cos(z); }},
        {"sinh", [](Complex z) { return std::sinh(z); }},
        {"cosh", [](Complex z) { return std::cosh(z); }},
        {"tanh", [](Complex z) { return std::tanh(z); }},
        {"asin", [](Complex z) { return std::asin(z); }},
        {"atan", [](Complex z) { return std::atan(z); }},
        {"asinh", [](Complex z) { return std::asinh(z); }},
        {"atanh", [](Complex z) { return std::atanh(z); }},
        // Left of the imaginary axis these two take the other branch.
        {"acosh", [](Complex z) { return std::acosh(z) * (z.real() < 0 ? -1.0 : 1.0); }},
        {"acos", [](Complex z) { return std::acosh(z) * (z.real() < 0 ? I : -I); }},
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(-2, 2);
    for (const Function_Case& row : rows) {
        int inside = 0;
        for (const Complex parameter : {Complex(0.3, 0.2), Complex(2.6, 1.1)}) {
            const Object fractal = Parse_Test_Object(
                "julia_fractal { <" + std::to_string(parameter.real()) + ", " +
                std::to_string(parameter.imag()) + ", 0, 0> hypercomplex max_iteration 3 " + row.text + " }");
            for (int trial = 0; trial < 500; ++trial) {
                const Vector p = {place(random), place(random), place(random)};
                // The count must be the scene's max_iteration, since both sides have to stop at
                // the same step.
                const bool expected = stays_bounded(row, p, parameter, 3);
                ASSERT_EQ(Inside_Object(p, *fractal), expected) << row.text;
                inside += expected;
                // Every tenth point that lies inside also sends out a ray. Starting inside a
                // bounded set it has to meet the surface, so a miss is a failure.
                if (!expected || trial % 10 != 0) continue;
                const auto hit = Nearest_Hit(*fractal, {p, {0.6, 0, 0.8}});
                ASSERT_TRUE(hit) << row.text;
                EXPECT_NEAR(Length(Hit_Normal(*hit)), 1, 1e-9) << row.text;
            }
        }
        // Each function gets 1000 points. Both answers must turn up often enough, or a set that is
        // nearly empty or nearly full would agree by default.
        EXPECT_TRUE(inside > 10 && inside < 990) << row.text << ": " << inside;
    }
}

// With a real parameter, a quaternion stays in the complex plane through it, and a hypercomplex number is a
// pair.
TEST(JuliaFractal, TheNormalIsTheGradientOfTheLastIteratesLength) {
    // Takes the same five steps as max_iteration 5 below and the same real parameter -0.3; the
    // three must change together.
    static constexpr auto last = [](Complex z, int power) {
        for (int i = 0; i < 5; ++i) z = std::pow(z, power) - 0.3;
        return std::norm(z);
    };
    const std::pair<std::string, double (*)(const Vector&)> rows[] = {
        {"sqr",
         [](const Vector& p) {
             // Squares and cubes of a quaternion keep the direction of its imaginary part, and a
             // real parameter does not turn it. So y and z count only through their joint length.
             return last({p.x, std::hypot(p.y, p.z)}, 2);
         }},
        {"cube",
         [](const Vector& p) {
             return last({p.x, std::hypot(p.y, p.z)}, 3);
         }},
        {"hypercomplex quaternion cube",
         [](const Vector& p) {
             // The later word quaternion overrides hypercomplex, so this row expects the same as
             // plain cube.
             return last({p.x, std::hypot(p.y, p.z)}, 3);
         }},
        {"hypercomplex",
         [](const Vector& p) {
             return last({p.x, p.y - p.z}, 2) + last({p.x, p.y + p.z}, 2);
         }},
    };
    for (const auto& [text, length] : rows) {
        const Object fractal =
            Parse_Test_Object("julia_fractal { <-0.3, 0, 0, 0> max_iteration 5 " + text + " }");
        const Istack_Entry hit = Nearest_Hit(*fractal, {{0.4, 0.1, -5}, {0, 0, 1}}).value();
        Vector gradient;
        for (const Axis axis : AXES) {
            Vector step;
            step[axis] = 1e-7;
            // A difference across the point along each axis. Dividing by 2e-7 would scale all
            // three alike, which Normalise undoes anyway.
            gradient[axis] = length(hit.hit_point + step) - length(hit.hit_point - step);
        }
        EXPECT_LT(Length(Hit_Normal(hit) - Normalise(gradient)), 1e-5) << text;
    }
}

// Just outside the Mandelbrot set, the origin takes about pi / sqrt(1e-9) squarings to pass the narrow gap at
// 1/2 and escape.
TEST(JuliaFractal, EveryIterationCountsHoweverMany) {
    const double c = 0.25 + 1e-9;
    // The squared length beyond which the set counts a point as escaped; the loop below must use
    // the same limit to find the same step.
    const double exit_value = Square(c + 1 + 1e-7);
    int escapes_at = 0;
    // From the origin with a real parameter all values stay real, so plain doubles repeat the
    // fractal's own arithmetic. The count ends as the index of the first value past the limit.
    for (double z = 0; z * z <= exit_value; z = z * z + c) ++escapes_at;
    ASSERT_GT(escapes_at, 50000);
    const auto fractal = [&](int iterations) {
        // %.17g carries a double through text unchanged. With six decimals c would become 0.25,
        // which lies in the Mandelbrot set, and the origin would never escape.
        return Parse_Test_Object(
            Format("julia_fractal { <%.17g, 0, 0, 0> max_iteration %d }", c, iterations));
    };
    // With that many iterations the last value tested is the one before the escape; one more
    // reaches the escaped value.
    EXPECT_TRUE(Inside_Object({0, 0, 0}, *fractal(escapes_at)));
    EXPECT_FALSE(Inside_Object({0, 0, 0}, *fractal(escapes_at + 1)));

    // More than an int holds is the most it holds; points out of reach escape at once.
    const Object most = Parse_Test_Object("julia_fractal { 0 max_iteration 1e30 }");
    // A point that stays would go through some two billion steps, so only points that leave at
    // once are asked about.
    EXPECT_FALSE(Inside_Object({1.5, 0, 0}, *most));
    EXPECT_TRUE(Hit_Depths(*most, {3, 3, 3}, {1, 0, 0}).empty());
}

// After one iteration the set is the ball of radius 1 + 1e-7 in four dimensions. A slice close to its edge
// leaves a ball of radius 1e-6, which only steps shorter than that can find.
TEST(JuliaFractal, PrecisionSetsTheLeastStep) {
    const double radius = 1e-6;
    // Cutting the ball of radius 1 + 1e-7 at this t leaves a squared radius of (1 + 1e-7)^2 - t^2
    // = 1e-12. The value needs all its digits in the scene: rounded to 1, it would leave a radius
    // of about 4.5e-4.
    const double slice_distance = std::sqrt(Square(1 + 1e-7) - Square(radius));
    const Object fine = Parse_Test_Object(Format(
        "julia_fractal { 0 max_iteration 1 slice <0, 0, 0, 1>, %.17g precision 1e8 }", slice_distance));
    for (int i = 0; i < 8; ++i) {
        const Vector direction = Normalise({std::cos(i * 0.7), std::sin(i * 0.7), 0.1 * i - 0.3});
        // Each ray starts 3 from the origin and aims through it, so it meets the tiny ball at 3 -
        // radius.
        const std::vector<double> depths = Hit_Depths(*fine, direction * -3, direction);
        ASSERT_FALSE(depths.empty()) << i;
        EXPECT_NEAR(depths[0], 3 - radius, 2e-7) << i;
    }

    // Below 1, a precision counts as 1.
    const std::string set = "julia_fractal { <-0.2, 0.2, 0.1, 0> precision ";
    const Object coarsest = Parse_Test_Object(set + "1 }");
    std::mt19937 random(4);
    std::uniform_real_distribution<double> place(-3, 3);
    for (const char* precision : {"0.5", "0", "-7"}) {
        const Object coarser = Parse_Test_Object(set + precision + " }");
        for (int i = 0; i < 100; ++i) {
            const Vector origin = {place(random), place(random), -5};
            const Vector direction = Vector{place(random) / 3, place(random) / 3, 0} - origin;
            // The depths are compared exactly, because rays that march by the same steps give the
            // same bits.
            EXPECT_EQ(Hit_Depths(*coarser, origin, direction), Hit_Depths(*coarsest, origin, direction))
                << precision;
        }
    }
}

TEST(JuliaFractal, CutFromABoxItLeavesTheRestOfTheBox) {
    const auto picture = [](const std::string& cutter) {
        return Render_Picture(Shape_Scene("difference { box { -1.5, 1.5 } object { " + cutter +
                                          " scale 0.7 translate <0, 0, -1.5> } }"),
                              "+MB1");
    };
    // Both cutters are balls of radius 0.7 centred on the box's front face, so each leaves the
    // same hollow. The ray has to find the far side of the fractal to show the box behind it.
    EXPECT_LE(
        Different_Pixels(picture("julia_fractal { 0 precision 100 }"), picture("sphere { 0, 1 }"), ONE_LEVEL),
        2);
}

TEST(JuliaFractal, BadParametersAreErrorsAndHugeOnesEnd) {
    // Without the word hypercomplex a quaternion is meant, which knows no sin. A slice needs a t
    // component because t is worked out from x, y and z by dividing by it. The last row, 2^50, is
    // the least precision shown to be refused.
    Expect_Errors({
        {"julia_fractal { 0 sin }", "illegal function: quaternion only supports sqr and cube"},
        {"julia_fractal { 0 hypercomplex tan }", "fractal keyword expected"},
        {"julia_fractal { 0 slice <0, 0, 0, 0>, 1 }", "Slice vector is zero."},
        {"julia_fractal { 0 slice <1, 0, 0, 0>, 1 }", "Slice t component is zero."},
        {"julia_fractal { 0 precision 1e999 }", "Fractal precision inf is too fine"},
        {"julia_fractal { 0 precision 1e30 }", "Fractal precision 1e+30 is too fine"},
        {"julia_fractal { 0 precision pow(2, 50) }", "from 1.1259e+15 on a ray's march cannot advance."},
    });
    // Just below, the steps still count; the fractal lies outside the view, which is quick.
    EXPECT_EQ(Render("julia_fractal { 0 precision 0.99 * pow(2, 50) translate 100 * x }").exit_code, 0);
    // Nothing is asked of the picture. The rendering only has to end, and 16 pixels keep the many
    // steps and iterations affordable.
    Render_Picture(Shape_Scene("julia_fractal { 0.1 max_iteration 1e6 precision 1e6 }"), "+W4 +H4");
}

}  // namespace
