// The camera statement and the ten projections, read off a dome whose colour is its position.
#include "maths/vector.h"
#include "support/program.h"

namespace {

// Must equal the radius written out in the sphere of DOME, or dome_colour predicts hits on another
// surface.
constexpr double DOME_RADIUS = 2;

// Ramp turns a coordinate c into the brightness c / 5 + 0.5 of one channel. The factor 3 makes up
// for the average over three equally weighted maps. On a dome of radius 2 the values stay between
// 0.1 and 0.9, so the gradient does not wrap round and no channel is clipped. Full ambient and no
// diffuse make the colour independent of any light.
const std::string DOME = R"(
    #macro Ramp(Axis) gradient Axis color_map { [0 rgb 0] [1 rgb 3*Axis] } scale 5 translate -2.5 #end
    sphere { 0, 2 hollow
        pigment { average pigment_map { [1 Ramp(x)] [1 Ramp(y)] [1 Ramp(z)] } }
        finish { ambient 1 diffuse 0 } })";

Picture dome_through(const std::string& camera_items, const std::string& switches = "") {
    return Render_Picture("camera { " + camera_items + " }" + DOME, switches);
}

// Solves |origin + t * d| = DOME_RADIUS for the positive t, then applies the same c / 5 + 0.5 as
// Ramp. The origin must lie inside the dome. From <0, 1, 0> along x, b is 0 and t is sqrt(4 - 1) =
// 1.732, so the hit <1.732, 1, 0> has the colour (0.846, 0.7, 0.5).
Pixel dome_colour(const Vector& origin, const Vector& direction) {
    const Vector d = Normalise(direction);
    const double b = Dot(origin, d);
    const Vector hit = origin + d * (std::sqrt(b * b - Length_Squared(origin) + Square(DOME_RADIUS)) - b);
    return {hit.x / 5 + 0.5, hit.y / 5 + 0.5, hit.z / 5 + 0.5};
}

// In a picture of 32 x 32, column 16 and row 15 are the middle; 24 and 7 lie half-way to the edge.
struct Sight {
    // Offsets from the middle are (x - 16) / 32 of the right vector and (15 - y) / 32 of the up
    // vector: column 24 gives 0.25, column 0 gives -0.5 and row 0 gives 15 / 32.
    std::string camera;
    int x;
    int y;
    Vector origin;
    // Need not have unit length, as dome_colour normalises it.
    Vector direction;
};

void expect_sights(const std::vector<Sight>& sights) {
    for (const auto& [camera, x, y, origin, direction] : sights) {
        EXPECT_THAT(dome_through(camera).at(x, y), Is_Colour(dome_colour(origin, direction))) << camera;
    }
}

TEST(Camera, EachKindProjectsItsOwnWay) {
    const double diagonal = std::sqrt(0.5);
    // A polynomial in the distance r from the middle, a r - b r^3 + c r^5, taken at r = 1/2, which
    // is why the divisors are 2, 8 and 32. It comes to about 0.702 radians, or 40 degrees above
    // the axis.
    const double dome_angle = 1.411269 / 2 - 0.09439 / 8 + 0.25674 / 32;
    // The expected directions follow from the offsets. With fisheye angle 360, column 8 is
    // half-way to the left edge, so it looks 180 / 2 = 90 degrees to the left, along -x. With
    // cylinder 1 angle 360, column 24 turns by 0.25 * 360 = 90 degrees and keeps its height of
    // 0.25. Orthographic cameras move the origin instead of the direction.
    expect_sights({
        {"", 0, 0, {}, {-0.665, 15.0 / 32, 1}},
        {"fisheye perspective right x angle 90", 0, 15, {}, {-1, 0, 1}},
        {"right 2*x orthographic", 24, 7, {0.5, 0.25, 0}, {0, 0, 1}},
        {"right x fisheye angle 360", 16, 15, {}, {0, 0, 1}},
        {"right x fisheye angle 360", 8, 15, {}, {-1, 0, 0}},
        {"right x fisheye angle 180", 16, 23, {}, {0, -1, 1}},
        {"right 6*x up 3*y direction 9*z fisheye angle 180", 24, 15, {}, {1, 0, 0}},
        {"right x ultra_wide_angle angle 180*pi", 24, 7, {}, {diagonal, diagonal, 0.5}},
        {"right x omnimax", 16, 7, {}, {0, std::sin(dome_angle), std::cos(dome_angle)}},
        {"right x panoramic", 24, 7, {}, {diagonal, 1, diagonal}},
        {"right x panoramic", 5, 31, {}, {0, -1, 0}},
        {"right x cylinder 1 angle 360", 24, 7, {}, {1, 0.25, 0}},
        {"right x cylinder 2 angle 360", 24, 7, {}, {0.25, 1, 0}},
        {"right x cylinder 3 angle 180", 24, 7, {0, 0.25, 0}, {1, 0, 1}},
        {"right x cylinder 4 angle 180", 24, 7, {0.25, 0, 0}, {0, 1, 1}},
        {"right x cylinder 5", 24, 7, {}, {0.25, 0.25, 1}},
    });
}

TEST(Camera, ItemsAimAndMoveIt) {
    // The default right vector is 1.33 long, so a quarter of it gives the 0.3325 found here. In
    // the orthographic case the look_at point is 3 away and the view widens with it, to an offset
    // of 0.25 * 3 = 0.75. Angle and look_at are given in both orders because the result must not
    // depend on it.
    expect_sights({
        {"location y look_at <5,1,0>", 24, 15, {0, 1, 0}, {1, 0, -0.3325}},
        {"right -x look_at x", 24, 15, {}, {1, 0, 0.25}},
        {"sky x look_at z", 16, 7, {}, {0.25, 0, 1}},
        {"location y look_at 0", 24, 7, {0, 1, 0}, {0.3325, -1, 0.25}},
        {"angle 90 look_at -x", 0, 15, {}, {-1, 0, -1}},
        {"look_at -x angle 90", 0, 15, {}, {-1, 0, -1}},
        {"right x look_at 3*z orthographic", 24, 7, {0.75, 0.75, 0}, {0, 0, 1}},
        {"translate -z rotate 90*y", 16, 7, {-1, 0, 0}, {1, 0.25, 0}},
        {"location y/4 scale <1,4,1>", 16, 7, {0, 1, 0}, {0, 1, 1}},
        {"matrix <0,1,0, -1,0,0, 0,0,1, 0,0,1>", 16, 7, {0, 0, 1}, {-0.25, 0, 1}},
    });
}

TEST(Camera, ADeclaredCameraIsCopiedWithItsNormal) {
    const std::string declared = "#declare Wavy = camera { look_at x normal { bumps 0.5 scale 0.2 } }";
    // The first camera changes its copy of Wavy, and the second one is what gets rendered. It must
    // still look from the origin, so the change may not reach the declared camera.
    const Picture wavy = Render_Picture(declared + "camera { Wavy location y } camera { Wavy }" + DOME);
    EXPECT_EQ(Different_Pixels(wavy, dome_through("look_at x normal { bumps 0.5 scale 0.2 }")), 0);
    // Without this check the equality above would also hold if the normal were ignored in both
    // pictures. More than 500 of the 1024 pixels have to differ by more than the tolerance.
    EXPECT_GT(Different_Pixels(wavy, dome_through("look_at x"), ONE_LEVEL), 500);
}

TEST(Camera, RoundPicturesAreTransparentOutsideTheirRim) {
    const Workspace workspace;
    workspace.write("scene.kvn", "camera { right x fisheye }" + DOME);
    // The alpha channel is extracted as a grey picture, which ppmtoppm turns into the colour
    // format that Decode_Ppm is given. White then means opaque.
    const Outcome outcome =
        workspace.shell("korvane +Iscene.kvn +W32 +H32 +FN +UA && pngtopam -alpha scene.png | ppmtoppm");
    const Picture opacity = Decode_Ppm(outcome.output);
    ASSERT_EQ(opacity.height, 32) << outcome.messages;
    const auto opaque = std::ranges::count(opacity.pixels, Pixel{1, 1, 1});
    // The rim is a circle of radius 16, whose area is about 804 pixels; the margin of 12 allows
    // for the pixels that it cuts.
    EXPECT_NEAR(opaque, PI * 16 * 16, 12);
    EXPECT_THAT(opacity.at(0, 0), Is_Grey(0));
    // One sample for each opaque pixel shows that no rays were spent outside the rim, though all
    // 1024 pixels are counted.
    EXPECT_THAT(outcome.messages,
                testing::ContainsRegex("Pixels: +1024 +Samples: +" + std::to_string(opaque)));

    const Picture omnimax = dome_through("right x omnimax");
    // Rows 28 and 2 are both 13 rows from the middle row 15, so the black one shows that the
    // omnimax picture is cut off nearer at the bottom than at the top.
    EXPECT_THAT(omnimax.at(16, 28), Is_Grey(0));
    EXPECT_THAT(omnimax.at(16, 2), Not(Is_Grey(0)));
}

TEST(Camera, BadItemsAreErrors) {
    // The large numbers sit just past what a double can hold, about 1.8e308. The square of 1.3e154
    // is 1.69e308 and still fits, but the sum of three such squares does not. 1e999 is already
    // infinite, and infinity minus infinity is not a number. In the last case the declared camera
    // comes after another item, where the parser expects the closing brace.
    Expect_Errors({
        {"camera { angle -1 }", "Negative viewing angle."},
        {"camera { angle 180 }", "Viewing angle has to be smaller than 180 degrees."},
        {"camera { location 1 look_at 1 }", "Camera location and look_at point must be different."},
        {"camera { blur_samples 0.9 }", "Illegal number of focal blur samples."},
        {"camera { blur_samples 1e30 }",
         "Illegal number of focal blur samples: at most 16777216 fit in memory."},
        {"camera { normal { } }", "No normal type given."},
        {"camera { angle 0 }",
         "Degenerate camera: at a viewing angle this close to 0 the direction would be endless."},
        {"camera { direction 0 }", "Degenerate camera: its direction has no length."},
        {"camera { direction 0 angle 60 }", "Degenerate camera: its direction has no length."},
        {"camera { location 1e300 scale 1e300 }", "Degenerate camera: its location is not finite."},
        {"camera { right 1e200 * x }",
         "Degenerate camera: its right vector is too long for the square of its length to be a number."},
        {"camera { direction 1.3e154 * z up 1.3e154 * y right 1.3e154 * x }",
         "its direction, up and right vectors together are too long for the square of a ray's length"},
        {"camera { look_at z focal_point 1e160 * z aperture 0.1 blur_samples 4 }",
         "its focal distance or aperture is too large for the square of a ray's length"},
        {"camera { aperture 1e200 blur_samples 4 }",
         "its focal distance or aperture is too large for the square of a ray's length"},
        {"camera { aperture 1e999 - 1e999 blur_samples 4 }",
         "Degenerate camera: its aperture is not finite."},
        {"#declare C = camera { } camera { location 1 C }", "No matching }"},
    });
}

TEST(Camera, DoubtfulItemsStillRender) {
    // Where a case expects Done Tracing, it is enough that the render runs to its end; the picture
    // is not looked at.
    Expect_Messages({
        {"camera { confidence 1 aperture 1 blur_samples 9 }" + DOME,
         "Illegal confidence value. Default is used."},
        {"camera { variance -1 }" + DOME, "Illegal variance value. Default is used."},
        {"camera { panoramic up <1,1,0> }" + DOME, "Camera vectors are not perpendicular."},
        {"camera { fisheye up 0 }" + DOME, "Done Tracing"},
        {"camera { aperture 1e100 blur_samples 3 }" + DOME, "Done Tracing"},
        {"camera { aperture 1 blur_samples 2000000 } sphere { -9 * z, 1 }", "Done Tracing"},
    });
}

TEST(Camera, AFarCameraSeesTheSkyAsANearOneDoes) {
    // The squares of these distances are beyond the range of numbers; the camera's own sums never square
    // them.
    const std::string sky =
        "sky_sphere { pigment { gradient <1, 2, 3> color_map { [0 rgb x] [0.5 rgb y] [1 rgb z] } } } "
        "sphere { 1e6 * y, 1 }";
    // A sky's colour depends on the direction alone, so a camera at 1e154 that looks at 0 must
    // match one at 0 that looks at -1. In the last pair even the difference of the two points,
    // 2e308, is beyond a double, so the direction cannot be had by plain subtraction.
    for (const auto& [far, near] : {std::pair{"location 1e154 look_at 0", "look_at -1"},
                                    {"location 1e154 angle 60 look_at 0", "angle 60 look_at -1"},
                                    {"location -1e308 look_at 1e308", "look_at 1"}}) {
        EXPECT_EQ(Different_Pixels(Render_Picture("camera { " + std::string(far) + " }" + sky),
                                   Render_Picture("camera { " + std::string(near) + " }" + sky), ONE_LEVEL),
                  0)
            << far;
    }
}

}  // namespace
