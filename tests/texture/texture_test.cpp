// Textures evaluated in this process, where the allocator's figures can be watched.
#include "texture/texture.h"

#include <random>

#include "core/memory.h"
#include "support/program.h"
#include "support/shape_properties.h"

namespace {

// What a renderer asks of a plain texture: the colour and the normal of every layer.
Colour look_at_layers(const Texture& plain, const Vector& point) {
    // Normals go into the sum as well as colours, with their x part put in filter. The result is
    // no real colour, but a bad value from either kind of evaluation shows up in it. A layer may
    // have no normal, so the pointer is tested first.
    Colour colour;
    for (std::size_t i = 0; i < plain.layer_count(); ++i) {
        const Texture_Layer& layer = plain.layer(i);
        colour += Get_Pigment_Colour(layer.pigment, point).colour;
        if (layer.normal)
            colour.filter += static_cast<float>(Normal_Perturb({0, 1, 0}, *layer.normal, point).x);
    }
    return colour;
}

TEST(Texture, Evaluating_Allocates_Nothing) {
    const Workspace workspace;
    // The length 34 is given because the data holds zero bytes. It is the 18 bytes of the first
    // piece plus the 16 of the second, and has to change with them.
    workspace.write("four.tga", std::string("\0\1\1\0\0\4\0\x18\0\0\0\0\2\0\2\0\x08\x20"
                                            "\0\0\xFF\0\xFF\0\xFF\0\0\0\xFF\xFF\0\1\2\3",
                                            34));
    // The scene is parsed inside this process, so the image is named by the path that the
    // workspace gives and does not depend on the current directory.
    const std::string image = "tga \"" + workspace.path("four.tga").string() + "\"";
    // The modifiers of an object, each list in texture statements of its own.
    const std::string textures[] = {
        "texture { pigment { crackle pigment_map { [0 granite] [1 image_map { " + image +
            " interpolate 4 }] } }"
            "          normal { wrinkles normal_map { [0 ripples 1] [0.5 waves 1] [1 bump_map { " +
            image +
            " }] } } }"
            "texture { pigment { rgbt 0.5 } normal { agate slope_map { [0 <0, 1>] [1 <1, 0>] } } }",
        "texture { pigment { spiral2 3 turbulence 0.4 warp { black_hole 0, 2 repeat 3 turbulence 0.5 }"
        "                    warp { repeat x flip y } warp { turbulence 0.3 } scale 2 }"
        "          normal { average normal_map { [quilted] [2 dents] [hexagon normal { bumps }] } } }",
        "texture { average texture_map { [tiles { texture { pigment { wood } } tile2 texture { } }]"
        "          [material_map { " +
            image + " texture { } texture { pigment { mandel 9 } } }] } }",
        "texture { leopard texture_map { [0 pigment { marble turbulence 1 }] [1 pigment { brick }] } rotate "
        "30 }",
    };

    // The tables must exist before a pattern is evaluated, and they stay until the last texture is
    // done.
    Initialize_Noise();
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> coordinate(-5, 5);
    for (const std::string& text : textures) {
        const Object object = Parse_Test_Object("sphere { 0, 1 " + text + " }");
        // Counted after parsing, which may allocate, and before the first evaluation, so that only
        // what the loop leaves allocated can change the figure.
        const std::size_t blocks = Get_Mem_Stats().blocks;
        Colour sum;
        for (int i = 0; i < 2000; ++i) {
            const Vector point = {coordinate(generator), coordinate(generator), coordinate(generator)};
            // The map walks down to plain textures and calls look_at_layers for them, so nested
            // maps, layers and normals are evaluated at 2000 points for each text.
            sum += do_texture_map(*object->texture, point, look_at_layers);
        }
        EXPECT_EQ(Get_Mem_Stats().blocks, blocks) << text;
        // One NaN or infinity at a single point stays in the sum to the end, so one check after
        // the loop covers the four channels at all points.
        EXPECT_TRUE(std::isfinite(sum.red + sum.green + sum.blue + sum.filter)) << text;
    }
    Free_Noise_Tables();
}

}  // namespace
