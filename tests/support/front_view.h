// A camera under which positions in the scene can be read straight off the picture.
#pragma once

#include <cmath>

#include "support/program.h"

// Looks along z at the square from -2 to 2 in x and y. Surfaces have no ambient light and full diffuse.
inline const std::string FRONT_VIEW = R"(
    camera { orthographic location <0, 0, -10> right 4 * x up 4 * y }
    #default { pigment { rgb 1 } finish { ambient 0 diffuse 1 } }
    #declare Glow = finish { ambient 1 diffuse 0 }
)";

// The pixel whose ray runs through (x, y).
inline const Pixel& Seen_At(const Picture& picture, double x, double y = 0) {
    return picture.at(static_cast<int>(std::lround((x / 4 + 0.5) * picture.width)),
                      picture.height - 1 - static_cast<int>(std::lround((y / 4 + 0.5) * picture.height)));
}

// A scene for FRONT_VIEW, and the colour that it must show at (x, 0).
struct Expected_Pixel {
    std::string scene_text;
    Pixel colour;
    double x = 0;
    std::string switches;
};

constexpr Pixel Grey(double level) { return {level, level, level}; }

inline void Expect_Pixels(const std::vector<Expected_Pixel>& cases, const std::string& setting = "") {
    const Workspace workspace;
    for (const auto& [scene_text, colour, x, switches] : cases) {
        const Picture picture = workspace.picture(FRONT_VIEW + setting + scene_text, switches);
        EXPECT_THAT(Seen_At(picture, x), Is_Colour(colour)) << scene_text << " at " << x << " " << switches;
    }
}
