// Triangles, meshes and polygons.
#include "objects/basic/mesh_data.h"
#include "support/program.h"
#include "support/shape_properties.h"

namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Corners alternate with their normals, and the three corners lie in the plane z = 0. The brace is
// left open so that a test can add modifiers before it closes the shape.
const std::string SMOOTH =
    "smooth_triangle { <-1.5, -1, 0>, <-1, -1, -2>, <1.5, -1, 0>, <2, 0, -2>, <0, 1.5, 0>, <0, 1, -1> ";

// The eight faces |x| + |y| + |z| = 1.5, flat or with the normals of a sphere.
std::string octahedron(bool smooth = false) {
    std::string text;
    // The three bits of the face number choose the signs of its corners: face 5 is binary 101,
    // which gives -1.5 * x, 1.5 * y, -1.5 * z.
    for (int face = 0; face < 8; ++face) {
        text += smooth ? "smooth_triangle { " : "triangle { ";
        for (const Axis axis : AXES) {
            const std::string corner =
                std::string((face >> axis & 1) != 0 ? "-" : "") + "1.5 * " + "xyz"[axis];
            // A smooth triangle wants a normal after each corner. The corner itself serves, since
            // it points straight away from the centre.
            text += (axis == X ? "" : ", ") + corner + (smooth ? ", " + corner : "");
        }
        text += " }\n";
    }
    return text;
}

// Zero on the faces and negative inside, but not a true distance: at (1, 1, 0) it gives 0.5, while
// the nearest face is about 0.29 away.
double from_octahedron(const Vector& p) { return Dot(Abs(p), {1, 1, 1}) - 1.5; }

// A square between 1 and 1.5 from the centre on each axis: an outline with a hole.
const std::string FRAME =
    "polygon { 10, <-1.5, -1.5>, <1.5, -1.5>, <1.5, 1.5>, <-1.5, 1.5>, <-1.5, -1.5>,"
    "<-1, -1>, <1, -1>, <1, 1>, <-1, 1>, <-1, -1> }";

TEST(PatchShapes, HaveTheShapeProperties) {
    Expect_Shape_Properties({
        {"triangle { 1.5 * x, 1.5 * y, -1.5 * z }", Shape_Kind::Patch, from_octahedron},
        {SMOOTH + "}", Shape_Kind::Patch, [](const Vector& p) { return p.z; }, false},
        {"mesh { " + octahedron() + "}", Shape_Kind::Patch, from_octahedron},
        {"mesh { " + octahedron(true) + "hierarchy off }", Shape_Kind::Patch, from_octahedron, false},
        {FRAME, Shape_Kind::Patch,
         [](const Vector& p) {
             // The second term is at most zero where the largest coordinate lies between 1 and
             // 1.5, so the whole is zero just on the frame. At the centre of the hole it is |0 -
             // 1.25| - 0.25 = 1.
             return std::max(std::abs(p.z), std::abs(Max_Component(Abs(p)) - 1.25) - 0.25);
         }},
    });
}

TEST(PatchShapes, TheSameSurfaceLooksTheSame) {
    const std::string faces = octahedron() + "scale <1.4, 1, 0.6> rotate 10 ";
    // The mesh must look like the separate triangles both with its hierarchy and with `hierarchy
    // off`, so a fault in either way of finding triangles shows up here.
    Expect_Same_Look(
        {"union { " + faces + "}", "mesh { " + faces + "}", "mesh { " + faces + "hierarchy off }"});
    // The first three points lie on one line and so cannot give the plane of the polygon by
    // themselves. The later ones fix it as y = z.
    Expect_Same_Look({"polygon { 6, -x, 0, x, <1, 1, 1>, <-1, 2, 2>, -x }",
                      "triangle { -x, x, <1, 1, 1> } triangle { -x, <-1, 2, 2>, <1, 1, 1> }"});
    // The matrix has the same diagonal as the scale, and its negative z factor makes it a mirror
    // too. Points and normals must come out alike however the transform is written.
    Expect_Same_Look(
        {SMOOTH + "matrix <1, 0, 0, 0, 0.5, 0, 0, 0, -3, 0, 0, 0> }", SMOOTH + "scale <1, 0.5, -3> }"});
}

TEST(Triangle, BlendsItsNormalsByArea) {
    const std::string smooth = "smooth_triangle { 0, 2 * z, x, <1, 0, 1>, y, <0, 3, 4> ";
    // The hit at x = 0.6, y = 0.5 is at x = 0.3, y = 0.5 before the scaling, so the corners 0, x
    // and y weigh 0.2, 0.3 and 0.5. The given normals are brought to unit length before they are
    // blended: <0, 3, 4> counts as <0, 0.6, 0.8>.
    const Vector blend = 0.2 * Vector{0, 0, 1} + 0.3 * Normalise({1, 0, 1}) + 0.5 * Vector{0, 0.6, 0.8};
    for (const std::string& text :
         {smooth + "scale <2, 1, 1> }", "mesh { " + smooth + "} scale <2, 1, 1> }"}) {
        const Object triangle = Parse_Test_Object(text);
        const Vector normal = Hit_Normal(Nearest_Hit(*triangle, {{0.6, 0.5, 1}, {0, 0, -1}}).value());
        // Normals transform by the inverse of the scale, hence the division by <2, 1, 1>, and need
        // normalising again afterwards.
        EXPECT_LT(Length(normal - Normalise(blend / Vector{2, 1, 1})), 1e-6) << text;
    }
}

TEST(Triangle, NoRaySlipsThroughASharedEdgeOrCorner) {
    for (const std::string kind : {"union", "mesh"}) {
        const Object solid = Parse_Test_Object(kind + " { " + octahedron() + "rotate <11, 22, 33> }");
        for (int i = 0; i < 3000; ++i) {
            // Even rays aim at the corner on the y axis, where four faces meet; odd ones aim at
            // points spread along the edge from there to the corner on the x axis.
            const double share = i % 2 == 0 ? 0 : i / 3000.0;
            const Vector on_edge =
                Transform_Point(Vector{share, 1 - share, 0} * 1.5, Rotation_Transform({11, 22, 33}));
            // No coordinate exceeds 0.4, so the origin is at most 0.69 from the centre, while the
            // faces are 0.87 away. Each ray thus starts inside the closed surface, and finding no
            // hit means that it slipped between two triangles.
            const Vector origin = Vector{std::sin(i), std::sin(i * 1.7), std::sin(i * 2.3)} * 0.4;
            ASSERT_THAT(Hit_Depths(*solid, origin, on_edge - origin), Not(IsEmpty())) << kind << ' ' << i;
        }
    }
}

TEST(PatchShapes, DegenerateOnesWarnAndAreNeverHit) {
    const std::string remove = "Degenerate triangle. Please remove.";
    const std::vector<Scene_Message> cases = {
        {"triangle { -x, 0, x }", remove},
        {"smooth_triangle { -1, z, x, 0, y, z }", remove},
        {"smooth_triangle { <-1, -1>, z, x, -z, y, z }", remove},
        {"polygon { 4, -x, 0, x, -x rotate 90 * z }", "Points in polygon are co-linear. Ignoring polygon.\n"},
        {"polygon { 4, 0, 0, 0, 0 }", "Points in polygon are co-linear. Ignoring polygon.\n"},
        {"polygon { 5, -x, -y, x, <0, 1, 1e-6>, -x }",
         "Points in polygon are not co-planar. Ignoring polygons.\n"},
    };
    Expect_Messages(cases);
    // A degenerate shape still yields an object after its warning. It must give no hits, and its
    // box must stay small, so that leftover extreme bounds do not spread to whatever holds it.
    for (const Scene_Message& degenerate : cases) {
        const Object object = Parse_Test_Object(degenerate.scene_text);
        EXPECT_THAT(Hit_Depths(*object, {0, 0, -5}, {0, 0, 1}), IsEmpty()) << degenerate.scene_text;
        EXPECT_LT(Length(Lengths(object->bbox)), 10) << degenerate.scene_text;
    }
}

TEST(Polygon, ClosesItsLastOutline) {
    const std::string first = "0, x, y, 0, ";
    // The return to 0 closes the first outline after four points. The last three begin a second
    // one that does not come back to <3, 1>, which is what the warning is about.
    const std::string open = "polygon { 7, " + first + "<3, 1>, <2, 0>, <4, -1> }";
    EXPECT_THAT(Render(open).messages, HasSubstr("Polygon not closed. Closing it."));
    EXPECT_THAT(Render("polygon { 5, " + first + "2 * x }").messages, Not(HasSubstr("not closed")));

    const Object islands = Parse_Test_Object(open);
    // At y = 0.1 the first triangle spans x from 0 to 0.9 and the second from 2.1 to 3.45. So 0.5
    // and 3 are hits, and 1.5 falls in the gap between the two.
    for (const auto& [x, hits] : {std::pair{-0.5, 0}, {0.5, 1}, {1.5, 0}, {3.0, 1}, {4.0, 0}}) {
        EXPECT_THAT(Hit_Depths(*islands, {x, 0.1, -1}, {0, 0, 1}), SizeIs(hits)) << x;
    }
}

// The triangle (0, 0), (1, 0), (0, 1) and the edge from (0, 0) to (2, 1): a point is within when a line to
// its right crosses one or three of these edges, and it lies in the box of the points.
TEST(Polygon, JoinsALoneLastPointToTheClosedOutlineBeforeIt) {
    const Object polygon = Parse_Test_Object("polygon { 5, 0, x, y, 0, <2, 1> }");
    // At (0.5, 0.1) only the slanted side, at x = 0.9, lies to the right: one crossing, a hit. At
    // (0.1, 0.1) the added edge at x = 0.2 is crossed too, which makes two, a miss. From (-0.5,
    // 0.5) three edges are crossed, and only the box, which begins at x = 0, rules the point out.
    for (const auto& [x, y, hits] : {
             std::tuple{0.5, 0.1, 1},  // in the triangle, right of the edge
             {0.1, 0.1, 0},            // in the triangle, left of the edge
             {0.25, 0.5, 0},           // the same
             {0.75, 0.5, 1},           // out of the triangle, left of the edge
             {0.5, 0.9, 1},            // the same
             {1.5, 0.5, 0},            // right of them all
             {-0.5, 0.5, 0},           // left of them all, where the strip that they enclose leaves the box
         }) {
        EXPECT_THAT(Hit_Depths(*polygon, {x, y, -1}, {0, 0, 1}), SizeIs(hits)) << x << ", " << y;
    }
}

TEST(PatchShapes, Errors) {
    // A mesh whose triangles are all rejected must end in the same error as one that was written
    // empty.
    Expect_Errors({
        {"polygon { 2, x, y }", "Polygon needs at least three points."},
        {"polygon { 1e30, x, y, z }", "expected"},
        {"mesh { }", "No triangles in triangle mesh.\n"},
        {"mesh { triangle { x, x, y } smooth_triangle { x, 0, y, 1, z, 1 } triangle { x, y, 1e60 } }",
         "No triangles in triangle mesh.\n"},
        {"mesh { triangle { x, y, z texture { pigment { rgb 1 } } } }", "texture identifier expected"},
    });
}

TEST(Mesh, StoresEachPointOnce) {
    constexpr std::uint32_t COUNT = 50000;
    Mesh_Point_Table table;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t i = 0; i < COUNT; ++i) {
            // On the second pass z is the rounding error of sin(2 * PI), about 2e-16 in size. Such
            // points must be found again under their old index instead of being stored anew.
            const double rounding = pass * std::sin(2 * PI);
            ASSERT_EQ(Mesh_Hash_Point(table, {i % 200 * 1e-5, std::floor(i / 200.0) - 100, rounding}), i);
        }
    }
    // The point (0, 1, 0) is in the table. One float step above it, about 1.2e-7 away, is already
    // a different point and takes the next free index, so the tolerance must lie between these two
    // sizes.
    EXPECT_EQ(Mesh_Hash_Point(table, {0, std::nextafter(1.0F, 2.0F), 0}), COUNT);
}

TEST(Mesh, EachCopyTakesItsTriangleTexturesAlong) {
    const std::string stripes =
        "#declare Stripes = texture { pigment { gradient x color_map { [0 rgb x] [1 rgb z] } } }";
    const std::string face = "triangle { <-1, -1>, <1, -1>, y texture { Stripes } }";
    // The copies are moved and turned after the texture was given, so the stripes must move and
    // turn with the triangle. The mesh is declared once and placed twice, and one copy must not
    // disturb the texture of the other.
    const auto placed = [&](const std::string& object) {
        return "object { " + object + " translate -1.3 * x } object { " + object +
               " rotate 40 * z translate x }";
    };
    Expect_Same_Look({stripes + placed(face), stripes + "#declare M = mesh { " + face + " }" + placed("M")});
}

TEST(Mesh, TrianglesAreShadedAndCastShadowsWithTheirOwnTextures) {
    // T is declared anew between the triangles, so each must keep the texture that T stood for
    // when it was read. The last triangle names none and takes the pigment of the whole, and the
    // plane behind them, at z = 1, shows the shadows.
    const std::string faces =
        "#declare T = texture { pigment { rgb x } } triangle { -x, -y, 0 texture { T } }"
        "#declare T = texture { pigment { rgb y } } triangle { x, -y, 0 texture { T } }"
        "#declare T = texture { pigment { rgbf <0, 0.5, 1, 0.8> } } triangle { -x, y, 0 texture { T } }"
        "triangle { x, y, 0 } pigment { rgb <1, 1, 0> } scale 2 translate 0.01 } plane { -z, -1 }";
    Expect_Same_Look({"union { " + faces, "mesh { " + faces});
}

TEST(Mesh, ShowsItsFarSideWhereItsParentRemovesTheNearOne) {
    const Object half =
        Parse_Test_Object("merge { mesh { " + octahedron() + "} box { <-2, -2, -2>, <2, 2, 0> } }");
    // The ray meets the mesh at z = -1 and z = 1, and the box at z = -2 and z = 0. The near side
    // of the mesh, at depth 4, is inside the box and goes. The box's own exit at depth 5 stays,
    // though it lies between the two sides, because a mesh does not count as filled.
    EXPECT_THAT(Hit_Depths(*half, {0.25, 0.25, -5}, {0, 0, 1}),
                ElementsAre(DoubleEq(3), DoubleEq(5), DoubleEq(6)));
}

}  // namespace
