// Lights and finishes against the laws that they model.
#include "support/front_view.h"

namespace {

const std::string WALL = "plane { -z, 0 } ";
// So far away that its rays are practically parallel, and straight at the wall, which therefore
// gets the full brightness.
const std::string SUN = "light_source { -1e6 * z, rgb 1 } ";

TEST(Lighting, ALitSphereFollowsLambertsLaw) {
    const Picture picture =
        Render_Picture(FRONT_VIEW + "sphere { 0, 2 } light_source { 1e6 * <0.6, 0, -0.8>, rgb 1 }");
    for (double x = -1.25; x <= 1.25; x += 0.25) {
        for (double y = -1.25; y <= 1.25; y += 0.25) {
            // The normal at (x, y) is (x, y, -sqrt(4 - x^2 - y^2)) / 2, and its product with the
            // light's unit direction <0.6, 0, -0.8> is this cosine. The points stay inside the
            // outline, since 2 * 1.25^2 = 3.125 is less than 4. At x = -1.25 and y = 1.25 the
            // cosine is just below 0, so the clamp matters there.
            const double cosine = (0.6 * x + 0.8 * std::sqrt(4 - x * x - y * y)) / 2;
            EXPECT_THAT(Seen_At(picture, x, y), Is_Grey(std::max(cosine, 0.0))) << x << ", " << y;
        }
    }
}

TEST(Lighting, KindsOfLight) {
    // The brace stays open; each case adds its own items and closes it.
    const std::string lamp = "light_source { -z, rgb 1 ";
    const std::string spot = lamp + "spotlight point_at 0 radius 30 falloff 50 tightness ";
    const std::string beam = lamp + "cylinder point_at 0 radius 1 falloff 1 tightness 0 }";
    const double at_half = 1 / std::sqrt(1.25);  // the cosine half a unit off the axis
    // The number after a colour is the x at which the picture is read. The lamp is one unit from
    // the wall, so x = 1 is seen at 45 degrees. Fading gives 2 / (1 + (1 / 0.5)^2) = 2 / 5. The
    // spot at x = 0.5 is 26.6 degrees off its axis, inside the radius of 30, and at x = 1.25 it is
    // 51.3 degrees off, outside the falloff of 50.
    Expect_Pixels(
        {
            {lamp + "}", Grey(std::sqrt(0.5)), 1},
            {lamp + "track }", Grey(std::sqrt(0.5)), 1},
            {"light_source { z, rgb 1 }", Grey(0)},
            {"light_source { -z, red 0.3 } light_source { -z, rgb 0.4 }", {0.7, 0.4, 0.4}},
            {"light_source { 0, rgb 1 translate x rotate 90 * y }", Grey(1)},
            {lamp + "fade_distance 0.5 fade_power 2 }", Grey(2.0 / 5)},
            {spot + "0 }", Grey(at_half), 0.5},
            {spot + "4 }", Grey(std::pow(at_half, 5)), 0.5},
            {spot + "0 }", Grey(0), 1.25},
            {beam, Grey(0.5 * at_half), 0.5},
            {beam, Grey(0), 1.25},
            {lamp + "looks_like { sphere { 0, 0.3 pigment { blue 1 } finish { Glow } } } }", {0, 0, 1}},
            {lamp + "looks_like { sphere { 0, 0.3 } } }", Grey(at_half), 0.5},
        },
        WALL);
}

TEST(Lighting, Finishes) {
    // At x = 0.5 the normal of the unit sphere is 30 degrees from the light and the eye.
    const double cos30 = std::sqrt(0.75);
    const std::string ball = "sphere { 0, 1 pigment { rgb <1, 0.5, 0> } finish { diffuse 0 ";
    // Light and eye share a direction here. At x = 0.5 the mirrored ray is 60 degrees from the
    // light, so phong_size 2 gives 0.5^2 = 0.25. The highlight of specular goes by the 30 degrees
    // to the normal, with the exponent 1 / 0.25 = 4. Brilliance 2 squares the cosine: 0.8 * 0.75 =
    // 0.6.
    Expect_Pixels(
        {
            {ball + "ambient 0.5 } } global_settings { ambient_light rgb <0.5, 1, 1> }", {0.25, 0.25, 0}},
            {ball + "diffuse 0.8 brilliance 2 } }", {0.6, 0.3, 0}, 0.5},
            {ball + "phong 0.8 phong_size 2 } }", Grey(0.8 * 0.25), 0.5},
            {ball + "specular 0.8 roughness 0.25 } }", Grey(0.8 * std::pow(cos30, 4)), 0.5},
            {ball + "phong 0.8 metallic } }", {0.8, 0.4, 0}},
            // A film of a quarter wavelength reflects the most, one of a half the least.
            {ball + "diffuse 1e-6 irid { 0.5 thickness 0.1 } } } global_settings { irid_wavelength rgb <0.4, "
                    "0.2, 0.8> }",
             {0.375, 0.125, 0.25}},
            {"sphere { 0, 1 texture { pigment { red 1 } } texture { pigment { rgbt <0, 0, 1, 0.25> } } }",
             {0.25, 0, 0.75}},
        },
        SUN);
}

TEST(Lighting, TurbulenceVariesTheFilmByTheFirstComponentOfItsVector) {
    const auto film = [](const std::string& turbulence) {
        return Render_Picture(FRONT_VIEW + SUN + "sphere { 0, 2 finish { irid { 0.5 thickness 0.1 " +
                              turbulence + " } } }");
    };
    const Picture even = film("");
    const Picture stirred = film("turbulence 0.5");
    // Shows that turbulence does something at all; otherwise the next line would pass with it
    // ignored.
    EXPECT_GT(Different_Pixels(stirred, even, ONE_LEVEL), 100);
    // A single number becomes a vector of three equal parts, so the 9s replace 0.5 in y and z. No
    // pixel may change.
    EXPECT_EQ(Different_Pixels(film("turbulence <0.5, 9, 9>"), stirred), 0);
}

TEST(Lighting, CrandDarkensSomePixelsMoreThanOthers) {
    const Picture picture = Render_Picture(FRONT_VIEW + SUN + "plane { -z, 0 finish { crand 0.5 } }");
    // The wall would be an even 1 without crand, which takes up to half away at random. The whole
    // picture supplies enough samples for both ends of that range to come within 0.02.
    const auto [darkest, brightest] = std::ranges::minmax(picture.pixels);
    EXPECT_THAT(darkest, Is_Grey(0.5, 0.02));
    EXPECT_THAT(brightest, Is_Grey(1, 0.02));
}

TEST(Lighting, EachQualityLevelAddsItsFeature) {
    const std::string dim = "plane { -z, 0 pigment { rgb 0.8 } finish { diffuse 0.5 } }" + SUN;
    const std::string shaded = dim + "sphere { -20 * z, 1 }";
    const std::string glass = "background { rgb 1 } sphere { 0, 1 pigment { rgbt 1 } }";
    const std::string mirror = "background { rgb 1 } sphere { 0, 1 finish { reflection 1 } }";
    // The cases go in pairs of neighbouring levels that differ in one feature: lighting, where 0.8
    // * 0.5 gives 0.4, then the shadow of the sphere between sun and wall, then transparency, then
    // reflection.
    Expect_Pixels({{dim, Grey(0.8), 0, "+Q1"},
                   {dim, Grey(0.4), 0, "+Q2"},
                   {shaded, Grey(0.4), 0, "+Q3"},
                   {shaded, Grey(0), 0, "+Q4"},
                   {glass, Grey(0), 0, "+Q5"},
                   {glass, Grey(1), 0, "+Q6"},
                   {mirror, Grey(0), 0, "+Q7"},
                   {mirror, Grey(1), 0, "+Q8"}});
}

TEST(Lighting, TooManyLayersAreAnError) {
    // The loop runs from I = 0 to 20 and so adds 21 textures to one sphere.
    Expect_Errors(
        {{"sphere { 5 * z, 3 #declare I = 0; #while (I < 21) texture { pigment { rgbt 1 } } #declare I = I + "
          "1; #end }",
          "Too many texture layers."}});
}

}  // namespace
