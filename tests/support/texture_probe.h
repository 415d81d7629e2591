// Reads the colour of textures at chosen points, all from one picture.
#pragma once

#include "support/program.h"

// The colour that a texture, given by the text between its braces, must have at a point.
struct Texture_Probe {
    std::string texture;
    std::string point;
    Pixel expected;
};

constexpr Pixel RED = {1, 0, 0};
constexpr Pixel GREEN = {0, 1, 0};
constexpr Pixel BLUE = {0, 0, 1};

constexpr Pixel Grey(double level) { return {level, level, level}; }

// Each texture glows on a tile of its own before a black sky, so magnified that the tile is one point of it.
inline void Expect_Probes(const std::vector<Texture_Probe>& probes, const std::string& preamble = "",
                          const std::string& switches = "", const Workspace& workspace = Workspace()) {
    const std::string count = std::to_string(probes.size());
    std::string scene = "camera { orthographic location <" + count + " / 2, 0, -1> right " + count +
                        " * x up y }\n" + "default { finish { ambient 1 diffuse 0 } }\n" + preamble + "\n";
    for (std::size_t i = 0; i < probes.size(); ++i) {
        scene += "polygon { 5, <0, -9>, <1, -9>, <1, 9>, <0, 9>, <0, -9>\n  texture { " + probes[i].texture +
                 " translate -(" + probes[i].point + ") scale 1e7 } translate " + std::to_string(i) +
                 " * x }\n";
    }
    const Picture picture =
        workspace.picture(scene, "+W" + std::to_string(4 * probes.size()) + " +H2 " + switches);
    ASSERT_FALSE(picture.pixels.empty());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_THAT(picture.at(static_cast<int>(4 * i + 2), 0), Is_Colour(probes[i].expected))
            << probes[i].texture << " at " << probes[i].point;
    }
}
