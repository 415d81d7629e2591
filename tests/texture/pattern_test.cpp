// Patterns, wave shapes, warps and maps, as a scene gives them.
#include "support/texture_probe.h"

namespace {

// The pattern's value as a level of grey.
Texture_Probe value(const std::string& pattern, const std::string& point, double expected) {
    // The map runs evenly from black at 0 to white at 1, so the grey that comes out is the
    // pattern's value itself.
    return {"pigment { " + pattern + " color_map { [0 rgb 0] [1 rgb 1] } }", point, Grey(expected)};
}

// For bodies that bring their own colours, so no map is added here.
Texture_Probe pigment(const std::string& body, const std::string& point, const Pixel& expected) {
    return {"pigment { " + body + " }", point, expected};
}

// Order matters inside this text: the colours come first because the textures and the brick
// pigment are built from them. Half_Blue lets half of what lies under it through, and so shows
// whether a layer below was drawn.
const std::string PRIMARIES = R"(
    #declare R = rgb x; #declare G = rgb y; #declare B = rgb z;
    #declare Red = texture { pigment { R } }
    #declare Green = texture { pigment { G } }
    #declare Blue = texture { pigment { B } }
    #declare Half_Blue = texture { pigment { rgbt <0, 0, 1, 0.5> } }
    #declare Small_Bricks = pigment { brick R, G brick_size <2, 1.2, 9> }
)";

// Gradient drops the sign, so -2.3 gives 0.3 and not 0.7. Of its vector only the non-zero axes
// count: <9, -1, 0> at <0.7, 0.6, 0.2> is 0.7 + 0.6 = 1.3, which wraps to 0.3.
TEST(Pattern, Geometric_Formulas) {
    // Onion wraps the distance 1.5 to 0.5, while spherical, cylindrical, planar and boxed fall
    // from 1 at the centre, and spherical stays 0 outside the unit radius. Leopard squares the
    // mean of three sines: (2 / 3) squared is 4 / 9. Marble and wood fold their value up and down,
    // so 0.2 and 0.8 both give 0.4. Mandel gives the share of steps used, 3 of 10 at <0.5, 0, 0>.
    Expect_Probes({
        value("gradient x", "<-2.3, 0.5, 0.5>", 0.3),
        value("gradient <9, -1, 0>", "<0.7, 0.6, 0.2>", 0.3),
        value("onion", "<0.9, 0, 1.2>", 0.5),
        value("spherical", "<0.3, 0.4, 0>", 0.5),
        value("spherical", "<3, 0, 0>", 0),
        value("cylindrical", "<0.3, 7, 0.4>", 0.5),
        value("planar", "<7, -0.25, 7>", 0.75),
        value("boxed", "<0.1, -0.6, 0.3>", 0.4),
        value("radial", "<0, 5, 0>", 0.25),
        value("radial", "<1, 0, -1>", 0.125),
        value("leopard", "<pi / 2, pi / 2, 0>", 4.0 / 9),
        value("marble", "<0.2, 3, 3>", 0.4),
        value("wood", "<0.48, 0.64, 9>", 0.4),
        value("agate agate_turb 0", "<5, 5, 0.5 / 1.1>", 0.5864),
        value("spiral1 2", "<0.2, 0, 0.1>", 0.4),
        value("spiral2 2", "<0.2, 0, 0.1>", 0.4),
        value("quilted control0 0 control1 0", "<0.99999, 0.99999, 0.99999>", 0.375),
        value("mandel 10", "<0, 0, 0>", 1),
        value("mandel 10", "<0.5, 0, 0>", 0.3),
        value("mandel 0", "<0, 0, 0>", 0),
    });
}

// No map is given, so these colours come from the kind of pattern. Radial at 0.125 is 0.375 of the
// way through its first third, with red rising and blue falling. Agate at 0.5864 is 0.864 of the
// way from 0.5 to 0.6, where blue drops by 0.1.
TEST(Pattern, Kinds_Without_A_Colour_Map_Bring_Their_Own) {
    Expect_Probes({
        pigment("gradient x", "<-2.3, 0.5, 0.5>", Grey(0.3)),
        pigment("radial", "<1, 0, -1>", {0.125 / 0.333, 1, 1 - 0.125 / 0.333}),
        pigment("radial", "<0, 5, 0>", {0.25 / 0.333, 1, 1 - 0.25 / 0.333}),
        pigment("agate agate_turb 0", "<5, 5, 0.5 / 1.1>", {0.9, 0.7, 0.5 - 0.864 * 0.1}),
        pigment("wood", "<0.48, 0.64, 9>", {0.666, 0.312, 0.2}),
        pigment("mandel 10", "<0.5, 0, 0>", {0, 1, 1}),
        pigment("mandel 0", "<0, 0, 0>", Grey(0)),
    });
}

TEST(Pattern, Frequency_Phase_And_Wave_Shapes) {
    Expect_Probes({
        value("gradient x frequency 2", "0.7", 0.4),
        value("gradient x phase -0.5", "0.25", 0.75),
        value("gradient x sine_wave", "1 / 12", 0.75),
        value("gradient x triangle_wave", "0.8", 0.4),
        value("gradient x scallop_wave", "1 / 6 + 0.001", 0.5),
        value("gradient x cubic_wave", "0.25", 0.15625),
        value("gradient x poly_wave 3", "0.5", 0.125),
        value("marble ramp_wave", "-0.25", 0.75),
    });
}

// A list that is too short keeps the default colours for the rest, so checker with R alone still
// has green as its second colour. The point at x = -0.0005 counts as being on the near side of 0,
// which keeps a surface lying exactly on a block border free of speckles.
TEST(Pattern, Block_Patterns_And_Their_Lists) {
    // In bricks R is the mortar and G the brick. At x = 7.8 the first row has mortar and the next
    // row, at y = 4, has brick; there the joint is at 3.8, half a brick away. A thinner mortar
    // uncovers the brick at 7.8. Naming brick again on Small_Bricks drops its colours R and G. In
    // tiles, Half_Blue lies as a layer over Red.
    Expect_Probes(
        {
            pigment("checker", "0.5", BLUE),
            pigment("checker color R", "<-0.0005, 0.5, 0.5>", RED),
            pigment("checker color R", "<-0.5, 0.5, 0.5>", GREEN),
            pigment("checker pigment { R }, pigment { gradient y }", "<1.5, 0.25, 0.5>", Grey(0.25)),
            pigment("hexagon", "<0, 0, 0.1>", BLUE),
            pigment("hexagon", "<0, 0, 1.73>", GREEN),
            pigment("hexagon", "<0, 0, -1.73>", RED),
            pigment("hexagon", "<0.7, 0, 0.4>", BLUE),
            pigment("hexagon", "<0.9, 0, 0.4>", RED),
            pigment("brick R, G", "<1, -0.2, 1>", RED),
            pigment("brick R, G", "<1, 1, 1>", GREEN),
            pigment("brick R, G", "<7.8, 1, 1>", RED),
            pigment("brick R, G", "<7.8, 4, 1>", GREEN),
            pigment("brick R, G", "<3.8, 4, 1>", RED),
            pigment("brick R, G mortar 0.1", "<7.8, 1, 1>", GREEN),
            pigment("brick R, G brick_size <2, 1.2, 9>", "<1, 1, 1>", RED),
            pigment("Small_Bricks brick", "<1, 1, 1>", Grey(0.5)),
            {"checker texture { Red } texture { Green }", "<1.5, 0.5, 0.5>", GREEN},
            {"tiles { texture { Red } texture { Half_Blue } tile2 texture { Green } }", "0.5", {0.5, 0, 0.5}},
        },
        PRIMARIES);
}

// The point is carried back through the list from the last entry to the first. With scale 2
// translate x, the point 2 becomes 1 and then 0.5. With translate x / 4 scale 2, the point 1
// becomes 0.5 and then 0.25.
TEST(Pattern, Warps_Act_In_The_Order_Written) {
    // Repeat 0.4 brings 0.5 back to 0.1, and flip mirrors every second strip. Offset adds 0.2 per
    // strip, so y = 0.1 in strip 2 reads 0.5. The black hole moves a point by its distance times
    // (1 - distance) squared: 0.5 + 0.5 * 0.25 = 0.625. Falloff 1 leaves out the square and gives
    // 0.75. However strong the hole, the shift stops at the distance itself, so 0.2 becomes 0.4.
    Expect_Probes({
        value("gradient x scale 2 translate x", "<2, 0, 0>", 0.5),
        value("gradient x translate x / 4 scale 2", "<1, 0, 0>", 0.25),
        value("gradient x rotate 90 * z", "<0.2, 0.7, 0>", 0.7),
        value("gradient x warp { repeat 0.4 * x }", "<0.5, 0, 0>", 0.1),
        value("gradient x warp { repeat 0.4 * x flip x }", "<-0.1, 0, 0>", 0.1),
        value("gradient x warp { repeat 0.4 * x } scale 2", "<1, 0, 0>", 0.1),
        value("gradient y warp { repeat x offset 0.2 * y }", "<2.5, 0.1, 0>", 0.5),
        value("gradient x warp { black_hole 0, 1 }", "<0.5, 0, 0>", 0.625),
        value("gradient x warp { black_hole 0, 1 inverse }", "<0.5, 0, 0>", 0.375),
        value("gradient x warp { black_hole 0, 1 strength 99 }", "<0.2, 0, 0>", 0.4),
        value("gradient x warp { black_hole 0, 1 falloff 1 }", "<0.5, 0, 0>", 0.75),
        value("gradient x warp { black_hole 0, 1 type 1 }", "<0.5, 0, 0>", 0.5),
        value("gradient x warp { black_hole 0, 1 repeat 3 * x }", "<7.5, 0, 0>", 0.625),
    });
}

TEST(Pattern, Maps_Blend_Step_And_Average) {
    // Two entries at 0.4 make a sharp step from R to G. From there the colours blend, so 0.45 is a
    // quarter of the way to B.
    const std::string steps = "gradient x color_map { [0.4 R] [0.4 G] [0.6 B] }";
    // A transformation after a pigment map also reaches the pigments in it: with scale 2, the
    // point <1, 0.4, 0> reads 0.5 from gradient x and 0.2 from gradient y, and the mean of red and
    // that grey is {0.6, 0.1, 0.1}. Averages divide by the sum of the weights, here 1 + 3.
    Expect_Probes(
        {
            pigment(steps, "0.39", RED),
            pigment(steps, "0.45", {0, 0.75, 0.25}),
            pigment(steps, "0.9", BLUE),
            pigment("gradient x color_map { [0.2, 0.6 color R color B] }", "0.3", {0.75, 0, 0.25}),
            pigment("gradient x color_map { [0.5 (<1, 1, 0, 0, 0>)] }", "0.3", {1, 1, 0}),
            pigment("marble ramp_wave", "0.45", {0.9, 0.44, 0.44}),
            pigment("gradient x pigment_map { [0 R] [1 gradient y] } scale 2", "<1, 0.4, 0>",
                    {0.6, 0.1, 0.1}),
            pigment("average pigment_map { [R] [3 B] }", "0", {0.25, 0, 0.75}),
            {"gradient x texture_map { Map }", "0.25", {0.75, 0.25, 0}},
            {"average texture_map { [3 Red] [Blue] }", "0", {0.75, 0, 0.25}},
        },
        PRIMARIES + "#declare Map = texture_map { [0 Red] [1 Green] }");
}

TEST(Pattern, Quick_Colour_Makes_The_Pigment_Plain_At_Low_Quality) {
    const std::string body = "gradient x quick_color rgb x color_map { [0 rgb z] }";
    Expect_Probes({pigment(body, "0", BLUE)});
    // Here quick_color stands last, so the map has been read before the pigment turns plain. In
    // the string above it stands first, which is accepted at full quality but refused under +Q5.
    Expect_Probes({pigment("gradient x color_map { [0 rgb z] } quick_color rgb x", "0", RED)}, "", "+Q5");

    // From there on the pigment is plain, and refuses what a plain one refuses.
    const Workspace workspace;
    // Each pair puts a statement after quick_color that a plain pigment does not take, and is
    // refused with the message of that statement.
    for (const auto& [pattern, message] : {
             std::pair{body, "Cannot use color_map with this pattern type."},
             {"bozo quick_color rgb x pigment_map { [0 rgb z] }",
              "Keyword 'pigment_map' cannot be used this pigment type."},
             {"brick quick_color rgb x mortar 0.1", "Keyword 'mortar' cannot be used non-brick."},
         }) {
        const Outcome outcome = workspace.render("sphere { z, 1 pigment { " + pattern + " } }", "+Q5");
        EXPECT_EQ(outcome.exit_code, 1) << pattern;
        EXPECT_THAT(outcome.messages, HasSubstr(message)) << pattern;
    }
}

TEST(Pattern, Density_Files) {
    using namespace std::string_literals;
    const Workspace workspace;
    // The s suffix keeps the zero bytes, the first of which would otherwise end the data.
    workspace.write("ramp.df3", "\0\2\0\1\0\2\0\xFF\x33\x33"s);
    const std::string file = R"(density_file df3 "ramp")";
    // Without interpolation a point takes the value of the cell it lies in, so crossing the middle
    // in x or z jumps to another value. At y = 1.1 the point is outside the unit cube and the
    // density is 0.
    Expect_Probes(
        {
            value(file, "<0.4, 0.5, 0.4>", 0),
            value(file, "<0.6, 0.5, 0.4>", 1),
            value(file, "<0.6, 0.5, 0.6>", 0.2),
            value(file, "<0.6, 1.1, 0.4>", 0),
            value(file + " interpolate 1", "<0.6, 0.9, 0.5>", 0.4),
        },
        "", "", workspace);

    for (const std::string& bytes :
         {"\0\2\0"s, "\0\2\0\0\0\2abcd"s, "\0\2\0\1\0\2abc"s, std::string(9, '\xFF')}) {
        // The bad bytes replace the good file under the same name, so the scene text stays the
        // same. The probes need the good file and therefore have to run before this loop.
        workspace.write("ramp.df3", bytes);
        const Outcome outcome = workspace.render("sphere { 0, 1 pigment { " + file + " } }");
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_THAT(outcome.messages, HasSubstr("Error reading density_file\n"));
    }
}

}  // namespace
