// Triangles keep their corners in world space, so a ray needs no transform to meet them.
#include "objects/basic/triangle.h"

#include <algorithm>

#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// Holds a triangle as world-space corners, with a normal, a box and a degenerate flag derived from
// them. Creation and transforms write the corners first and then call the matching compute
// function, which renews the derived values. The ray test is shared by both kinds and stores the
// corner weights with each hit, from which the smooth kind later blends its normal.
struct Triangle : Object_Header {
    static constexpr auto DESCRIPTION = "triangle";

    Vector_Triple corners;
    Vector normal;
};

struct Smooth_Triangle : Triangle {
    static constexpr auto DESCRIPTION = "smooth triangle";

    Vector_Triple corner_normals;  // a transform changes their lengths, and with that their weights
};

void Compute_Triangle(Triangle& triangle) {
    const Vector face = Face_Normal(triangle.corners);
    // Written as a negation so that a NaN length also counts as degenerate.
    if (!(Length(face) > 0)) triangle.flags.set(OBJ_DEGENERATE);
    triangle.normal = Safe_Normalise(face);
    triangle.bbox = Overlap(UNBOUNDED_BBOX, Triangle_BBox(triangle.corners));
}

void Compute_Smooth_Triangle(Smooth_Triangle& triangle) {
    Compute_Triangle(triangle);
    // The face normal's sign depends on the order of the corners, so the first corner normal picks
    // the side. With a face normal of +z and a first corner normal of -z, all three must lean
    // towards -z. One lying exactly in the plane gives 0 and fails.
    const Vector side =
        Dot(triangle.normal, triangle.corner_normals[0]) < 0 ? -triangle.normal : triangle.normal;
    const auto on_that_side = [&](const Vector& normal) { return Dot(normal, side) > 0; };
    if (!std::ranges::all_of(triangle.corner_normals, on_that_side)) triangle.flags.set(OBJ_DEGENERATE);
}

template <typename Shape>
bool All_Triangle_Intersections(const Shape& triangle, const Ray& ray, Istack& stack) {
    const auto hit = Intersect_Triangle(ray, triangle.corners);
    // A degenerate triangle is refused here, after the geometry test, so it never yields a hit.
    const bool met =
        hit && hit->depth >= MIN_DEPTH && hit->depth <= MAX_DEPTH && !triangle.flags.has(OBJ_DEGENERATE);
    // The hit is dereferenced only once it is known to exist. The two weights travel in kind_real1
    // and kind_real2 to Smooth_Triangle_Normal; the flat normal ignores them.
    return Count_Test(Test_Stat::Triangle_Tests, met) &&
           Push_Hit(stack, triangle, ray, hit->depth,
                    {.kind_real1 = hit->weight2, .kind_real2 = hit->weight3});
}

Vector Triangle_Normal(const Triangle& triangle, const Istack_Entry&) { return triangle.normal; }

Vector Smooth_Triangle_Normal(const Smooth_Triangle& triangle, const Istack_Entry& hit) {
    // The first corner gets the remaining share: weights of 0.25 and 0.25 leave it 0.5. As all
    // corner normals lean to one side, the blend cannot cancel out to zero.
    return Normalise(
        Interpolate_Corners(triangle.corner_normals, hit.detail.kind_real1, hit.detail.kind_real2));
}

void Transform_Triangle(Triangle& triangle, const Transform_Pair& transform) {
    for (Vector& corner : triangle.corners) corner = Transform_Point(corner, transform);
    // The normal is rebuilt from the moved corners instead of being transformed, which also
    // catches a transform that flattens the triangle.
    Compute_Triangle(triangle);
}

void Transform_Smooth_Triangle(Smooth_Triangle& triangle, const Transform_Pair& transform) {
    for (Vector& corner : triangle.corners) corner = Transform_Point(corner, transform);
    // Must come before the compute call, which compares these normals with the new face.
    for (Vector& normal : triangle.corner_normals) normal = Transform_Normal(normal, transform);
    Compute_Smooth_Triangle(triangle);
}

// There is no inside slot, since a triangle encloses no space.
constexpr Shape_Methods<Triangle> TRIANGLE_SLOTS = {
    .all_intersections = All_Triangle_Intersections<Triangle>,
    .normal = Triangle_Normal,
    .transform = Transform_Triangle,
    .invert = Shape_Methods<Triangle>::nothing_to_invert,
};
constexpr Object_Methods Triangle_Methods = Adapt_Methods<TRIANGLE_SLOTS>();

constexpr Shape_Methods<Smooth_Triangle> SMOOTH_TRIANGLE_SLOTS = {
    .all_intersections = All_Triangle_Intersections<Smooth_Triangle>,
    .normal = Smooth_Triangle_Normal,
    .transform = Transform_Smooth_Triangle,
    .invert = Shape_Methods<Smooth_Triangle>::nothing_to_invert,
};
constexpr Object_Methods Smooth_Triangle_Methods = Adapt_Methods<SMOOTH_TRIANGLE_SLOTS>();

}  // namespace

Object Create_Triangle(const Vector_Triple& corners) {
    Owned<Triangle> triangle = Create_Object<Triangle>(Triangle_Methods, {KIND_PATCH});
    triangle->corners = corners;
    Compute_Triangle(*triangle);
    return triangle;
}

Object Create_Smooth_Triangle(const Vector_Triple& corners, const Vector_Triple& unit_normals) {
    Owned<Smooth_Triangle> triangle =
        Create_Object<Smooth_Triangle>(Smooth_Triangle_Methods, {KIND_PATCH, KIND_SMOOTH_NORMALS});
    triangle->corners = corners;
    triangle->corner_normals = unit_normals;
    // Needs both corners and normals in place, as it checks one against the other.
    Compute_Smooth_Triangle(*triangle);
    return triangle;
}

std::optional<Vector_Triple> Triangle_Vertices(const Object_Header& object) {
    const Triangle* triangle = Shape_If<Triangle>(object, Triangle_Methods);
    // Each kind has its own method table, so a smooth triangle fails the first lookup and needs
    // this second one.
    if (!triangle) triangle = Shape_If<Smooth_Triangle>(object, Smooth_Triangle_Methods);
    return triangle ? std::optional(triangle->corners) : std::nullopt;
}
