// Mirrors and glass against the laws of reflection and refraction.
#include "support/front_view.h"

namespace {

// Its grey level is (x + 2) / 4, so a pixel tells where its ray arrived.
const std::string RULER = R"(
    #declare Ruler = texture { pigment { gradient x color_map { [0 rgb 0] [1 rgb 1] } scale 4 translate -2 * x } finish { Glow } }
    plane { -z, -5 texture { Ruler } }
)";

// How far a plate, 1 thick and turned by 45 degrees, moves a ray sideways.
double plate_shift(double relative_ior) {
    // The path within the plate is 1 / cos(angle_within) long and strays from the old direction by
    // the difference of the angles. For 1.5 that is about 0.33. The ratio must be at least sin 45,
    // about 0.707, or the arcsine has no value.
    const double angle_in = std::atan(1.0);
    const double angle_within = std::asin(std::sin(angle_in) / relative_ior);
    return std::sin(angle_in - angle_within) / std::cos(angle_within);
}

TEST(Refraction, FollowsSnellsLawAlsoWithinAnotherMedium) {
    const std::string plate = "box { <-2, -2, -0.5>, <2, 2, 0.5> rotate 45 * y pigment { rgbt 1 } ";
    const std::string water = "box { <-9, -9, -4>, <9, 9, 4> pigment { rgbt 1 } interior { ior 1.2 } }";
    // A shift moves the grey by a quarter of its length. An ior in the finish works like one in
    // the interior, and a later ior overrides the declared one. In water only the ratio counts:
    // 1.8 / 1.2 = 1.5.
    Expect_Pixels(
        {
            {plate + "}", Grey(0.5)},
            {plate + "interior { ior 1.5 } }", Grey(0.5 + plate_shift(1.5) / 4)},
            {plate + "finish { ior 2 } }", Grey(0.5 + plate_shift(2) / 4)},
            {"#declare Glass = interior { ior 1.5 }" + plate + "interior { Glass } }",
             Grey(0.5 + plate_shift(1.5) / 4)},
            {"#declare Glass = interior { ior 1.5 }" + plate + "interior { Glass ior 2 } }",
             Grey(0.5 + plate_shift(2) / 4)},
            {plate + "interior { ior 1.8 } }" + water, Grey(0.5 + plate_shift(1.5) / 4)},
        },
        RULER);
}

TEST(Refraction, APrismReflectsTotallyOnlyBeyondTheCriticalAngle) {
    const std::string prism = R"(
        plane { x, -9 pigment { red 1 } finish { Glow } }
        plane { -z, -9 pigment { green 1 } finish { Glow } }
        intersection { box { -1, 1 } plane { <1, 0, 1>, 0 } pigment { rgbt 1 } interior { ior )";
    // At 45 degrees the limit is the square root of 2, about 1.414. Just above it the ray turns to
    // the red plane, just below it passes on to the green one.
    Expect_Pixels({{prism + "1.42 } }", {1, 0, 0}}, {prism + "1.41 } }", {0, 1, 0}}});
}

TEST(Refraction, FiltersTintAndDepthFades) {
    const std::string slab = "background { rgb 1 } box { -1, 1 ";
    // The filter acts at both surfaces, so green is 0.5 * 0.5. The slab is 2 deep, and fading
    // gives 1 / (1 + (2 / 1)²) = 0.2.
    Expect_Pixels({{slab + "pigment { rgbf <1, 0.5, 0, 1> } }", {1, 0.25, 0}},
                   {slab + "pigment { rgbt 1 } interior { fade_distance 1 fade_power 2 } }", Grey(0.2)},
                   // Each of the two surfaces passes half of what comes through it.
                   {slab + "pigment { rgbt 1 } finish { refraction 0.5 } }", Grey(0.25)}});
}

TEST(Reflection, APeriscopeMovesTheRayAndTintsIt) {
    const std::string periscope = R"(
        disc { 0, <1, 0, -1>, 0.5 finish { reflection rgb <1, 0.5, 0> } }
        disc { x, <1, 0, -1>, 0.5 finish { reflection 1 reflection_exponent )";
    // Two mirrors shift the ray by 1, where the ruler reads 0.75, and the first one tints it. An
    // exponent of 0.5 squares the light before the tint: 0.75² = 0.5625, with half of that in
    // green.
    Expect_Pixels({{periscope + "1 } }", {0.75, 0.375, 0}}, {periscope + "0.5 } }", {0.5625, 0.28125, 0}}},
                  RULER);
}

const std::string HALL_OF_MIRRORS = "box { -20, 20 hollow finish { ambient 0.1 reflection ";

TEST(Reflection, EndsAtTheTraceLevelOrTheBailout) {
    // Each level adds 0.1, so five levels give 0.5 and eight give 0.8. With half reflection the
    // weights are 1, 0.5 and 0.25; the third is below the bailout, which leaves 0.1 + 0.05.
    Expect_Pixels({{HALL_OF_MIRRORS + "1 } }", Grey(0.5)},
                   {HALL_OF_MIRRORS + "1 } } global_settings { max_trace_level 8 }", Grey(0.8)},
                   {HALL_OF_MIRRORS + "0.5 } } global_settings { adc_bailout 0.3 }", Grey(0.15)}});
    const std::string report = Render(FRONT_VIEW + HALL_OF_MIRRORS + "1 } }", "+W2 +H2").messages;
    // Four camera rays with five reflections each make 24. The fifth reflection is counted but
    // lies beyond the last level and adds no light.
    EXPECT_THAT(report, testing::ContainsRegex("Rays: +24 +Saved: +0 +Max Level: 5/5"));
    EXPECT_THAT(report, testing::ContainsRegex("Reflected Rays: +20"));
}

TEST(Reflection, EndlessBouncesAndNestingAreErrors) {
    // Makes 101 shells around the origin, with radii from 21 to 121.
    const std::string shells =
        "#declare R = 1; #while (R < 102) sphere { 0, 20 + R pigment { rgbt 1 } } #declare R = R + 1; #end ";
    // The shells alone fail because too many contain the starting point. From -200 the ray starts
    // outside and enters them one by one, and the raised trace level keeps it from ending before
    // the nesting limit.
    Expect_Errors({{FRONT_VIEW + HALL_OF_MIRRORS + "1 } } global_settings { max_trace_level 1e9 }",
                    "Lower max_trace_level."},
                   {shells, "Too many nested objects"},
                   {shells + "camera { location -200 * z angle 1 } global_settings { max_trace_level 200 }",
                    "Too many nested refracting objects."}});
}

}  // namespace
