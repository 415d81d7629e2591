// Quadrics, polys, tori and superellipsoids.
#include <algorithm>
#include <map>

#include "support/program.h"
#include "support/shape_properties.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;

using Terms = std::map<std::array<int, 3>, double>;

// The statement for a sum of terms x^i y^j z^k, each given by its powers.
std::string poly(int order, Terms terms, const std::string& modifiers = "") {
    // Orders 3 and 4 have keywords of their own that take no order. The terms are passed by value
    // because looking up absent powers adds them to the map with a coefficient of 0.
    std::string text = order == 3   ? "cubic { <"
                       : order == 4 ? "quartic { <"
                                    : "poly { " + std::to_string(order) + ", <";
    // Lists every combination of powers whose sum does not exceed the order, with the highest
    // power of x first, then of y, then of z. For order 2 that is x^2, xy, xz, x, y^2, yz, y, z^2,
    // z and 1, ten numbers.
    for (int i = order; i >= 0; --i) {
        for (int j = order - i; j >= 0; --j) {
            // The numbers are printed with six decimals, so a coefficient such as 0.5625 arrives
            // exactly, while one below about 5e-7 would turn into 0.
            for (int k = order - i - j; k >= 0; --k) text += std::to_string(terms[{i, j, k}]) + ",";
        }
    }
    // Turns the comma after the last number into the closing bracket.
    text.back() = '>';
    return text + " " + modifiers + " }";
}

// The torus with the radii 1 and 0.5.
const Terms RING = {{{4, 0, 0}, 1},    {{0, 4, 0}, 1},     {{0, 0, 4}, 1},    {{2, 2, 0}, 2},
                    {{2, 0, 2}, 2},    {{0, 2, 2}, 2},     {{2, 0, 0}, -2.5}, {{0, 2, 0}, 1.5},
                    {{0, 0, 2}, -2.5}, {{0, 0, 0}, 0.5625}};

// x^3 + 2 xyz - y
const Terms TWISTED = {{{3, 0, 0}, 1}, {{1, 1, 1}, 2}, {{0, 1, 0}, -1}};

double on_twisted(const Vector& p) { return p.x * p.x * p.x + 2 * p.x * p.y * p.z - p.y; }

// Powers add and coefficients multiply. Different pairs can give the same powers, so their
// products are summed into one term that starts at 0.
Terms times(const Terms& a, const Terms& b) {
    Terms result;
    for (const auto& [powers, coefficient] : a) {
        for (const auto& [other_powers, other_coefficient] : b) {
            result[{powers[0] + other_powers[0], powers[1] + other_powers[1], powers[2] + other_powers[2]}] +=
                coefficient * other_coefficient;
        }
    }
    return result;
}

// x^2 + y^2 + z^2 - 1
const Terms BALL = {{{2, 0, 0}, 1}, {{0, 2, 0}, 1}, {{0, 0, 2}, 1}, {{0, 0, 0}, -1}};

// An even n gives a closed solid that grows from a sphere at 2 towards a cube. It describes the
// same surface as the function below it.
Terms rounded_cube(int n) { return {{{n, 0, 0}, 1}, {{0, n, 0}, 1}, {{0, 0, n}, 1}, {{0, 0, 0}, -1}}; }

// The distance from the circle of radius 1 in the plane y = 0, less the tube's radius: negative
// inside, zero on the surface and positive outside.
double from_ring(const Vector& p) { return std::hypot(std::hypot(p.x, p.z) - 1, p.y) - 0.5; }

template <int N>
double from_rounded_cube(const Vector& p) {
    // N must be even, because a negative coordinate raised to an odd power would lower the sum
    // instead of adding to it.
    return std::pow(std::pow(p.x, N) + std::pow(p.y, N) + std::pow(p.z, N), 1.0 / N) - 1;
}

TEST(Quadric, HasTheShapeProperties) {
    // The four parts of a quadric are the squares, the products xy, xz and yz, the linear terms
    // and the constant, as the written-out functions show. After the two ellipsoids come a
    // cylinder, a cone, hyperboloids of one and of two sheets, a paraboloid, a saddle and a plane,
    // so that the degenerate kinds with vanishing squares are covered too.
    Expect_Shape_Properties({
        {"quadric { <1, 4, 2>, 0, <-1, 0, 0>, -2 }", Shape_Kind::Solid,
         [](const Vector& p) {
             return Dot(p * p, {1, 4, 2}) - p.x - 2;
         }},
        {"quadric { <1, 2, 3>, <1, -0.5, 2>, <0.3, 0, 1>, -1 }", Shape_Kind::Solid,
         [](const Vector& p) {
             return Dot(p * p, {1, 2, 3}) + p.x * p.y - p.x * p.z / 2 + 2 * p.y * p.z + 0.3 * p.x + p.z - 1;
         }},
        {"quadric { <1, 0, 1>, 0, 0, -0.5 rotate 90 * x }"},
        {"quadric { <-1, 1, -1>, 0, 0, 0 }"},
        {"quadric { <4, -1, 4>, 0, 0, -3 }"},
        {"quadric { <4, -4, 4>, 0, 0, 0.5 }"},
        {"quadric { <4, 0, 4>, 0, <1, -1, 0>, -1 }"},
        {"quadric { 0, <0, 1, 0>, <0, 1, 0>, 0 }"},
        {"quadric { 0, 0, x, 0.3 }", Shape_Kind::Solid, [](const Vector& p) { return p.x + 0.3; }},
    });
}

TEST(Quadric, BoxesAreTight) {
    const std::string slab = " plane { y, 2 } plane { -y, 0 } ";
    // Each half axis is the root of the constant over the coefficient, as in sqrt(1.48 / 0.97)
    // along x.
    const Vector semi_axes = {std::sqrt(1.48 / 0.97), std::sqrt(1.48 / 1.89), std::sqrt(1.48 / 0.1)};
    // Open shapes get a finite box from the planes that cut them. For the hyperboloid, x^2 + z^2 =
    // 4 + 3y^2, which reaches 16 at y = 2 and so a radius of 4. For the paraboloid, (x - 1)^2 +
    // z^2 = 7 + y, which reaches 9 there, so x runs from -2 to 4. The cylinder's planes are
    // transformed first: 0.5 scaled by 2 gives the lower end at -1.
    const std::vector<std::pair<std::string, BBox>> cases = {
        {"quadric { <0.25, 1, 1>, 0, 0, -1 }", {{-2, -1, -1}, {2, 1, 1}}},
        {"quadric { <0.97, 1.89, 0.1>, 0, 0, -1.48 }", {-semi_axes, semi_axes}},
        {"quadric { <1, 0, 1>, 0, 0, -1 clipped_by { plane { y, 0 translate 2 * y }"
         " plane { -y, 0.5 rotate 30 * y scale 2 } } }",
         {{-1, -1, -1}, {1, 2, 1}}},
        {"quadric { <1, -3, 1>, 0, 0, -4 clipped_by {" + slab + "} }", {{-4, 0, -4}, {4, 2, 4}}},
        {"quadric { <1, 0, 1>, 0, <-2, -1, 0>, -6 clipped_by {" + slab + "} }", {{-2, 0, -3}, {4, 2, 3}}},
        {"intersection { quadric { <1, 1, 0>, 0, 0, -1 rotate 90 * x }" + slab + "}",
         {{-1, 0, -1}, {1, 2, 1}}},
    };
    for (const auto& [text, expected] : cases) {
        const BBox box = Parse_Test_Object(text)->bbox;
        EXPECT_LT(Length(box.lower - expected.lower) + Length(box.upper - expected.upper), 1e-3) << text;
    }
}

TEST(Poly, HasTheShapeProperties) {
    // The last case asks for order 15 with terms of order 14 at most, so all its leading
    // coefficients are zero.
    Expect_Shape_Properties({
        {poly(2, rounded_cube(2)), Shape_Kind::Solid, from_rounded_cube<2>},
        {poly(3, TWISTED), Shape_Kind::Solid, on_twisted},
        {poly(3, TWISTED, "sturm"), Shape_Kind::Solid, on_twisted},
        {poly(4, RING), Shape_Kind::Solid, from_ring},
        {poly(4, RING, "sturm"), Shape_Kind::Solid, from_ring},
        {poly(15, rounded_cube(14)), Shape_Kind::Solid, from_rounded_cube<14>},
    });
}

TEST(Poly, IsHitAlongADirectionInWhichItIsLinear) {
    const Object cubic = Parse_Test_Object(poly(3, {{{3, 0, 0}, 1}, {{0, 0, 1}, -1}}));
    // Along z the cubic x^3 - z leaves only a linear equation. At x = 0.5 it is met at z = 0.125,
    // which is 5.125 from the start at -5.
    EXPECT_THAT(Hit_Depths(*cubic, {0.5, 0, -5}, {0, 0, 1}), ElementsAre(DoubleNear(5.125, 1e-12)));
}

TEST(Poly, ReachesBeyondAnInvertedClippingObject) {
    const Object ring =
        Parse_Test_Object(poly(4, RING, "clipped_by { sphere { 0, 0.7 inverse } } translate y"));
    // The inverted sphere keeps what lies outside it, so the box must not shrink to the sphere's.
    // The ring reaches 1 + 0.5 from its axis, and the translation lifts that point to y = 1.
    EXPECT_TRUE(Contains(ring->bbox, {1.5, 1, 0}));
}

TEST(Torus, HasTheShapeProperties) {
    // The large torus reaches 100 + 10 = 110 from its centre, so it needs a wider reach. With a
    // tube wider than the ring the surface passes through itself and counts as open, and with a
    // ring radius of 0 it is a sphere.
    Expect_Shape_Properties({
        {"torus { 1, 0.5 }", Shape_Kind::Solid, from_ring},
        {"torus { 1, 0.5 sturm }", Shape_Kind::Solid, from_ring},
        {.text = "torus { 100, 10 }", .reach = 120},
        {"torus { 0.5, 1 }", Shape_Kind::Open},
        {"torus { 0, 1 }", Shape_Kind::Solid, from_rounded_cube<2>},
    });
}

TEST(Torus, IsHitNearTheAxisWhenTheTubeClosesTheHole) {
    const std::vector<double> depths =
        Hit_Depths(*Parse_Test_Object("torus { 0.5, 1 }"), {0.1, 5, 0}, {0, -1, 0});
    // The tube's centre lies at x = 0.5, 0.4 away from the ray, so the surface is met at a height
    // of sqrt(1 - 0.16), about 0.917, and a depth of about 4.083.
    EXPECT_THAT(depths, testing::Contains(DoubleNear(5 - std::sqrt(1 - 0.4 * 0.4), 1e-9)));
}

TEST(Torus, IsExactFromAfar) {
    // The eye is about 1044 units from a ring only 3 units wide, so the powers of the distance in
    // a quartic taken from there would swamp the small terms that place the roots.
    const Vector eye = {300, 600, -800};
    for (const std::string& text :
         {std::string("torus { 1, 0.5 }"), std::string("torus { 1, 0.5 sturm }"), poly(4, RING)}) {
        const Object ring = Parse_Test_Object(text);
        for (int i = 0; i < 500; ++i) {
            // The point lies on the circle of radius 1 but less than 0.5 above or below it, so it
            // is inside the tube and the ray must both enter and leave.
            const Vector in_tube = {std::cos(i), 0.49 * std::sin(i * 0.37), std::sin(i)};
            const std::vector<double> depths = Hit_Depths(*ring, eye, in_tube - eye);
            ASSERT_GE(depths.size(), 2) << text;
            for (const double depth : depths) {
                // Depths count along the unit direction, although the direction handed to the
                // search was not normalised.
                ASSERT_NEAR(from_ring(eye + depth * Normalise(in_tube - eye)), 0, 1e-9) << text;
            }
        }
    }
}

TEST(Superellipsoid, HasTheShapeProperties) {
    // An exponent e acts as the power 2 / e: 0.25 gives the rounded cube of power 8, and 2 gives
    // the octahedron |x| + |y| + |z| = 1.
    Expect_Shape_Properties({
        {"superellipsoid { <0.25, 0.25> }", Shape_Kind::Solid, from_rounded_cube<8>},
        {"superellipsoid { <2, 2> }", Shape_Kind::Solid,
         [](const Vector& p) {
             return Dot(Abs(p), {1, 1, 1}) - 1;
         }},
        {"superellipsoid { <1, 0.13> }"},
        {"superellipsoid { <0.005, 1> }"},
        {.text = "superellipsoid { <2.7, 2.7> }", .reach = 1},
        {.text = "superellipsoid { <0.6, 2.5> }", .reach = 1},
    });
}

TEST(Superellipsoid, NormalsPointAlongTheAxesAtItsTips) {
    // Large exponents such as 3 give sharp tips, where the power 2/3 has no finite slope at zero,
    // and small ones give flat ends. The normal must still be usable in both.
    for (const std::string exponents : {"<0.3, 1>", "<1, 0.3>", "<3, 1>", "<0.5, 3>", "<3, 3>"}) {
        const Object shape = Parse_Test_Object("superellipsoid { " + exponents + " }");
        for (const Vector& axis : {Vector{1, 0, 0}, Vector{0, -1, 0}, Vector{0, 0, 1}, Vector{0, 0, -1}}) {
            const Istack_Entry hit = Nearest_Hit(*shape, {5 * axis, -axis}).value();
            // Every one of these shapes reaches exactly 1 along each axis, so a ray that starts at
            // 5 travels 4.
            EXPECT_NEAR(hit.depth, 4, 1e-9) << exponents;
            EXPECT_NEAR(Dot(Hit_Normal(hit), axis), 1, 1e-9) << exponents;
        }
    }
}

TEST(AlgebraicShapes, TheSameSolidLooksTheSame) {
    Expect_Same_Look({"sphere { 0, 1 }", "quadric { 1, 0, 0, -1 }", poly(2, rounded_cube(2)),
                      "superellipsoid { <1, 1> }"});
    // The tiny torus is scaled back up by 1e4, so thresholds that ignore the size of the shape
    // would show as a difference.
    Expect_Same_Look({"torus { 1, 0.5 }", "torus { 1, 0.5 sturm }", "torus { 1e-4, 5e-5 scale 1e4 }",
                      poly(4, RING), poly(4, RING, "sturm")});
    Expect_Same_Look({"superellipsoid { <1/3, 1/3> }", poly(6, rounded_cube(6))});
    // Along every ray that meets it, a power of the equation has multiple roots, and its gradient vanishes.
    const Terms ball_cubed = times(times(BALL, BALL), BALL);
    // The orders follow from the powers: the square of the sphere's equation has order 4, its cube
    // 6 and its fifth power 10. The two scales cancel and a sphere looks the same after any
    // rotation, so the transformed cube must match as well.
    Expect_Same_Look({"sphere { 0, 1 }", poly(4, times(BALL, BALL)), poly(6, ball_cubed),
                      poly(6, ball_cubed, "sturm rotate <10, 30, 0> scale 0.25 scale 4"),
                      poly(10, times(ball_cubed, times(BALL, BALL)))});
    // Seen straight along an axis, rounding alone decides whether each double root is real.
    const std::string along_z = "camera { orthographic location -5 * z right 2.6 * x up 2.6 * y look_at 0 } ";
    Expect_Same_Look({along_z + "sphere { 0, 1 }", along_z + poly(4, times(BALL, BALL))});
}

TEST(AlgebraicShapes, Errors) {
    // The accepted orders run from 2 to 15, so 1 and 16 lie just outside. The last case gives 11
    // numbers where order 2 takes 10, so the parser looks for the closing bracket at the eleventh.
    Expect_Errors({
        {"superellipsoid { <0, 1> }", "Superellipsoid exponents must not be zero."},
        {"superellipsoid { <1, 0> }", "Superellipsoid exponents must not be zero."},
        {"poly { 1, <1, 1, 1, 1> }", "Order of poly is out of range."},
        {"poly { 16, <1> }", "Order of poly is out of range."},
        {"cubic { 1 }", "< expected"},
        {"poly { 2, <1, 0, 0, 0, 1, 0, 0, 1, 0, -1, 0> }", "> expected"},
    });
}

}  // namespace
