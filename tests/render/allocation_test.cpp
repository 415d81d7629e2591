// Rays, hits and shading keep to memory set aside per frame: more pixels ask the heap for nothing more.
#include "support/program.h"

namespace {

// Composites, nested glass, a mirror, layered textures and every kind of light with its shadows.
const std::string BUSY_SCENE = R"(
    camera { location <1, 2.5, -6> look_at <0, 0.4, 0> }
    light_source { <-4, 8, -5>, rgb 0.6 area_light 2 * x, 2 * z, 4, 4 adaptive 1 jitter }
    light_source { <3, 6, -4>, rgb 0.5 spotlight point_at 0 radius 20 falloff 30 }
    light_source { <0, 9, 0>, rgb 0.3 cylinder point_at 0 radius 3 falloff 5 fade_distance 4 fade_power 1 }
    light_source { <-2, 1, -2>, rgb 0.3 looks_like { sphere { 0, 0.1 finish { ambient 1 } } } }
    plane { y, -1 pigment { checker rgb 1, rgb <0.2, 0.3, 0.5> } finish { reflection 0.2 } }
    difference {
        box { -1, 1 pigment { granite } }
        sphere { 0, 1.3 }
        texture { pigment { rgbf <1, 0.8, 0.6, 0.6> } finish { phong 1 } }
        texture { pigment { bozo color_map { [0 rgbt 1] [1 rgbt <0, 0, 1, 0.5>] } } }
        translate -1.5 * x
    }
    merge {
        sphere { 0, 1 } sphere { 0.6 * y, 0.7 }
        pigment { rgbt <0.9, 1, 0.9, 0.8> } interior { ior 1.5 fade_distance 2 fade_power 2 }
        translate 1.5 * x
    }
    sphere { 1.5 * x, 0.4 pigment { rgbf 0.9 } interior { ior 1.3 } }
    intersection {
        sphere { 0, 1 } box { -0.8, 0.8 } disc { 0, y, 2, 0.3 inverse }
        pigment { rgb <1, 0.3, 0.2> } finish { specular 0.6 reflection 0.5 metallic }
        translate <0, 0, 2>
    }
    union { box { -0.3, 0.3 rotate 45 * y } sphere { y, 0.3 } pigment { rgb 1 } translate <2, -0.7, -2> }
)";

// How many blocks the program takes from the heap while it renders the scene at this size.
long heap_blocks(const Workspace& workspace, const std::string& switches) {
    const Outcome outcome =
        workspace.shell(Preloading(KORVANE_ALLOCATION_COUNTER) +
                        "ALLOCATION_COUNT_FILE=blocks korvane +Iscene.kvn +FP -GA " + switches);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.messages;
    return std::stol(workspace.read("blocks"));
}

TEST(Tracing, MorePixelsTakeNoMoreFromTheHeap) {
    const Workspace workspace;
    workspace.write("scene.kvn", BUSY_SCENE);
    // Pooled intersection stacks grow to the most hits they have held: a few blocks may come later.
    constexpr long SLACK = 16;
    for (const std::string sampling : {"-A", "+A0.05 +R3 +J", "+A0.05 +AM2 +R2"}) {
        const long few = heap_blocks(workspace, sampling + " +W8 +H6");
        EXPECT_LE(heap_blocks(workspace, sampling + " +W96 +H72"), few + SLACK) << sampling;
    }
}

}  // namespace
