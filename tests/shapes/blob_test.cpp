/*
 * Checks blobs against simpler solids, against their own inside test, against known depths along a
 * ray and by the colours they show. A blob's surface lies where the summed fields of its
 * components equal the threshold, and most expected values here follow from the field of one
 * component, strength * (1 - r^2 / radius^2)^2, which is zero from the radius outwards. CLUSTER
 * supplies the general case, and hand-made blobs supply the special ones.
 */
#include <random>

#include "support/program.h"
#include "support/same_solid.h"
#include "support/shape_properties.h"

namespace {

// Mixes the ways to write a component, with a stretched and turned sphere, and a negative strength
// that takes away from the field of its neighbours.
const std::string CLUSTER = R"(threshold 0.4
    sphere { <-0.5, 0, 0>, 1.2, 1 }
    sphere { 0, 1, strength 1.5 scale <1.4, 0.5, 0.8> rotate <20, 30, 40> translate 0.5 * x }
    cylinder { <0, -1, -0.5>, <0.3, 1.2, 0.4>, 0.6, 2 }
    component -1.5, 0.6, <-0.6, 0.2, -0.5>)";

TEST(Blob, HasTheSharedProperties) {
    // In the last row the field is 0 far away, which is above -0.25. It falls below that where (1
    // - r^2 / 2.25)^2 > 0.25, so the bubble has a radius of about 1.06.
    Expect_Shape_Properties({
        {"blob { " + CLUSTER + " }"},
        {"blob { " + CLUSTER + " hierarchy off sturm }"},
        {"blob { threshold -0.25 sphere { 0, 1.5, -1 } }"},  // all space but a bubble
    });
}

// With the strength 1, the threshold 9/16 is reached at half the radius.
TEST(Blob, OneComponentMatchesASphereOrACapsule) {
    const auto blob = [](const std::string& component) {
        return "blob { threshold 9/16 " + component + " }";
    };
    const std::string squash = "scale <1.8, 0.35, 0.6> rotate <10, 20, -45> translate 0.1";
    // Each expected radius is half the component's: 2.2 gives 1.1, and 0.002 scaled by 1100 gives
    // 1.1 too. In the second row the centre x turns to y, scales to -1.9 * y and moves to 0.1 * y.
    // The last row's cylinder is a millionth longer at each end, so that it overlaps the spheres.
    Expect_Same_Solids({
        {blob("component 1, 2.2, <0.07, 0, 0>"), "sphere { <0.07, 0, 0>, 1.1 }"},
        {blob("sphere { x, 1, 1 rotate 90 * z scale -1.9 translate 2 * y }"), "sphere { 0.1 * y, 0.95 }"},
        {blob("sphere { 0, 2, 1 " + squash + " }"), "sphere { 0, 1 " + squash + " }"},
        {blob("sphere { 0, 0.002, 1 }  scale 1100"), "sphere { 0, 1.1 }"},
        {blob("cylinder { -0.5 * z, 0.75 * z, 1.3, 1 }"),
         "merge { cylinder { -0.500001 * z, 0.750001 * z, 0.65 } sphere { -0.5 * z, 0.65 } sphere { 0.75 * "
         "z, 0.65 } }"},
    });
}

TEST(Blob, NoRayThatGetsInsideMissesTheSurface) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto random_point = [&] { return Vector{unit(random), unit(random), unit(random)}; };
    const Object blob = Parse_Test_Object("blob { " + CLUSTER + " }");
    for (int trial = 0; trial < 20000; ++trial) {
        const Vector point = random_point() * 1.3;
        const Vector direction = Normalise(random_point());
        const std::vector<double> depths = Hit_Depths(*blob, point - 10 * direction, direction);
        // The ray starts 10 before the point, outside every component. Each crossing switches
        // between outside and inside, so an odd number of them before depth 10 means that the
        // point is inside.
        const auto passed =
            std::count_if(depths.begin(), depths.end(), [](double depth) { return depth < 10; });
        ASSERT_EQ(passed % 2 == 1, Inside_Object(point, *blob)) << "trial " << trial;
    }
}

// Along this ray the field dips under the threshold and rises again between two places where a component
// starts or stops to count, while both ends of that stretch lie well above it. The depths come from bisecting
// the field along the ray.
TEST(Blob, ADipWithinOnePieceIsNotSkipped) {
    const Object blob = Parse_Test_Object(
        "blob { threshold 0.4 sphere { <-0.98, 0.67, 0.08>, 1.83, 2 }"
        "       sphere { <0.66, 0.11, -0.55>, 0.46, -0.5 } sphere { <0.96, 0.69, 0.27>, 1.35, 2 } }");
    // The ray is outside the blob between the second and third depths. A solver that looked only
    // at the ends of that stretch would return just the first and last.
    EXPECT_THAT(Hit_Depths(*blob, {2.3422152220148655, 2.3558830135205593, 0.018793038390912287},
                           {-0.7269760931307773, -0.646200971671802, -0.23222847419455386}),
                testing::Pointwise(testing::DoubleNear(1e-7), {1.4303968300041467, 2.8879655371545434,
                                                               3.101922514401223, 3.878823437821099}));
}

TEST(Blob, TexturesBlendByFieldAndMoveWithTheirOwners) {
    const auto centre = [](const std::string& objects) {
        return Render_Picture(
                   "camera { orthographic location -5 * z } #default { finish { ambient 1 diffuse 0 } }" +
                   objects)
            .centre();
    };
    // The components at the origin share a radius, so their weights are the sizes of their
    // strengths, 1, 1, 1 and 2 out of 5. Red and green get 0.2 each, and the two without a texture
    // take the blob's blue, 0.6. The sphere at 3 * x does not reach this ray.
    EXPECT_THAT(
        centre(
            "blob { sphere { 0, 1, 1 pigment { red 1 } } sphere { 0, 1, -1 texture { pigment { green 1 } } }"
            "       sphere { 0, 1, 1 } sphere { 0, 1, 2 } sphere { 3 * x, 1, 2 pigment { rgb 1 } } pigment { "
            "blue 1 } }"),
        Is_Colour({0.2, 0.2, 0.6}));
    // Only the second object is in the scene; Other is just declared. The gradient has moved by
    // -0.2 - 0.4, so x = 0 shows 0.6. If Other's shift of 0.1 reached the pigment as well, it
    // would show 0.5.
    EXPECT_THAT(
        centre("#declare B = blob { sphere { 0, 2, 2 pigment { gradient x color_map { [0 rgb 0] [1 rgb 1] } }"
               "                             translate -0.2 * x } }"
               "#declare Other = object { B translate x * 0.1 } object { B translate -0.4 * x }"),
        Is_Grey(0.6));
}

TEST(Blob, AClearComponentLetsLightThrough) {
    const auto floor = [](const std::string& pigment) {
        return Render_Picture(
                   "camera { location <0, 1, -3> look_at 0 } light_source { 9 * y, rgb 1 }"
                   "plane { y, 0 pigment { rgb 1 } finish { ambient 0 diffuse 1 } }"
                   "blob { sphere { 4 * y, 1, 2 " +
                   pigment + " } pigment { rgb 1 } }")
            .centre();
    };
    // The blob hangs between the lamp and the spot in view. Without a pigment of its own the
    // component takes the blob's opaque one and blocks the light.
    EXPECT_THAT(floor(""), Is_Grey(0));
    EXPECT_THAT(floor("pigment { rgbt 1 }"), Is_Grey(1));
}

TEST(Blob, BadComponentsAreReported) {
    Expect_Errors({
        {"blob { threshold 1 }", "Need at least one component in a blob."},
        {"blob { cylinder { x, x, 1, 1 } }", "Degenerate cylindrical component in blob."},
    });
    // Unlike the errors above, a zero radius or strength is only expected to bring a message.
    Expect_Messages({
        {"blob { sphere { 0, 0, 1 } }", "Degenerate Blob element"},
        {"blob { sphere { 0, 1, 0 } }", "Degenerate Blob element"},
    });
}

}  // namespace
