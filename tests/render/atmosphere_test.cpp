// Sky spheres, fogs and rainbows against their closed forms.
#include <cmath>
#include <numbers>

#include "support/program.h"

namespace {

// A white wall that glows by itself, 10 units along the camera's axis.
const std::string WALL = "plane { -z, -10 pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n";

// Behind the camera, for scenes that show only the sky.
const std::string UNSEEN = "sphere { -9 * z, 1 pigment { rgb 1 } }\n";

struct Colour_Case {
    std::string scene_text;
    Pixel expected;
};

// The common text comes first, so a case can use what it declares, as the rainbow cases use Bow.
void expect_centres(const std::string& common, const std::vector<Colour_Case>& cases) {
    for (const auto& [text, expected] : cases) {
        EXPECT_THAT(Render_Picture(common + text, "+W2 +H2").centre(), Is_Colour(expected)) << text;
    }
}

Pixel grey(double level) { return {level, level, level}; }

// A later pigment lies over an earlier one. Transmit mixes in what is behind: half of red over the
// background gives 0.5 + 0.5 * 0.2 = 0.6 in red. Filter multiplies instead, so blue ends at 0 * 1
// = 0. The last two cases look along z: the turn puts that at x = sin 30° = 0.5 on the ramp, while
// the move gives x = 0.5, which the earlier scale halves to 0.25.
TEST(Sky_Sphere, LayersLieOverTheBackgroundAndMoveTogether) {
    const std::string ramp = "pigment { gradient x color_map { [0 rgb 0] [1 rgb 1] } }";
    expect_centres(
        UNSEEN + "background { rgb <0.2, 0.4, 1> }",
        {
            {"", {0.2, 0.4, 1}},
            {"sky_sphere { pigment { rgb <1, 0.5, 0> } }", {1, 0.5, 0}},
            {"sky_sphere { pigment { rgbt <1, 0, 0, 0.5> } }", {0.6, 0.2, 0.5}},
            {"sky_sphere { pigment { rgbf <1, 0.5, 0, 1> } }", {0.2, 0.2, 0}},
            {"sky_sphere { pigment { rgb x } pigment { rgbt <0, 1, 0, 0.25> } }", {0.25, 0.75, 0}},
            {"sky_sphere { " + ramp + " rotate -30 * y }", grey(0.5)},
            {"#declare S = sky_sphere { " + ramp + " scale 2 } sky_sphere { S translate -0.5 * x }",
             grey(0.25)},
        });
}

// The wall keeps exp(-10 / distance) of its light and the fog's colour fills the rest, so green in
// the first case is k + (1 - k) / 2. Two fogs of distance 20 multiply to exp(-0.5)² = k. Transmit
// sets a floor on what passes, here 0.5 where the exponential alone leaves almost nothing, and a
// distance of 0 turns the fog off.
TEST(Fog, DimsByTheExponentialOfTheDistance) {
    const double k = std::exp(-1.0);
    expect_centres(WALL, {
                             {"fog { distance 10 rgb <0, 0.5, 1> }", {k, 0.5 + k / 2, 1}},
                             {"fog { distance 20 } fog { distance 20 }", grey(k)},
                             {"#declare F = fog { distance 1 rgb z } fog { F distance 10 }", {k, k, 1}},
                             {"fog { distance 0.1 rgbt <0, 0, 0, 0.5> }", grey(0.5)},
                             {"fog { distance 10 rgbf <0.5, 0, 0, 1> }", {0.5, 0, 0}},
                             {"fog { distance 0 rgb x }", grey(1)},
                         });
}

TEST(Fog, GroundFogThinsWithHeight) {
    const auto fog = [](const std::string& items) { return "fog { fog_type 2 distance 10 " + items + " }"; };
    // Above fog_offset the density is 1 / (1 + (h / fog_alt)²), whose integral is an arctangent.
    // Rising from 0 to 10 with fog_alt 10 gives 10 * atan(1), hence π/4 after dividing by the
    // distance; the length of up does not count. With the offset at 5, half the path is at full
    // density and adds 0.5, and the other half adds π/8.
    const double eighth_turn = std::numbers::pi / 4;
    expect_centres(WALL,
                   {
                       {fog("fog_offset 1 fog_alt 1"), grey(std::exp(-1.0))},
                       {fog("fog_offset -2 fog_alt 2"), grey(std::exp(-0.5))},
                       {fog("up 3 * z fog_alt 10"), grey(std::exp(-eighth_turn))},
                       {fog("rotate 90 * x fog_offset 5 fog_alt 5"), grey(std::exp(-0.5 - eighth_turn / 2))},
                       {fog("up -z fog_offset -5 fog_alt 5"), grey(std::exp(-0.5 - eighth_turn / 2))},
                       // Without fog_alt the fog has a sharp top.
                       {fog("up z fog_offset 3"), grey(std::exp(-0.3))},
                       {fog("fog_offset -1"), grey(1)},
                       // Heights beyond the range of a double: far above the fog, and deep inside it.
                       {fog("fog_alt 1e-9 fog_offset -1e300"), grey(1)},
                       {fog("fog_alt 1e-9 fog_offset 1e300"), grey(std::exp(-1.0))},
                   });
}

TEST(Fog, TurbulenceOnlyThinsIt) {
    const auto seen = [](const std::string& items) {
        return Render_Picture(WALL + "fog { distance 10 " + items + " }");
    };
    const Picture even = seen("");
    const Picture patchy = seen("turbulence 1 turb_depth 1 octaves 2");
    EXPECT_GT(Different_Pixels(even, patchy, 0.02), 500);
    // The fog is black before a glowing white wall, so thinner fog can only brighten a pixel. The
    // picture is grey, so one channel is enough.
    for (std::size_t i = 0; i < even.pixels.size(); ++i) ASSERT_GE(patchy.pixels[i][0], even.pixels[i][0]);
    EXPECT_EQ(Different_Pixels(even, seen("turbulence 1 turb_depth 0")), 0);
}

// The camera looks through 10 units of fog, which leaves k of the wall and adds (1 - k) / 2 of
// grey. The lamp stands 5 units from the wall, so attenuation multiplies only the wall's share by
// exp(-0.5). Were the fog's colour added to the lamplight too, the second value would be higher.
TEST(Fog, DimsALightThatAsksForItButAddsNoGlowToIt) {
    const auto lamp = [](const std::string& items) { return "light_source { 5 * z, rgb 1 " + items + " }"; };
    const double k = std::exp(-1.0);
    expect_centres(
        "plane { -z, -10 pigment { rgb 1 } finish { ambient 0 diffuse 1 } } fog { distance 10 rgb 0.5 }",
        {
            {lamp(""), grey(k + (1 - k) / 2)},
            {lamp("media_attenuation on"), grey(k * std::exp(-0.5) + (1 - k) / 2)},
        });
}

// The camera's axis lies 40 degrees straight above the rainbow's direction, a quarter across its band.
const std::string BOW = R"(#declare Bow = rainbow {
    direction vrotate(z, 40 * x) angle 42 width 8 distance 1
    color_map { [0 rgb <0, 0, 1>] [1 rgb <1, 0, 0>] }
})";

// Bow spans 38 to 46 degrees, so 40 lies at (40 - 38) / 8 = 0.25 of the map; a width of 16 gives 6
// / 16 = 0.375, and an angle of 45 starts the band at 41, past the axis. A ray that hits nothing
// counts as 1e7 long, so a distance of 1e7 / log(2) leaves half the sky. Overlapping bows average:
// 0.25 and 0.75 make 0.5. Arc angles count half to each side: 190 reaches 95 degrees, 170 only 85,
// and the fade from 60 to 120 is halfway at 90.
TEST(Rainbow, SpreadsItsColoursAcrossTheBandAndFadesAlongTheArc) {
    const Pixel sky = {0, 1, 0};
    expect_centres(UNSEEN + BOW + "background { rgb y }",
                   {
                       {"rainbow { Bow }", {0.25, 0, 0.75}},
                       {"rainbow { Bow width 16 }", {0.375, 0, 0.625}},
                       {"rainbow { Bow angle 45 }", sky},
                       {"rainbow { Bow distance 1e7 / log(2) }", {0.125, 0.5, 0.375}},
                       {"rainbow { Bow color_map { [0 rgbt <1, 0, 0, 0.75>] [1 rgbt <1, 0, 0, 0.75>] } }",
                        {0.25, 0.75, 0}},
                       {"rainbow { Bow } rainbow { Bow angle 38 }", {0.5, 0, 0.5}},
                       // With its top to the side, the axis lies 90 degrees along the arc.
                       {"rainbow { Bow up x arc_angle 190 }", {0.25, 0, 0.75}},
                       {"rainbow { Bow up x arc_angle 170 }", sky},
                       {"rainbow { Bow up x arc_angle 240 falloff_angle 120 }", {0.125, 0.5, 0.375}},
                   });
}

// The camera looks exactly along the rainbow's direction, where the dot product of two equal unit
// vectors can round to just over 1 and its arccosine would be NaN.
TEST(Rainbow, HasNoHoleWhereRoundingTakesACosineBeyondOne) {
    for (const std::string direction : {"<1, 1, 1>", "<1, 2, 5>", "<3, -1, 7>", "<2, 3, 0.1>", "<5, 0, 1>"}) {
        const std::string scene_text = "camera { look_at " + direction + " } rainbow { direction " +
                                       direction + " width 20 distance 1 color_map { [0 rgb 1] [1 rgb 1] } }";
        EXPECT_THAT(Render_Picture(scene_text + UNSEEN, "+W2 +H2").centre(), Is_Grey(1)) << direction;
    }
}

// The map runs linearly from blue to red, so a shift of 0.1 across the band changes a channel by
// 0.1 at most. The one-degree view stays well inside the band, at about 0.19 to 0.31 of it, so no
// shift crosses an edge, where the colour would jump.
TEST(Rainbow, JitterMovesColoursNoFartherThanItsAmount) {
    const Picture plain = Render_Picture(UNSEEN + BOW + "camera { angle 1 } rainbow { Bow }");
    const Picture jittered = Render_Picture(UNSEEN + BOW + "camera { angle 1 } rainbow { Bow jitter 0.1 }");
    EXPECT_GT(Different_Pixels(plain, jittered, 0.05), 400);
    EXPECT_EQ(Different_Pixels(plain, jittered, 0.1 + ONE_LEVEL), 0);
}

}  // namespace
