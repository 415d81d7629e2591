// Layers, defaults, materials, the old syntax, and what is said about faulty textures.
#include "support/texture_probe.h"

namespace {

// Puts each text among the modifiers of a sphere.
std::vector<Scene_Message> on_spheres(std::vector<Scene_Message> cases, const std::string& preamble = "") {
    for (Scene_Message& item : cases) {
        item.scene_text = preamble + "\nsphere { 3 * z, 1 " + item.scene_text + " }";
    }
    return cases;
}

std::string repeated(const std::string& text, int count) {
    return "#declare I = 0; #while (I < " + std::to_string(count) + ") " + text +
           " #declare I = I + 1; #end ";
}

// Renders one scene twice, differing only in what is written inside the sphere, and compares the
// pictures. The preamble comes before both, so declarations made there are open to either side. A
// #version among the modifiers is read only after the sphere has begun, so the light and the plane
// are read before it.
void expect_same_look(const std::string& modifiers, const std::string& others,
                      const std::string& preamble = "") {
    // The plane lies at z = 9, behind the sphere. Its checker shows through transparent textures,
    // so a difference in filtering or refraction changes pixels too.
    const auto look = [&](const std::string& text) {
        return Render_Picture(preamble +
                              "\nlight_source { <3, 3, -3>, rgb 1 } plane { -z, -9 pigment { checker } }" +
                              "sphere { 2.5 * z, 1 " + text + " }");
    };
    // No pixel may differ, so two forms pass only if they lead to the same picture exactly, not
    // merely to a similar one.
    EXPECT_EQ(Different_Pixels(look(modifiers), look(others)), 0) << modifiers;
}

TEST(Texture_Statements, Later_Layers_Lie_On_Top) {
    // Each layer lets half of what lies below through. On Stack, blue on top gives 0.5, green
    // below it 0.5 * 0.5 = 0.25, and red at the bottom the remaining 0.25. A pigment written after
    // Stack replaces that of the top layer alone: red gives 0.5 there and 0.25 from the bottom, so
    // 0.75 in all, with green still at 0.25. Without a texture the default green shows, and an
    // ambient of 0.5 halves it.
    Expect_Probes({{"Stack", "0", {0.25, 0.25, 0.5}},
                   {"Stack pigment { rgbt <1, 0, 0, 0.5> }", "0", {0.75, 0.25, 0}},
                   {"", "0", GREEN},
                   {"finish { ambient 0.5 }", "0", {0, 0.5, 0}}},
                  R"(default { pigment { rgb y } }
                     #declare Stack = texture { pigment { rgb x } } texture { pigment { rgbt <0, 1, 0, 0.5> } }
                                      texture { pigment { rgbt <0, 0, 1, 0.5> } })");
}

TEST(Texture_Statements, A_Short_List_Is_Filled_From_The_Defaults) {
    const std::string one_pigment = "pigment { checker pigment { rgb x } }";
    const std::string one_texture = "checker texture { pigment { rgb x } }";
    // The checker takes its first entry where the whole parts of the coordinates add up to an even
    // number and its second where they add up to an odd one. At 0.5 the sum is 0, which gives the
    // listed red. At <1.5, 0.5, 0.5> it is 1, which asks for an entry that the list lacks, so the
    // default green appears. The hexagon pattern has three entries, of which only the first is
    // given here.
    Expect_Probes({{one_pigment, "0.5", RED},
                   {one_pigment, "<1.5, 0.5, 0.5>", GREEN},
                   {one_texture, "<1.5, 0.5, 0.5>", GREEN},
                   {"pigment { hexagon rgb x }", "<0, 0, 0.1>", RED},
                   {"pigment { hexagon rgb x }", "<0, 0, 1.73>", GREEN}},
                  "default { pigment { rgb y } }");
}

TEST(Texture_Statements, Equivalent_Forms_Look_Alike) {
    // Left without its closing brace, so that one use can add a scale inside the texture while the
    // other closes it at once.
    const std::string glass =
        "texture { pigment { bozo color_map { [0 rgbf 1] [1 rgb x] } } normal { bumps } ";
    // A scale at the end of a material must reach both the pigment and the normal of its texture,
    // and must leave the interior's ior as it was.
    expect_same_look("material { M scale 0.3 }", glass + "scale 0.3 } interior { ior 1.5 }",
                     "#declare M = material { " + glass + "} interior { ior 1.5 } }");
    // The scale comes before the second pigment statement, yet it holds for the checker as well.
    expect_same_look("texture { pigment { rgb 1 } scale 0.2 pigment { checker } }",
                     "pigment { checker scale 0.2 }");
    // Two rules meet here. Turbulence written directly in a pigment acts as a warp that comes
    // before the scale, even if the scale is written first, and a request for 99 octaves gives the
    // same picture as 10.
    expect_same_look("pigment { bozo scale 0.3 turbulence 1 octaves 99 }",
                     "pigment { bozo warp { turbulence 1 octaves 10 } scale 0.3 }");
    // Naming the brick pattern again to give it colours must not reset the brick size and the
    // mortar that came with Wall.
    expect_same_look("pigment { Wall brick rgb 1, rgb x }",
                     "pigment { brick rgb 1, rgb x brick_size 0.4 mortar 0.1 }",
                     "#declare Wall = pigment { brick brick_size 0.4 mortar 0.1 }");
    // In the old syntax the pattern, normal and finish keywords stand side by side in the texture,
    // and the parser has to sort them into the three statements. A map entry there holds two
    // bounds and two colours, so [0 1 red blue] becomes an entry at 0 and one at 1. Marble must
    // match ramp_wave, and the one scale at the end applies to pigment and normal alike.
    expect_same_look(
        R"(#version 2.0; texture { marble turbulence 0.5 color_map { [0 1 color red 1 color blue 1] }
                                                ripples 0.6 frequency 3 ambient 0.3 phong 1 metallic scale 0.5 })",
        R"(texture { pigment { marble ramp_wave turbulence 0.5 color_map { [0 red 1] [1 blue 1] } }
                                  normal { ripples 0.6 frequency 3 } finish { ambient 0.3 phong 1 metallic } scale 0.5 })");
    expect_same_look(
        "#version 2.0; texture { hexagon color red 1, color green 1 bumps 0.5 ambient 0.4 reflection 0.2 "
        "scale 0.3 }",
        "texture { pigment { hexagon color red 1, color green 1 } normal { bumps 0.5 } "
        "          finish { ambient 0.4 reflection 0.2 } scale 0.3 }");
    expect_same_look("#version 2.0; texture { Cloud normal { bumps 0.5 } ambient 0.4 scale 0.3 }",
                     "texture { pigment { Cloud } normal { bumps 0.5 } finish { ambient 0.4 } scale 0.3 }",
                     "#declare Cloud = pigment { bozo color_map { [0 rgb x] [1 rgb z] } }");
    // When several old patterns follow one another, the last one counts, so agate and gradient
    // leave no trace. The translation and the scale keep their written order, which matters
    // because the scale also shrinks the translation.
    expect_same_look("#version 2.0; texture { agate gradient y mandel 9 dents 0.7 translate x scale 0.4 }",
                     "texture { pigment { mandel 9 } normal { dents 0.7 } translate x scale 0.4 }");
}

TEST(Texture_Statements, Turbulence_Adds_Octaves_Each_Lambda_Times_Finer_And_Omega_Times_As_Strong) {
    // With lambda 1 every octave samples the same noise, so the octaves only add up their strengths.
    for (const auto& [before, after] : {std::pair{"pigment { bozo ", " scale 0.3 }"},
                                        std::pair{"pigment { bozo warp { ", " } scale 0.3 }"}}) {
        // The same checks run for turbulence written directly in the pigment and for turbulence
        // inside a warp, since the two forms must obey one rule.
        const auto with = [&](const std::string& turbulence) { return before + turbulence + after; };
        // With omega 0.5 the second octave is half as strong as the first, so the total is 2 * (1
        // + 0.5) = 3, the strength of the single octave on the other side.
        expect_same_look(with("turbulence 2 octaves 2 lambda 1 omega 0.5"), with("turbulence 3 octaves 1"));
        // With omega 0 every octave after the first has no strength, so six octaves must give what
        // one gives.
        expect_same_look(with("turbulence 1 octaves 6 omega 0"), with("turbulence 1 octaves 1"));
    }
}

TEST(Texture_Statements, Misplaced_Keywords) {
    // Many of these keywords lack the arguments they would need. The misplaced keyword itself must
    // be reported, not the gap after it. Messages use one spelling for each keyword, whatever the
    // scene says: rgb is reported as 'color' and colour_map as 'color_map'.
    Expect_Errors(on_spheres({
        {"\nnormal { rgb 1 }",
         "scene.kvn:3: error: Keyword 'color' can only be used in a pigment or density statement."},
        {"normal { image_map }", "Keyword 'image_map' can only be used in a pigment statement."},
        {"pigment { bump_map }", "Keyword 'bump_map' can only be used in a normal statement."},
        {"normal { bozo colour_map }", "Keyword 'color_map' can only be used in a pigment statement."},
        {"pigment { bozo slope_map }", "Keyword 'slope_map' can only be used in a normal statement."},
        {"pigment { bozo density_map }", "Keyword 'density_map' can only be used in a density statement."},
        {"pigment { bozo bump_size 1 }", "Keyword 'bump_size' can only be used in a normal statement."},
        {"normal { bozo quick_colour }", "Keyword 'quick_color' can only be used in a pigment statement."},
        {"pigment { checker color_map }", "Cannot use color_map with this pattern type."},
        {"pigment { brick pigment_map }", "Keyword 'pigment_map' cannot be used this pigment type."},
        {"normal { average slope_map }", "Keyword 'slope_map' cannot be used this normal type."},
        {"normal { bumps control1 0 }", "Keyword 'control1' cannot be used this normal."},
        {"pigment { bozo mortar 1 }", "Keyword 'mortar' cannot be used non-brick."},
        {"pigment { bozo agate_turb 1 }", "Keyword 'agate_turb' cannot be used non-agate."},
    }));
}

TEST(Texture_Statements, Incomplete_Or_Impossible_Textures) {
    // The averages fail because their weights add up to zero, as 1 - 1 and 2 - 2 do, and a
    // weighted mean is divided by that sum. Cloud brings a colour map along, but that does not
    // count as the map that average needs. A repeat takes its direction from the one component
    // that is not zero, so both x + y and 0 are refused. The loops overfill a colour map with 256
    // entries and a pigment map with 257.
    Expect_Errors(on_spheres(
        {
            {"pigment { bozo color_map { } }", "Must have at least one color in color map."},
            {"pigment { bozo pigment_map { } }", "Must have at least one entry in map."},
            {"pigment { bozo pigment_map { Ramp } }", "Wrong identifier type"},
            {"pigment { bozo color_map { [0 (x)] } }", "Illegal expression syntax in color_map."},
            {"pigment { bozo color_map { [0", "color expected but"},
            {"pigment { bozo color_map { " + repeated("[I rgb 1]", 256) + "} }", "Blend_Map too long."},
            {"pigment { bozo pigment_map { " + repeated("[I rgb 1]", 257) + "} }", "Blend_Map too long"},
            {"pigment { average }", "Average must have map."},
            {"pigment { Cloud average }", "Average must have map."},
            {"pigment { average pigment_map { [1 rgb 1] [-1 rgb 0] } }", "must not sum to 0"},
            {"texture { average texture_map { [0 Tiles] } }", "must not sum to 0"},
            {"normal { average normal_map { [2 bumps] [-2 dents] } }", "must not sum to 0"},
            {"texture { bozo }", "Patterned texture must have texture_map."},
            {"texture { tiles { tile2 texture { } } }", "texture expected"},
            {"texture { tiles { texture { } } }", "tile2 expected"},
            {"texture { Tiles } pigment { rgb 1 }", "Cannot layer over a patterned texture."},
            {"texture { } texture { Tiles }", "Cannot layer a patterned texture over another."},
            {"normal { }", "No normal type given."},
            {"interior { media { density { checker } } }", "Missing pigment"},
            {"pigment { density_file df3 \"none\" }", "Cannot read media density file."},
            {"pigment { bozo warp { } }", "warp type expected"},
            {"pigment { bozo warp { repeat x + y } }", "Can only repeat along 1 axis."},
            {"pigment { bozo warp { repeat 0 } }", "No axis specified in repeat."},
            {"#version 2.0; texture { bumps 0.4 }", "pigment identifier expected"},
        },
        R"(#declare Ramp = color_map { [0 rgb 0] [1 rgb 1] }
           #declare Cloud = pigment { bozo color_map { Ramp } }
           #declare Tiles = texture { checker })"));
    // This setting belongs to the whole scene, not to a sphere's texture, so it is checked without
    // the wrapper.
    Expect_Errors({{"global_settings { number_of_waves -1 }", "Number_Of_Waves must be between 1 and"}});
}

TEST(Texture_Statements, Warnings) {
    // Red with a capital is the colour declared in the preamble, while red is a keyword, so the
    // two give different messages. A black hole of radius 1 needs a repeat of at least its
    // diameter, so the 1 of "repeat y" is raised to 2. A repeat of 5e-4 is wide enough for the
    // radius 1e-4, but lies under the smallest width of 0.001 and is dropped instead.
    Expect_Messages(on_spheres(
        {
            {"pigment { scale 2 }", "Pigment type unspecified or not 1st item."},
            {"finish { phong 1 }", "No pigment type given."},
            {"texture { Dull }", "Found finish identifier that should be in finish statement."},
            {"finish { roughness 0 }", "Zero roughness used."},
            {"finish { ior 1.5 }",
             "Index of refraction value\nshould be specified in 'interior{...}' statement."},
            {"interior { refraction 1 }", "Refraction value unnecessary to turn on refraction."},
            {"pigment { bozo warp { black_hole 0, 1 repeat y } }",
             "repeat vector Y too small ; increased to 2\n"},
            {"pigment { bozo warp { black_hole 0, 1e-4 repeat 5e-4 * x } }",
             "repeat vector X is less than 0.001000 ; ignored\n"},
            {"#version 2.0; texture { red 1 }", "Found red that should be in pigment statement."},
            {"#version 2.0; texture { Red }", "Found colour identifier that should be in pigment statement."},
            {"#version 2.0; texture { bozo bumps 1 phase 1 }", "Cannot use phase with this normal."},
            {"#version 2.0; texture { bozo 0.2 }", "Should use crand keyword in finish statement."},
            {"#version 2.0; texture { Red ior 1.5 }", "Found ior that should be in interior statement."},
            {"#version 2.0; texture { Red refraction 1 }",
             "Found refraction that should be in interior statement."},
            {"#version 2.0; texture { Red quick_color rgb 1 }",
             "Found quick_color that should be in pigment statement."},
            {"#version 2.0; texture { checker color_map { [0 rgb 1] } }",
             "Cannot use color map with this pigment type."},
            {"#version 2.0; texture { bozo Tiles scale 2 }",
             "Texture identifier overwriting previous values."},
        },
        "#declare Dull = finish { } #declare Tiles = texture { checker } #declare Red = rgb x"));
}

TEST(Texture_Statements, Loops_Cannot_Exhaust_The_Stack) {
    // Each pass wraps the previous P in a new checker, so the nesting grows by one level per pass.
    // As P is named twice each time, a depth of 90 stands for 2^90 paths to the innermost pigment.
    // The scene can only finish if the two uses are not spelled out as separate full copies.
    const auto nested = [](int depth) {
        return "#declare P = pigment { rgb 1 } " +
               repeated("#declare P = pigment { checker pigment { P } pigment { P } }", depth) +
               "sphere { 3 * z, 1 pigment { P } }";
    };
    // Ordinary deep nesting must still render, so the limit on depth has to lie above 90 levels.
    EXPECT_EQ(Render(nested(90)).exit_code, 0);
    // A million levels must end in a message. Code that walks nested maps by recursion would
    // otherwise use up the stack and crash.
    Expect_Errors({{nested(1000000), "Maps nested too deeply"}});
    // Layers lie side by side rather than inside one another, so no depth limit applies to them.
    // All 50000 have to be read, shaded and released without a nested call for each.
    EXPECT_EQ(Render("sphere { 3 * z, 1 " + repeated("texture { pigment { rgb 1 } }", 50000) + "}").exit_code,
              0);
}

}  // namespace
