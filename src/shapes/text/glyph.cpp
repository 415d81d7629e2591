// Both the faces and the walls of a glyph come down to where its outline crosses a line in the plane.
#include "shapes/text/glyph.h"

#include "core/small_list.h"
#include "objects/shape_methods.h"

namespace {

// Hits nearer than this are the surface the ray has just left.
constexpr double MIN_DEPTH = 1e-6;

// Gives the box of a glyph without depth some thickness.
constexpr double FACE_MARGIN = 1e-6;

struct Glyph_Object : Object_Header {
    static constexpr auto DESCRIPTION = "ttf";

    Shared<const Glyph_Outline> outline;
    double front = 0;  // z of the two faces
    double back = 1;
    Transform_Pair transform;
};

UV_Vector point_on(const Glyph_Arc& arc, double t) {
    return Square(1 - t) * arc.start + 2 * t * (1 - t) * arc.control + Square(t) * arc.end;
}

UV_Vector tangent_of(const Glyph_Arc& arc, double t) {
    const UV_Vector tangent = (1 - t) * (arc.control - arc.start) + t * (arc.end - arc.control);
    return tangent == UV_Vector() ? arc.end - arc.start : tangent;
}

// Where an arc crosses a line, given how far its three points lie to one side of it. Their signs alone
// decide whether the count is odd, so a crossing at the joint of two arcs is found exactly once.
Small_List<double, 2> Solve_Glyph_Quadratic(double start, double control, double end) {
    const bool ends_apart = (start < 0) != (end < 0);
    if (!ends_apart && (start < 0) == (control < 0)) return {};
    const double discriminant = Square(control) - start * end;
    if (!ends_apart && discriminant <= 0) return {};

    // Of the two forms of each root, the one that does not cancel.
    const double bend = start - 2 * control + end;
    const double slope = control - start;
    const double root = std::sqrt(std::max(discriminant, 0.0));
    const double falling = Clamp_Unit(slope <= 0 ? start / (root - slope) : -(slope + root) / bend);
    const double rising = Clamp_Unit(slope >= 0 ? -start / (slope + root) : (root - slope) / bend);
    if (!ends_apart) return {falling, rising};
    return {start < 0 ? rising : falling};
}

// Counts the crossings to the right of the point.
bool Point_In_Glyph(double x, double y, const Glyph_Outline& outline) {
    if (!Contains(outline.box, {x, y, 0})) return false;
    bool inside = false;
    for (const Glyph_Arc& arc : outline.arcs) {
        for (const double t : Solve_Glyph_Quadratic(arc.start.v - y, arc.control.v - y, arc.end.v - y)) {
            inside ^= point_on(arc, t).u > x;
        }
    }
    return inside;
}

bool push_glyph_hit(Istack& stack, const Glyph_Object& glyph, const Ray& ray, double depth,
                    const Vector& normal) {
    return depth > MIN_DEPTH && depth < MAX_DEPTH && Push_Hit(stack, glyph, ray, depth, {normal});
}

bool push_face_hits(const Glyph_Object& glyph, const Ray& ray, const Ray& local, Istack& stack) {
    bool found = false;
    for (const auto& [z, facing] : {std::pair(glyph.front, -1.0), std::pair(glyph.back, 1.0)}) {
        const double depth = (z - local.origin.z) / local.direction.z;
        const Vector point = Point_At(local, depth);
        if (depth > MIN_DEPTH && Point_In_Glyph(point.x, point.y, *glyph.outline)) {
            found |= push_glyph_hit(stack, glyph, ray, depth, {0, 0, facing});
        }
    }
    return found;
}

bool push_wall_hits(const Glyph_Object& glyph, const Ray& ray, const Ray& local, Istack& stack) {
    const Vector& origin = local.origin;
    const Vector& direction = local.direction;
    const auto side_of = [&](const UV_Vector& p) {
        return (p.u - origin.x) * direction.y - (p.v - origin.y) * direction.x;
    };

    bool found = false;
    for (const Glyph_Arc& arc : glyph.outline->arcs) {
        for (const double t :
             Solve_Glyph_Quadratic(side_of(arc.start), side_of(arc.control), side_of(arc.end))) {
            const UV_Vector p = point_on(arc, t);
            const double depth = ((p.u - origin.x) * direction.x + (p.v - origin.y) * direction.y) /
                                 (Square(direction.x) + Square(direction.y));
            const double z = origin.z + depth * direction.z;
            const UV_Vector tangent = tangent_of(arc, t);
            if (z >= glyph.front && z <= glyph.back) {
                found |= push_glyph_hit(stack, glyph, ray, depth, {tangent.v, -tangent.u, 0});
            }
        }
    }
    return found;
}

bool All_Glyph_Intersections(const Glyph_Object& glyph, const Ray& ray, Istack& stack) {
    const Ray local = Inverse_Transform_Ray(ray, glyph.transform);
    const bool face_hit = push_face_hits(glyph, ray, local, stack);
    const bool wall_hit = push_wall_hits(glyph, ray, local, stack);
    return Count_Test(Test_Stat::TrueType_Tests, face_hit || wall_hit);
}

bool Inside_Glyph(const Vector& point, const Glyph_Object& glyph) {
    const Vector p = Inverse_Transform_Point(point, glyph.transform);
    return (p.z >= glyph.front && p.z <= glyph.back && Point_In_Glyph(p.x, p.y, *glyph.outline)) !=
           Is_Inverted(glyph);
}

// A hit notes its normal in the glyph's own space.
Vector Glyph_Normal(const Glyph_Object& glyph, const Istack_Entry& hit) {
    return Normalise(Transform_Normal(hit.detail.hit_normal, glyph.transform));
}

void Transform_Glyph(Glyph_Object& glyph, const Transform_Pair& transform) {
    glyph.transform = Combine_Transforms(glyph.transform, transform);
    BBox box = glyph.outline->box;
    box.lower.z = glyph.front - FACE_MARGIN;
    box.upper.z = glyph.back + FACE_MARGIN;
    glyph.bbox = Recompute_Object_BBox(box, glyph.transform);
}

constexpr Shape_Methods<Glyph_Object> GLYPH_SLOTS = {
    .all_intersections = All_Glyph_Intersections,
    .inside = Inside_Glyph,
    .normal = Glyph_Normal,
    .transform = Transform_Glyph,
};

}  // namespace

constexpr Object_Methods Glyph_Methods = Adapt_Methods<GLYPH_SLOTS>();

Object Create_Glyph_Object(Shared<const Glyph_Outline> outline, double depth, const UV_Vector& place) {
    Owned<Glyph_Object> glyph = Create_Object<Glyph_Object>(Glyph_Methods);
    glyph->outline = std::move(outline);
    glyph->front = std::min(0.0, depth);
    glyph->back = std::max(0.0, depth);
    Transform_Glyph(*glyph, Translation_Transform({place.u, place.v, 0}));
    return glyph;
}
