// Shadows on a wall, cast by things that stand behind the camera.
#include "support/front_view.h"

namespace {

const std::string WALL = "plane { -z, 0 } ";
const std::string LAMP = "light_source { -40 * z, rgb 1 ";

// Half-way to the lamp, so its edge at x = 0.3 throws a shadow that ends at x = 0.6.
const std::string SCREEN = "box { <-9, -9, -20.001>, <0.3, 9, -20> ";

TEST(Shadows, EdgesAndFilters) {
    const std::string lamp = LAMP + "}";
    const std::string slab = "box { <-9, -9, -21>, <9, 9, -20> ";
    Expect_Pixels(
        {
            {lamp + SCREEN + "}", Grey(0), 0.5},
            {lamp + SCREEN + "}", Grey(1), 0.625},
            {lamp + SCREEN + "no_shadow }", Grey(1)},
            {lamp + "merge {" + SCREEN + "no_shadow } sphere { 99, 1 } }", Grey(1)},
            {LAMP + "shadowless }" + SCREEN + "}", Grey(1)},
            {lamp + "sphere { -50 * z, 1 } plane { z, -40 }", Grey(1), 0.25},
            // The light passes two surfaces.
            {lamp + slab + "pigment { rgbf <1, 0.5, 0, 0.8> } }", {0.64, 0.16, 0}},
            {lamp + slab + "pigment { rgbt <1, 0.5, 0, 0.8> } }", Grey(0.64)},
            {lamp + slab + "pigment { rgbt 1 } interior { fade_distance 1 fade_power 2 } }", Grey(0.5)},
            {lamp + slab + "pigment { rgbt 0.3 } interior { caustics 1 } }", Grey(0.36)},
            // The old place for it takes the value unscaled.
            {lamp + slab + "pigment { rgbt 0.3 } finish { caustics 45 } }", Grey(0.36)},
            {lamp + slab + "pigment { rgbt 1 } } sphere { -30 * z, 1 }", Grey(0)},
        },
        WALL);
}

TEST(Shadows, AnAreaLightShowsTheShareOfItThatIsVisible) {
    // From x on the wall, the part of the light beyond 0.6 - x is visible.
    // However many lights the grid has along one axis, so long as their number in all is bounded.
    for (const char* items : {"65, 2", "65, 2 jitter", "65, 2 adaptive 2", "5000, 2"}) {
        const Picture picture =
            Render_Picture(FRONT_VIEW + WALL + SCREEN + "}" + LAMP + "area_light 2 * x, y, " + items + "}");
        for (double x = -1; x < 2; x += 0.25) {
            EXPECT_THAT(Seen_At(picture, x), Is_Grey(std::clamp((x + 0.4) / 2, 0.0, 1.0), 0.03))
                << items << " at " << x;
        }
    }
}

TEST(Shadows, AtQualityFourAnAreaLightCastsAPointLightsShadow) {
    const std::string setting = FRONT_VIEW + WALL + SCREEN + "}" + LAMP;
    EXPECT_EQ(Different_Pixels(Render_Picture(setting + "area_light 2 * x, y, 5, 5 }", "+Q4 +MB1"),
                               Render_Picture(setting + "}")),
              0);
}

}  // namespace
