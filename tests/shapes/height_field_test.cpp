// Height fields, against the same surfaces made of triangles and against the heights in their images.
#include <random>

#include "core/messages.h"
#include "support/program.h"
#include "support/shape_properties.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

class Height_Field : public testing::Test {
protected:
    // The start of a statement, up to its modifiers.
    std::string field_from(const std::string& type, const std::string& command) const {
        EXPECT_EQ(workspace.shell(command + " >field." + type).exit_code, 0) << command;
        return "height_field { " + type + " \"" + workspace.path("field." + type).string() + "\" ";
    }

    // Of random heights, which `triangles` gets too.
    std::string rough_field(int width, int depth) {
        std::mt19937 random(1);
        std::vector<std::string> vertices;
        std::string pgm = Format("P2 %d %d 65535\n", width, depth);
        for (int i = 0; i < width * depth; ++i) {
            const int height = static_cast<int>(random() % 20000) + i % width * 40000 / width;
            pgm += Format("%d\n", height);
            vertices.push_back(
                Format("<%d/%d, %d/65536, 1-%d/%d>", i % width, width - 1, height, i / width, depth - 1));
        }
        triangles = "union {";
        for (int i = 0; i < width * (depth - 1); ++i) {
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
    Expect_Shape_Properties(
        {{field + placed, Shape_Kind::Open},
         {field + "hierarchy off " + placed, Shape_Kind::Open},
         {.text = field + "smooth " + placed, .kind = Shape_Kind::Open, .true_normals = false}});
}

TEST_F(Height_Field, Is_Hit_Where_Its_Triangles_Are) {
    const std::string text = rough_field(23, 12);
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
            if (i % 4 == 0) direction[(i + 1) % 3] = 0;
            const Ray ray = {origin, Normalise(direction)};
            const auto hit = Nearest_Hit(*field, ray);
            const auto wanted = Nearest_Hit(*expected, ray);
            ASSERT_EQ(hit.has_value(), wanted.has_value()) << i;
            if (!hit) continue;
            EXPECT_NEAR(hit->depth, wanted->depth, 1e-4) << i;
            ++hits;
        }
        EXPECT_GT(hits, 500);
    }
}

TEST_F(Height_Field, Takes_Its_Heights_From_Every_Image_Type) {
    const std::string sixteen_bits = "echo P3 2 2 255  3 128 9  3 128 9  3 128 9  3 128 9";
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
        const auto depths = Hit_Depths(*field, {0.5, -1, 0.3}, {0, 1, 0});
        ASSERT_FALSE(depths.empty()) << type;
        EXPECT_NEAR(depths[0] - 1, height, 0.51) << command;
    }
}

TEST_F(Height_Field, Far_Edges_Water_And_Inside) {
    const std::string ramp = field_from("pgm", RAMP);
    const Object dry = Parse_Test_Object(ramp + "smooth }");
    const auto corner = Nearest_Hit(*dry, {{1, 2, 1}, {0, -1, 0}});
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->depth, 1.5, 1e-9);
    EXPECT_NEAR(Dot(Hit_Normal(*corner), Normalise({-1, 2, 0})), 1, 1e-9);
    EXPECT_TRUE(Inside_Object({0.5, -100, 0.5}, *dry));
    EXPECT_FALSE(Inside_Object({0.5, 0.26, 0.5}, *dry));
    EXPECT_FALSE(Inside_Object({1, 0, 1}, *dry));

    for (const std::string& text :
         {ramp + "water_level 0.25 }", "#declare F = " + ramp + "} object { F water_level 0.25 }"}) {
        const Object flooded = Parse_Test_Object(text);
        EXPECT_THAT(Hit_Depths(*flooded, {0.4, 1, 0.2}, {0, -1, 0}), IsEmpty());
        EXPECT_THAT(Hit_Depths(*flooded, {0.6, 1, 0.2}, {0, -1, 0}), ElementsAre(DoubleNear(0.7, 1e-9)));
        EXPECT_TRUE(Inside_Object({0.1, 0.2, 0.5}, *flooded));
    }
}

TEST_F(Height_Field, Smooth_Normals_Turn_Gradually_Over_A_Ridge) {
    const Object ridge = Parse_Test_Object(field_from("pgm", "echo P2 3 2 65535  0 1 0  0 1 0") +
                                           "smooth scale <2, 65536, 1> }");
    const auto slope_at = [&](double x) {
        const Vector normal = Hit_Normal(Nearest_Hit(*ridge, {{x, 2, 0.3}, {0, -1, 0}}).value());
        return -normal.x / normal.y;
    };
    EXPECT_NEAR(slope_at(0), 1, 1e-3);
    EXPECT_NEAR(slope_at(1), 0, 1e-3);
    EXPECT_NEAR(slope_at(1.5), -std::tan(PI / 8), 1e-3);
}

TEST_F(Height_Field, Its_Inside_Survives_Bounding_Below_Its_Box) {
    const std::string block = "box { <0.2, -2, 0.2>, <0.8, -1, 0.8> } ";
    const std::string placed = "translate <-0.5, 1.5, -0.5> scale 2 }";
    Expect_Same_Look(
        {"object { " + block + placed, "intersection { " + field_from("pgm", RAMP) + "} " + block + placed});
}

TEST_F(Height_Field, Refuses_What_Makes_No_Grid) {
    Expect_Errors({{field_from("pgm", "echo P2 1 2 9 1 1") + "}", "at least 2 by 2"},
                   {field_from("pot", "pgmramp -lr 3 3 | pamtogif") + "}", "at least 2 by 2"}});
}

}  // namespace
