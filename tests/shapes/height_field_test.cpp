// Height fields, against the same surfaces made of triangles and against the heights in their images.
#include <random>

#include "core/messages.h"
#include "support/program.h"
#include "support/shape_properties.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes images into a workspace and builds height field statements that read them. Each test gets
// a fresh fixture, so neither files nor `triangles` carry over. The statements are left open: a
// test adds its modifiers and the closing brace.
class Height_Field : public testing::Test {
protected:
    // The start of a statement, up to its modifiers.
    std::string field_from(const std::string& type, const std::string& command) const {
        // The redirection belongs to the last command of a pipe, so `command` may be a whole
        // pipeline.
        EXPECT_EQ(workspace.shell(command + " >field." + type).exit_code, 0) << command;
        return "height_field { " + type + " \"" + workspace.path("field." + type).string() + "\" ";
    }

    // Of random heights, which `triangles` gets too.
    std::string rough_field(int width, int depth) {
        std::mt19937 random(1);
        std::vector<std::string> vertices;
        std::string pgm = Format("P2 %d %d 65535\n", width, depth);
        for (int i = 0; i < width * depth; ++i) {
            // The random part stays below 20000 and the slope along x below 40000, so the sum fits
            // the 16-bit maximum of 65535.
            const int height = static_cast<int>(random() % 20000) + i % width * 40000 / width;
            pgm += Format("%d\n", height);
            // Image rows run from the top, which is z = 1, so row 0 gets z = 1 and the last row z
            // = 0. Heights are divided by 65536, not by the image's maximum of 65535.
            vertices.push_back(
                Format("<%d/%d, %d/65536, 1-%d/%d>", i % width, width - 1, height, i / width, depth - 1));
        }
        triangles = "union {";
        // Each cell is named by its upper left pixel i and cut along the diagonal from i to i +
        // width + 1. Both triangles share that diagonal, and the other two corners complete them.
        // Cutting along the other diagonal would give a different surface wherever the four
        // heights are not in one plane.
        for (int i = 0; i < width * (depth - 1); ++i) {
            // The last pixel of a row starts no cell, as i + 1 would already be in the next row.
            if (i % width == width - 1) continue;
            for (const int corner : {i + 1, i + width}) {
                triangles += "triangle {" + vertices[i] + "," + vertices[i + width + 1] + "," +
                             vertices[corner] + "}\n";
            }
        }
        workspace.write("rough", pgm);
        return field_from("pgm", "cat rough");
    }

    Workspace workspace;
    std::string triangles;
};

// Rises along x from 0 to a half.
const std::string RAMP = "echo P2 3 2 65535  0 16384 32768  0 16384 32768";

TEST_F(Height_Field, Has_The_Properties_Of_A_Shape) {
    const std::string field = rough_field(7, 5);
    const std::string placed = "translate -0.5 scale <3, 1, 3> }";
    // Smooth normals are blended from the vertices and differ from those of the flat triangles,
    // hence the last row's flag.
    Expect_Shape_Properties(
        {{field + placed, Shape_Kind::Open},
         {field + "hierarchy off " + placed, Shape_Kind::Open},
         {.text = field + "smooth " + placed, .kind = Shape_Kind::Open, .true_normals = false}});
}

TEST_F(Height_Field, Is_Hit_Where_Its_Triangles_Are) {
    const std::string text = rough_field(23, 12);
    // `triangles` is filled by `rough_field`, so that call must come first. The union is left open
    // too, and the brace closes it.
    const Object expected = Parse_Test_Object(triangles + "}");
    for (const char* hierarchy : {"hierarchy on }", "hierarchy off }"}) {
        const Object field = Parse_Test_Object(text + hierarchy);
        std::mt19937 random(2);
        std::uniform_real_distribution<double> place(-0.3, 1.3);
        int hits = 0;
        for (int i = 0; i < 3000; ++i) {
            const Vector origin = {place(random), place(random), place(random)};
            Vector direction = Vector{place(random), place(random), place(random)} - origin;
            // Half of the rays are parallel to an axis or to a face of the cube.
            if (i % 2 == 0) direction[i % 3] = 0;
            // For i = 4 the components 1 and 2 are zero, which leaves a ray along x; for i = 2
            // only component 2 is, which leaves one parallel to a face.
            if (i % 4 == 0) direction[(i + 1) % 3] = 0;
            const Ray ray = {origin, Normalise(direction)};
            const auto hit = Nearest_Hit(*field, ray);
            const auto wanted = Nearest_Hit(*expected, ray);
            ASSERT_EQ(hit.has_value(), wanted.has_value()) << i;
            if (!hit) continue;
            EXPECT_NEAR(hit->depth, wanted->depth, 1e-4) << i;
            ++hits;
        }
        // Keeps the test from passing on rays that merely miss both shapes.
        EXPECT_GT(hits, 500);
    }
}

TEST_F(Height_Field, Takes_Its_Heights_From_Every_Image_Type) {
    const std::string sixteen_bits = "echo P3 2 2 255  3 128 9  3 128 9  3 128 9  3 128 9";
    // In the 8-bit colour images red is the high byte and green the low one, so 3 and 128 give
    // 0x380, and the blue 9 must not count. A plain 8-bit sample is the high byte as it stands: 3
    // gives 0x300 although the image's maximum is 7. The middle of the GIF ramp lies between 127
    // and 128, so 127.5 * 256 = 0x7F80. In a POT file the right half holds the low bytes: 63.5 *
    // 256 + 191.5, where the tolerance covers the last half.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"ppm", sixteen_bits, 0x380},
        {"tga", sixteen_bits + " | pamtotga -rgb", 0x380},
        {"png", sixteen_bits + " | pamtopng", 0x380},
        {"png", "echo P2 2 2 65535 896 896 896 896 | pamtopng", 0x380},
        {"pgm", "echo P2 2 2 7 3 3 3 3", 0x300},
        {"gif", "pgmramp -lr 256 2 | pamtogif -sort", 0x7F80},
        {"pot", "pgmramp -lr 256 2 | pamtogif -sort", 0x3F80 + 191},
    };
    for (const auto& [type, command, height] : cases) {
        const Object field = Parse_Test_Object(field_from(type, command) + "scale <1, 65536, 1> }");
        // The scale by 65536 undoes the division of the heights, and the ray rises from y = -1, so
        // the depth less 1 is the height in image units.
        const auto depths = Hit_Depths(*field, {0.5, -1, 0.3}, {0, 1, 0});
        ASSERT_FALSE(depths.empty()) << type;
        EXPECT_NEAR(depths[0] - 1, height, 0.51) << command;
    }
}

TEST_F(Height_Field, Far_Edges_Water_And_Inside) {
    const std::string ramp = field_from("pgm", RAMP);
    const Object dry = Parse_Test_Object(ramp + "smooth }");
    // The ray runs exactly down the far corner, which must still be hit, although the inside test
    // below counts the same corner as outside.
    const auto corner = Nearest_Hit(*dry, {{1, 2, 1}, {0, -1, 0}});
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->depth, 1.5, 1e-9);
    // Kept to 16 bits, the vertex normal of a slope this steep is (-32766, 1, 0) / 32767 in the field's own
    // space, far from the ramp's own (-16384, 1, 0).
    EXPECT_NEAR(Dot(Hit_Normal(*corner), Normalise({-32766.0 * 2, 65536, 0})), 1, 1e-9);
    // The solid reaches down without end, beyond the cube that holds its surface.
    EXPECT_TRUE(Inside_Object({0.5, -100, 0.5}, *dry));
    EXPECT_FALSE(Inside_Object({0.5, 0.26, 0.5}, *dry));
    EXPECT_FALSE(Inside_Object({1, 0, 1}, *dry));

    for (const std::string& text :
         {ramp + "water_level 0.25 }", "#declare F = " + ramp + "} object { F water_level 0.25 }"}) {
        const Object flooded = Parse_Test_Object(text);
        // The ramp is 0.2 high at x = 0.4, under the water, so no surface is left there; at x =
        // 0.6 it is 0.3 high and is hit at 1 - 0.3.
        EXPECT_THAT(Hit_Depths(*flooded, {0.4, 1, 0.2}, {0, -1, 0}), IsEmpty());
        EXPECT_THAT(Hit_Depths(*flooded, {0.6, 1, 0.2}, {0, -1, 0}), ElementsAre(DoubleNear(0.7, 1e-9)));
        // The ground is only 0.05 high here, so the point is inside by the water alone.
        EXPECT_TRUE(Inside_Object({0.1, 0.2, 0.5}, *flooded));
    }

    // Water above every height leaves nothing of the solid above the highest one.
    const Object drowned = Parse_Test_Object(ramp + "water_level 0.75 }");
    EXPECT_TRUE(Inside_Object({0.9, 0.49, 0.5}, *drowned));
    EXPECT_FALSE(Inside_Object({0.1, 0.51, 0.5}, *drowned));
    EXPECT_FALSE(Inside_Object({0.9, 0.7, 0.5}, *drowned));
}

TEST_F(Height_Field, Smooth_Normals_Turn_Gradually_Over_A_Ridge) {
    const Object ridge = Parse_Test_Object(field_from("pgm", "echo P2 3 2 65535  0 1 0  0 1 0") +
                                           "smooth scale <2, 65536, 1> }");
    const auto slope_at = [&](double x) {
        const Vector normal = Hit_Normal(Nearest_Hit(*ridge, {{x, 2, 0.3}, {0, -1, 0}}).value());
        return -normal.x / normal.y;
    };
    // Scaled like this, the ridge rises from 0 to 1 and falls back over x = 0, 1 and 2, with
    // slopes of 1 and -1. Half-way down, the normal lies midway between upright and 45 degrees, so
    // it leans by PI / 8.
    EXPECT_NEAR(slope_at(0), 1, 1e-3);
    EXPECT_NEAR(slope_at(1), 0, 1e-3);
    EXPECT_NEAR(slope_at(1.5), -std::tan(PI / 8), 1e-3);
}

// A vertex keeps its normal in three 16-bit integers, each the unit normal's component times 32767,
// truncated; on a steep field that loses most of the upward part.
TEST_F(Height_Field, Smooth_Normals_Blend_Sixteen_Bit_Vertex_Normals) {
    constexpr int SIZE = 3;
    // By z, then x.
    const int heights[SIZE][SIZE] = {{0, 50000, 3000}, {65535, 20000, 40000}, {1000, 60000, 30000}};
    std::string pgm = Format("P2 %d %d 65535\n", SIZE, SIZE);
    // The image's top row is the highest z, so the rows are written backwards.
    for (int z = SIZE - 1; z >= 0; --z) {
        for (int x = 0; x < SIZE; ++x) pgm += Format("%d\n", heights[z][x]);
    }
    workspace.write("steep", pgm);
    const Object field = Parse_Test_Object(field_from("pgm", "cat steep") + "smooth }");

    const auto point = [&](int x, int z) { return Vector{1.0 * x, 1.0 * heights[z][x], 1.0 * z}; };
    const auto on_grid = [&](int x, int z) { return x >= 0 && x < SIZE && z >= 0 && z < SIZE; };
    // The mean of the upward normals of the four triangles with their right angle at the vertex.
    const auto vertex_normal = [&](int x, int z) {
        // The neighbours in order around the vertex, with the first repeated so that the fourth
        // pair closes the circle.
        const int around[5][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        Vector sum;
        for (int i = 0; i < 4; ++i) {
            const auto [x1, z1] = around[i];
            const auto [x2, z2] = around[i + 1];
            // At a border only the triangles that exist count; a corner vertex has just one.
            if (!on_grid(x + x1, z + z1) || !on_grid(x + x2, z + z2)) continue;
            const Vector p0 = point(x, z);
            const Vector n = Normalise(Cross(point(x + x2, z + z2) - p0, point(x + x1, z + z1) - p0));
            sum += n.y > 0 ? n : -n;
        }
        const Vector unit = Normalise(sum);
        // At the vertex (0, 0) the normal is <-50000, 1, -65535> / 82431, so its upward part is
        // 0.4 before truncation and 0 after it. The result is blended as it is, without being made
        // a unit vector again.
        return Vector{std::trunc(unit.x * 32767), std::trunc(unit.y * 32767), std::trunc(unit.z * 32767)};
    };
    // Runs from 0 to 1 through 0.5 and is level at both ends, so the blend has no kink from one
    // cell to the next: 0.1 gives 0.02.
    const auto ease = [](double t) { return t <= 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); };

    // Cells are cut where u + v = 1, so these places lie on both sides of the cut and on it.
    const std::pair<double, double> places[] = {{0.1, 0.3}, {0.6, 0.9}, {0.5, 0.5}, {0.95, 0.2}};
    for (int cell_z = 0; cell_z < SIZE - 1; ++cell_z) {
        for (int cell_x = 0; cell_x < SIZE - 1; ++cell_x) {
            for (const auto& [u, v] : places) {
                const auto along_row = [&](int z) {
                    return (1 - ease(u)) * vertex_normal(cell_x, z) + ease(u) * vertex_normal(cell_x + 1, z);
                };
                const Vector n = (1 - ease(v)) * along_row(cell_z) + ease(v) * along_row(cell_z + 1);
                // The field's own space is scaled into the unit cube, which normals undo.
                const Vector expected = Normalise({n.x * (SIZE - 1), n.y * 65536, n.z * (SIZE - 1)});
                const Vector above = {(cell_x + u) / (SIZE - 1), 2, (cell_z + v) / (SIZE - 1)};
                const auto hit = Nearest_Hit(*field, {above, {0, -1, 0}});
                ASSERT_TRUE(hit) << cell_x << " " << cell_z;
                EXPECT_LT(Length(Hit_Normal(*hit) - expected), 1e-9) << cell_x << " " << cell_z << " " << u;
            }
        }
    }
}

TEST_F(Height_Field, Its_Inside_Survives_Bounding_Below_Its_Box) {
    const std::string block = "box { <0.2, -2, 0.2>, <0.8, -1, 0.8> } ";
    const std::string placed = "translate <-0.5, 1.5, -0.5> scale 2 }";
    // The block lies wholly below the field's unit cube, so no ray through it meets the field's
    // surface. It survives the intersection only if the field's inside is not cut off at its
    // bounds.
    Expect_Same_Look(
        {"object { " + block + placed, "intersection { " + field_from("pgm", RAMP) + "} " + block + placed});
}

TEST_F(Height_Field, Refuses_What_Makes_No_Grid) {
    // The PGM is one column wide. The POT image is three wide, but only half of that, rounded down
    // to one, is the width of the grid.
    Expect_Errors({{field_from("pgm", "echo P2 1 2 9 1 1") + "}", "at least 2 by 2"},
                   {field_from("pot", "pgmramp -lr 3 3 | pamtogif") + "}", "at least 2 by 2"}});
}

}  // namespace
