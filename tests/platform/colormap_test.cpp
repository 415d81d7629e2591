// Colour allocation for the preview, at the limits of what a colormap can hold.
#include "platform/x11/colormap.h"

#include "core/scoped_value.h"
#include "platform/x_server.h"

namespace {

// One cell must do for every colour; the thresholds and ramps divide by the number of cells less one.
TEST(Colormap, ASingleCellServesEveryColour) {
    const X_Server server(8);
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const int screen = DefaultScreen(display);
    for (const int visual_class : {PseudoColor, GrayScale, StaticColor, StaticGray, DirectColor}) {
        for (const char palette : {'3', GREY_PALETTE}) {
            const Scoped_Value palette_in_use(options.palette, palette);
            const Chosen_Visual visual = {.visual = DefaultVisual(display, screen),
                                          .depth = DefaultDepth(display, screen),
                                          .visual_class = visual_class,
                                          .colormap_size = 1,
                                          .fields = {{{16, 1}, {8, 1}, {0, 1}}}};
            Preview_Colours colours = XDisplay_Setup_Colormap(display, visual);
            for (const Intensities& wanted :
                 {Intensities{0, 0, 0}, {MAX_INTENSITY, 0, 0}, {9000, 40000, 65535}}) {
                const Shown_Colour shown = XDisplay_Lookup_Color(colours, wanted);
                EXPECT_EQ(shown.pixel, 0) << visual_class << palette;
                if (visual_class == DirectColor) {
                    EXPECT_EQ(shown.intensities, Intensities{}) << palette;
                }
            }
        }
    }
    XCloseDisplay(display);
}

}  // namespace
