// Perturbed normals, measured by the light that a flat wall takes from three directions.
#include <cmath>

#include "support/program.h"

namespace {

// The wall faces -z. Red light comes from the front and +x, green from the front and +y, blue from the front.
void expect_tilt(const std::string& normal, double x, double y, const Workspace& workspace = Workspace()) {
    // The view is only 1e-5 wide, so the whole picture shows practically one point of the wall,
    // <0.3, 0.3, 0>. The lights are so far away that their directions do not change across it. The
    // patterns in the tests below are worked out for this point.
    const Picture picture = workspace.picture(R"(
        camera { orthographic location <0.3, 0.3, -1> right x / 1e5 up y / 1e5 }
        light_source { <1, 0, -1> * 1e5, rgb x } light_source { <0, 1, -1> * 1e5, rgb y }
        light_source { -1e5 * z, rgb z }
        plane { -z, 0 pigment { rgb 1 } finish { ambient 0 diffuse 1 } normal { )" +
                                                  normal + " } }",
                                              "+W2 +H2");
    const double length = std::hypot(x, y, 1);
    // Each channel is the cosine between the normal <x, y, -1> / length and the direction of its
    // light. For a flat wall this gives 0.707 in red and green and 1 in blue, and a lean towards
    // +x raises red.
    const Pixel expected = {(1 + x) / length / std::sqrt(2), (1 + y) / length / std::sqrt(2), 1 / length};
    EXPECT_THAT(picture.centre(), Is_Colour(expected)) << normal;
}

// Four samples 0.02 away along the axes of a tetrahedron, times -5.
constexpr double TILT_PER_SLOPE = -5 * 0.02 * 4 / 3;

// A slope of 3 tilts the normal by 3 * -0.1333 = -0.4. Scaling by 2 halves a slope, so bump_size
// -3 counts as -1.5. Slope map entries are height and slope: over a span of 0.6 with level ends,
// the curve is steepest in the middle, at 1.5 / 0.6. The checker is constant around the point, so
// it stays flat.
TEST(Normal, Leans_Away_From_Higher_Values) {
    expect_tilt("gradient x, 3", 3 * TILT_PER_SLOPE, 0);
    expect_tilt("gradient y bump_size -3 scale 2", 0, -1.5 * TILT_PER_SLOPE);
    expect_tilt("gradient x, 1 slope_map { [0 <2, -2>] [1 <0, -2>] }", -2 * TILT_PER_SLOPE, 0);
    expect_tilt("gradient x, 1 slope_map { [0 <0, 0>] [0.6 <1, 0>] }", 1.5 / 0.6 * TILT_PER_SLOPE, 0);
    expect_tilt("checker 5 translate -0.2", 0, 0);
}

TEST(Normal, Quilted_Leans_Away_From_The_Middle_Of_Its_Cell) {
    // The translation puts the wall point 0.2 to the left of the cell's middle in x and level with
    // it in y and z. The profile is (1 - 0.512) * 1.1547 = 0.5635, so the tilt is about -0.225.
    const double profile = (1 - std::pow(1 - 0.2, 3)) * 2 / std::sqrt(3);
    expect_tilt("quilted 2 translate <0, -0.2, 0.5>", 2 * -0.2 * profile, 0);
}

// Average weights of 1 and 3 give a quarter and three quarters of the two tilts. As a map,
// gradient x is 0.3 at the wall point, hence 0.7 and 0.3. The checker is given one normal only, so
// moving it by one block uncovers a block that stays flat.
TEST(Normal, Maps_And_Averages_Mix_Other_Normals) {
    const double tilt = 3 * TILT_PER_SLOPE;
    expect_tilt("average normal_map { [gradient x, 3] [3 gradient y, 3] }", tilt / 4, tilt * 3 / 4);
    expect_tilt("gradient x normal_map { [0 gradient x, 3] [1 gradient y, 3] }", 0.7 * tilt, 0.3 * tilt);
    expect_tilt("checker normal { gradient x, 3 }", tilt, 0);
    expect_tilt("checker normal { gradient x, 3 } translate x", 0, 0);
}

// At x = 0.3 the five-pixel ramps are read at 1.5, where neighbouring pixels differ by 51 / 255 =
// 0.2 in brightness or by 1 in index. Times the bump sizes 2 and 0.3 this gives -0.4 and -0.3. In
// the last row the image is moved off the point, and once keeps it from repeating there.
TEST(Normal, Bump_Maps_Follow_Brightness_Or_Index) {
    const Workspace workspace;
    workspace.write("ramp.pgm", "P2 5 1 255  0 1 2 3 4\n");
    workspace.write("ramp.ppm", "P3 5 1 255  0 0 0  51 51 51  102 102 102  0 0 0  0 0 0\n");
    expect_tilt(R"(bump_map { ppm "ramp.ppm" bump_size 2 })", -0.4, 0, workspace);
    expect_tilt(R"(bump_map { pgm "ramp.pgm" use_index } 0.3)", -0.3, 0, workspace);
    expect_tilt(R"(bump_map { ppm "ramp.ppm" once } translate 2 * x)", 0, 0, workspace);
}

TEST(Normal, Bends_The_Rays_Of_A_Camera) {
    // The plane glows by itself with ambient 1, so a difference between two views can only come
    // from where the rays went. A bump size of 0 must leave them straight.
    const auto view = [](const std::string& normal) {
        return Render_Picture("camera { " + normal +
                              " } plane { z, 3 pigment { onion } finish { ambient 1 } }");
    };
    EXPECT_EQ(Different_Pixels(view(""), view("normal { bumps 0 }"), ONE_LEVEL), 0);
    EXPECT_GT(Different_Pixels(view(""), view("normal { bumps 0.5 }"), 0.1), 200);
}

}  // namespace
