// A polygon lies in the plane z = 0 of its own space, where counting crossings tells what is within it.
#include "objects/basic/polygon.h"

#include <algorithm>

#include "core/messages.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this, in the polygon's own space, are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-8;

// The box is at least this thick on either side.
constexpr double BBOX_MARGIN = 1e-3;

struct Polygon_Data {
    static constexpr auto DESCRIPTION = "polygon points";

    Array<UV_Vector> points{Mem_Allocator<UV_Vector>(DESCRIPTION)};
    // The corners of the rectangle that holds every point. A last outline left open can enclose a strip
    // that runs out of it without end; the patch stops here, where its box does.
    UV_Vector lower = {INFINITY, INFINITY};
    UV_Vector upper = {-INFINITY, -INFINITY};
};

struct Polygon : Object_Header {
    static constexpr auto DESCRIPTION = "polygon";

    Transform_Pair transform;
    Vector normal;
    Shared<const Polygon_Data> data;
};

// Edges to the right of the point count; a corner level with it counts as above.
bool Test_In_Polygon(std::span<const UV_Vector> points, const UV_Vector& p) {
    bool inside = false;
    std::size_t start = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const UV_Vector& a = points[i - 1];
        const UV_Vector& b = points[i];
        const bool ends_above = b.v >= p.v;
        if ((a.v >= p.v) != ends_above) {
            inside ^= ((b.v - p.v) * (a.u - b.u) >= (b.u - p.u) * (a.v - b.v)) == ends_above;
        }
        // The step from a closed outline to the next is no edge; a lone last point makes no outline of its
        // own and is joined to the closing point by one.
        if (b == points[start] && i + 2 < points.size()) start = ++i;
    }
    return inside;
}

std::optional<double> Intersect_Polygon(const Ray& ray, const Polygon& polygon) {
    const Local_Ray local = Make_Local_Ray(ray, polygon.transform);
    const double depth = -local.ray.origin.z / local.ray.direction.z;
    if (!(std::abs(local.ray.direction.z) >= EPSILON && depth >= MIN_DEPTH && depth <= MAX_DEPTH)) return {};
    const Vector p = Point_At(local.ray, depth);
    const Polygon_Data& data = *polygon.data;
    const bool within_points =
        p.x >= data.lower.u && p.x <= data.upper.u && p.y >= data.lower.v && p.y <= data.upper.v;
    if (!within_points || !Test_In_Polygon(data.points, {p.x, p.y})) return {};
    return depth / local.stretch;
}

bool All_Polygon_Intersections(const Polygon& polygon, const Ray& ray, Istack& stack) {
    if (polygon.flags.has(OBJ_DEGENERATE)) return false;
    const std::optional<double> depth = Intersect_Polygon(ray, polygon);
    return Count_Test(Test_Stat::Polygon_Tests, depth.has_value()) && Push_Hit(stack, polygon, ray, *depth);
}

Vector Polygon_Normal(const Polygon& polygon, const Istack_Entry&) { return polygon.normal; }

void Compute_Polygon_BBox(Polygon& polygon) {
    BBox box = EMPTY_BBOX;
    for (const UV_Vector& p : polygon.data->points) {
        box = Enclose(box, Transform_Point({p.u, p.v, 0}, polygon.transform));
    }
    const Vector margin = Uniform_Vector(BBOX_MARGIN);
    polygon.bbox = Overlap({box.lower - margin, box.upper + margin}, UNBOUNDED_BBOX);
}

void Transform_Polygon(Polygon& polygon, const Transform_Pair& transform) {
    polygon.transform = Combine_Transforms(polygon.transform, transform);
    polygon.normal = Normalise(Transform_Normal({0, 0, 1}, polygon.transform));
    Compute_Polygon_BBox(polygon);
}

constexpr Shape_Methods<Polygon> POLYGON_SLOTS = {
    .all_intersections = All_Polygon_Intersections,
    .normal = Polygon_Normal,
    .transform = Transform_Polygon,
    .invert = Shape_Methods<Polygon>::nothing_to_invert,
};
constexpr Object_Methods Polygon_Methods = Adapt_Methods<POLYGON_SLOTS>();

// The rotation that takes z = 0 to the plane of the first three points that span one.
std::optional<Transform_Pair> plane_rotation(std::span<const Vector> points) {
    const auto is_apart = [&](const Vector& p) { return Length_Squared(p - points[0]) > EPSILON; };
    const auto second = std::ranges::find_if(points, is_apart);
    const auto normal_with = [&](const Vector& p) { return Cross(*second - points[0], p - points[0]); };
    const auto third = std::find_if(second, points.end(), [&](const Vector& p) {
        return is_apart(p) && Length_Squared(normal_with(p)) > EPSILON;
    });
    if (third == points.end()) return {};

    const Vector w = Normalise(normal_with(*third));
    const Vector u = Normalise(Cross(*third - points[0], w));
    const Vector v = Cross(w, u);
    const Matrix4 rotation = {{{u.x, u.y, u.z, 0}, {v.x, v.y, v.z, 0}, {w.x, w.y, w.z, 0}, {0, 0, 0, 1}}};
    return Transform_Pair{rotation, Matrix_Transpose(rotation)};
}

void reject(Polygon& polygon, const char* message) {
    polygon.flags.set(OBJ_DEGENERATE);
    Warning_Message(0, "%s", message);
}

}  // namespace

Object Create_Polygon(std::span<const Vector> points) {
    Owned<Polygon> polygon = Create_Object<Polygon>(Polygon_Methods);
    const std::optional<Transform_Pair> rotation = plane_rotation(points);
    if (rotation) polygon->transform = *rotation;
    else reject(*polygon, "Points in polygon are co-linear. Ignoring polygon.\n");

    const Shared<Polygon_Data> data = Make_Shared<Polygon_Data>();
    for (const Vector& point : points) {
        const Vector p = Inverse_Transform_Direction(point - points[0], polygon->transform);
        if (rotation && !(std::abs(p.z) <= EPSILON)) {
            reject(*polygon, "Points in polygon are not co-planar. Ignoring polygons.\n");
        }
        data->points.push_back({p.x, p.y});
        data->lower = {std::min(data->lower.u, p.x), std::min(data->lower.v, p.y)};
        data->upper = {std::max(data->upper.u, p.x), std::max(data->upper.v, p.y)};
    }
    polygon->data = data;
    Transform_Polygon(*polygon, Translation_Transform(points[0]));
    return polygon;
}
