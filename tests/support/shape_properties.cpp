// Each property is checked along the same random rays, against geometry or against the shape built another
// way.
#include "support/shape_properties.h"

#include <algorithm>
#include <random>

#include "core/hooks.h"
#include "core/memory.h"
#include "core/options.h"
#include "core/scoped_value.h"
#include "core/streams.h"
#include "language/scene_parser.h"
#include "scene/scene_frame.h"
#include "support/program.h"

namespace {

// This also settles what an excused share means: with one check per ray, EDGE_CASES allows 4
// failures and a quarter of it allows 1.
constexpr int RAY_COUNT = 200;

// Rays that graze a surface or pass an edge may break a property that compares neighbouring points.
constexpr double EDGE_CASES = 0.02;

// Hits closer than this to each other or to a ray's origin may be lost.
constexpr double CLOSE = 2e-3;

using Hit_List = std::vector<Istack_Entry>;

// The result is scene syntax as well as message text, since the overload for boxes passes it on to
// the parser. The stream writes six significant digits, so longer numbers come back rounded.
std::string text_of(const Vector& v) {
    std::ostringstream text;
    text << '<' << v.x << ", " << v.y << ", " << v.z << '>';
    return text.str();
}

// Counts how often a property holds, and reports on it once, at the end of its scope.
class Tally {
public:
    explicit Tally(const char* name, double share_excused = 0) : property(name), excused(share_excused) {}
    // A copy would report a second time from its own destructor.
    Tally(const Tally&) = delete;
    // A tally without any checks passes, as 0 failures are within any share of 0. A caller that
    // must not pass for want of cases has to count them itself, as check_hits does.
    ~Tally() {
        EXPECT_LE(failures, excused * checks)
            << property << ": fails " << failures << " times in " << checks << ", as at " << text_of(example);
    }

    void check(bool holds, const Vector& where) {
        ++checks;
        // The count rises only on a failure, so `example` keeps the first failing point.
        if (!holds && failures++ == 0) example = where;
    }

private:
    // Only the pointer is kept, so the name must outlive the tally; the callers pass literals.
    const char* property;
    double excused;
    int checks = 0;
    int failures = 0;
    Vector example;
};

Hit_List all_hits(const Object_Header& object, const Ray& ray, double limit = MAX_DEPTH) {
    const Pooled_Istack stack;
    All_Intersections(object, ray, *stack);
    Hit_List hits;
    for (const Istack_Entry& hit : stack->hits()) {
        if (!(hit.depth > limit)) hits.push_back(hit);
    }
    // Callers rely on this order: check_nearest_hits takes the first hit as the nearest, and
    // same_points compares two lists place by place.
    std::ranges::sort(hits, {}, &Istack_Entry::depth);
    return hits;
}

bool in_box(const BBox& box, const Vector& point, double tolerance) {
    return Contains({box.lower - Uniform_Vector(tolerance), box.upper + Uniform_Vector(tolerance)}, point);
}

// A shape with the rays and the points on which it is tried.
struct Subject : Shape_Case {
    Object object;
    std::vector<Ray> rays;
    std::vector<Vector> points;

    // Endless surfaces are followed only this far.
    double limit() const { return 6 * reach; }
    // With a reach of 2 the limit is 12, enough for a ray that starts 6 from the origin to pass
    // through to the other side.
    Hit_List hits(const Ray& ray) const { return all_hits(*object, ray, limit()); }
    Object with(const std::string& modifiers) const {
        return Parse_Test_Object("object { " + text + " " + modifiers + " }");
    }
    // Both lists must have the same length and order. Points are compared rather than depths, so
    // the test also serves where a transform has changed the scale of the depths.
    bool same_points(const Hit_List& a, const Hit_List& b) const {
        return std::ranges::equal(a, b, [&](const Istack_Entry& one, const Istack_Entry& other) {
            return Length(one.hit_point - other.hit_point) < 10 * tolerance;
        });
    }
};

// Most rays come from outside; every fourth starts among the shape.
Subject make_subject(const Shape_Case& shape) {
    Subject subject = {shape, Parse_Test_Object(shape.text)};
    // The fixed seed gives a shape the same rays in every run, so a failure can be repeated.
    std::mt19937 random(1);
    const auto share = [&] { return static_cast<double>(random()) / std::mt19937::max(); };
    const auto point_in = [&](const BBox& box) {
        // Braces evaluate the three calls from left to right, so the random numbers go to the same
        // axes with every compiler.
        return box.lower + Lengths(box) * Vector{share(), share(), share()};
    };
    const BBox region = BBox_Around({}, shape.reach);
    for (int i = 0; i < RAY_COUNT; ++i) {
        // The corners of the region are about 1.73 times the reach from the origin, so a start at
        // 3 times the reach lies outside it.
        const Vector origin = i % 4 == 0 ? point_in(region) : 3 * shape.reach * Normalise(point_in(region));
        // Two targets in three come from the part of the region within the shape's own box;
        // otherwise a small shape would be hit too seldom for check_hits.
        const Vector target = point_in(i % 3 == 0 ? region : Overlap(region, subject.object->bbox));
        subject.rays.push_back({origin, Normalise(target - origin)});
        subject.points.insert(subject.points.end(), {origin, target, point_in(region)});
    }
    return subject;
}

// The surface runs from the hit to where a neighbouring ray meets it.
bool is_perpendicular(const Subject& shape, const Ray& ray, const Istack_Entry& hit) {
    // Both offsets are square to the ray and 100 tolerances long, 1e-4 by default: short beside
    // the shape, but long beside the error of a hit. The second is as long as the first only
    // because the ray's direction has length 1.
    const Vector across = Normalise(Cross(ray.direction, {1, 2, 3})) * 100 * shape.tolerance;
    return std::ranges::all_of(std::array{across, Cross(ray.direction, across)}, [&](const Vector& offset) {
        const Hit_List beside = all_hits(*shape.object, {ray.origin + offset, ray.direction});
        // A neighbour that misses, as at an outline, counts as a failure; the excused share of the
        // tally has to cover it.
        if (beside.empty()) return false;
        const auto gap = [&](const Istack_Entry& other) { return std::abs(other.depth - hit.depth); };
        // A neighbouring ray may hit several times, so the hit closest in depth is taken as the
        // one on the same part of the surface.
        const Vector chord = std::ranges::min(beside, {}, gap).hit_point - hit.hit_point;
        // The product is the cosine between chord and normal, so 0.02 allows about 1.1 degrees
        // from square, whichever way the normal points.
        return std::abs(Dot(Normalise(chord), Hit_Normal(hit))) < 0.02;
    });
}

void check_hits(const Subject& shape) {
    Tally on_ray("a hit lies on its ray");
    Tally on_surface("a hit lies on the surface");
    Tally boxed("a hit lies in the box");
    Tally unit("a normal has length 1");
    Tally perpendicular("a normal is perpendicular to the surface", EDGE_CASES);
    // Without this count a shape that no ray hits would pass each tally here. With 200 rays, more
    // than 20 hits are needed.
    int count = 0;
    for (const Ray& ray : shape.rays) {
        for (const Istack_Entry& hit : shape.hits(ray)) {
            const Vector& p = hit.hit_point;
            ++count;
            on_ray.check(hit.depth > 0 && Length(Point_At(ray, hit.depth) - p) < shape.tolerance, p);
            if (shape.distance) on_surface.check(std::abs(shape.distance(p)) < shape.tolerance, p);
            boxed.check(in_box(shape.object->bbox, p, shape.tolerance), p);
            unit.check(std::abs(Length(Hit_Normal(hit)) - 1) < 1e-6, p);
            if (shape.true_normals) perpendicular.check(is_perpendicular(shape, ray, hit), p);
        }
    }
    EXPECT_GT(count, RAY_COUNT / 10) << "too few rays hit the shape";
}

void check_nearest_hits(const Subject& shape) {
    Tally nearest("outside CSG the nearest hit is the same");
    Tally onward("a ray that starts at a hit finds the next one, not the same again", EDGE_CASES);
    // Parse_Test_Object marks its objects as children of a CSG. The copy drops the mark, while the
    // shape itself keeps it for the other checks.
    const Object alone = Duplicate_Object(*shape.object);
    alone->type_bits.clear(KIND_CSG_CHILD);
    // A null `expected` means that the ray must find nothing.
    const auto finds = [&](const Ray& ray, const Istack_Entry* expected) {
        const std::optional<Istack_Entry> hit = Nearest_Hit(*alone, ray);
        return hit && expected ? shape.same_points({*hit}, {*expected}) : !hit && !expected;
    };
    for (const Ray& ray : shape.rays) {
        // The shape's limit is not applied, because Nearest_Hit is given none either; a first hit
        // beyond it must still agree.
        const Hit_List hits = all_hits(*shape.object, ray);
        nearest.check(finds(ray, hits.data()), ray.origin);
        if (hits.empty() || hits[0].depth > shape.limit()) continue;
        // A second hit closer than CLOSE may be lost, and one beyond the limit is not followed, so
        // such rays are left out rather than counted as failures.
        if (hits.size() > 1 && (hits[1].depth - hits[0].depth < CLOSE || hits[1].depth > shape.limit())) {
            continue;
        }
        onward.check(finds({hits[0].hit_point, ray.direction}, hits.size() > 1 ? &hits[1] : nullptr),
                     hits[0].hit_point);
    }
}

void check_inside(const Subject& shape) {
    // For a reach of 2 this box runs from <-1.8, -0.4, -1.2> to <0.6, 1.6, 1.4>. An inside point
    // within it must lie in the box worked out for these limits, any other inside point in the
    // unlimited one.
    const BBox limits = {Vector{-0.9, -0.2, -0.6} * shape.reach, Vector{0.3, 0.8, 0.7} * shape.reach};
    const BBox solid = Solid_BBox(*shape.object);
    const BBox limited = Solid_BBox(*shape.object, limits);
    Tally boxed("the inside lies in the solid's box");
    Tally none("a patch has no inside");
    for (const Vector& p : shape.points) {
        if (!Inside_Object(p, *shape.object)) continue;
        none.check(shape.kind != Shape_Kind::Patch, p);
        boxed.check(in_box(Contains(limits, p) ? limited : solid, p, shape.tolerance), p);
    }
}

void check_crossings(const Subject& shape) {
    constexpr int STEPS = 16;
    // The step to either side of a hit has to exceed both the error of the hit and the distance
    // within which a second hit may be missing.
    const double gap = std::max(CLOSE, 10 * shape.tolerance);
    Tally flips("the inside flips across a hit", EDGE_CASES);
    Tally stays("the inside flips nowhere else", EDGE_CASES / 4);
    for (const Ray& ray : shape.rays) {
        const Hit_List hits = shape.hits(ray);
        const auto inside_at = [&](double depth) {
            return Inside_Object(Point_At(ray, depth), *shape.object);
        };
        for (const Istack_Entry& hit : hits) {
            flips.check(inside_at(hit.depth - gap) != inside_at(hit.depth + gap), hit.hit_point);
        }
        bool agrees = true;
        for (int step = 1; step < STEPS; ++step) {
            const double depth = shape.limit() * step / STEPS;
            const auto passed =
                std::ranges::count_if(hits, [&](const auto& hit) { return hit.depth < depth; });
            // Each hit passed flips the inside, so after an odd number it must be the opposite of
            // that at the start. For a reach of 2 the samples are 0.75 apart: from a start outside
            // with one hit at depth 4, the sample at 4.5 must be inside.
            agrees &= inside_at(depth) == (inside_at(0) != (passed % 2 == 1));
        }
        // All samples of a ray make one check, so a single lost hit does not count up to 15 times.
        stays.check(agrees, ray.origin);
    }
}

void check_moved(const Subject& shape, const Object_Header& moved, const Transform_Pair& transform) {
    Tally follow("hits follow a transform", EDGE_CASES);
    Tally turn("normals follow a transform", EDGE_CASES);
    Tally boxed("the box follows a transform");
    Tally inside("the inside follows a transform", EDGE_CASES / 4);
    for (const Ray& ray : shape.rays) {
        const Vector direction = Transform_Direction(ray.direction, transform);
        const Ray moved_ray = {Transform_Point(ray.origin, transform), Normalise(direction)};
        // The moved ray is normalised, so its depths are the old ones times the length of
        // `direction`. When a scaling doubles that length, the limit of 12 becomes 24; without the
        // factor the two lists could end at different hits.
        const Hit_List hits = all_hits(moved, moved_ray, shape.limit() * Length(direction));
        const Hit_List before = shape.hits(ray);
        Hit_List expected = before;
        for (Istack_Entry& hit : expected) hit.hit_point = Transform_Point(hit.hit_point, transform);
        follow.check(shape.same_points(hits, expected), ray.origin);
        // The lists may differ in length, which `follow` has already counted; the shorter one
        // bounds the index into both.
        for (std::size_t i = 0; i < std::min(hits.size(), before.size()); ++i) {
            const Vector normal = Normalise(Transform_Normal(Hit_Normal(before[i]), transform));
            // A normal may come out reversed, hence the absolute value; 0.9999 allows about 0.8
            // degrees.
            turn.check(std::abs(Dot(normal, Hit_Normal(hits[i]))) > 0.9999, before[i].hit_point);
            boxed.check(in_box(moved.bbox, hits[i].hit_point, 10 * shape.tolerance), before[i].hit_point);
        }
    }
    for (const Vector& p : shape.points) {
        if (shape.kind == Shape_Kind::Open && in_box(shape.object->bbox, p, shape.tolerance)) continue;
        inside.check(Inside_Object(Transform_Point(p, transform), moved) == Inside_Object(p, *shape.object),
                     p);
    }
}

void check_transforms(const Subject& shape) {
    // The order must be that of the modifiers in the text below: scale, rotate, translate. The
    // negative factor mirrors the shape as well.
    const Transform_Pair placed = Combine_Transforms(
        Combine_Transforms(Scaling_Transform({1.5, 0.7, -1.2}), Rotation_Transform({20, 30, 40})),
        Translation_Transform({3, -2, 1}));
    check_moved(shape, *shape.with("scale <1.5, 0.7, -1.2> rotate <20, 30, 40> translate <3, -2, 1>"),
                placed);

    // The copy outlives the object it was made from, which its transform must leave alone.
    const Transform_Pair sheared =
        Matrix_Transform({{{1, 0.5, 0, 0}, {0, 1, 0, 0}, {0.3, 0, 2, 0}, {1, 2, 3, 1}}});
    Object source = Parse_Test_Object(shape.text);
    const Object copy = Duplicate_Object(*source);
    Object_Transform(*copy, sheared);
    // The source has to be tried before it is released, and with the empty transform, as it must
    // not have moved with its copy.
    check_moved(shape, *source, {});
    source = nullptr;
    check_moved(shape, *copy, sheared);
}

// The box that the shape is clipped by and combined with.
BBox cutter_of(const Subject& shape) {
    return {Vector{-0.81, -0.23, -0.67} * shape.reach, Vector{0.19, 0.77, 0.71} * shape.reach};
}

std::string text_of(const BBox& box) {
    return "box { " + text_of(box.lower) + ", " + text_of(box.upper) + " }";
}

// `combined` must show the shape's hits within the cutter, and those of the cutter's faces for which the
// shape's inside test gives `faces_where`.
void check_cut(const Subject& shape, const Object& combined, std::optional<bool> faces_where,
               const char* name) {
    SCOPED_TRACE(name);
    const Object cutter = Parse_Test_Object(text_of(cutter_of(shape)));
    Tally kept("exactly the right hits are kept", EDGE_CASES / 4);
    Tally boxed("they lie in the box");
    for (const Ray& ray : shape.rays) {
        Hit_List expected = shape.hits(ray);
        std::erase_if(expected,
                      [&](const Istack_Entry& hit) { return !Inside_Object(hit.hit_point, *cutter); });
        for (const Istack_Entry& hit : all_hits(*cutter, ray)) {
            // An empty optional equals neither true nor false, so no face is then expected. With
            // true the faces inside the shape are added, with false those outside it.
            if (faces_where == Inside_Object(hit.hit_point, *shape.object)) expected.push_back(hit);
        }
        std::ranges::sort(expected, {}, &Istack_Entry::depth);
        // No limit is needed here: the cutter reaches about 1.3 times the reach from the origin
        // and rays start at most 3 times the reach away, so hits within it come well before the
        // limit of 6.
        kept.check(shape.same_points(all_hits(*combined, ray), expected), ray.origin);
        for (const Istack_Entry& hit : expected) {
            boxed.check(in_box(combined->bbox, hit.hit_point, shape.tolerance), hit.hit_point);
        }
    }
}

void check_combinations(const Subject& shape) {
    const std::string cutter = text_of(cutter_of(shape));
    const std::string clip = " clipped_by { " + cutter + " }";
    // Clipping leaves the cut open, so none of the cutter's faces may appear.
    check_cut(shape, shape.with(clip), {}, "clipped");
    // The tiny sphere makes this a union of two members; it lies far outside the cutter, so it
    // must add no hit.
    check_cut(shape, Parse_Test_Object("union { " + shape.text + " sphere { 1e5, 1e-3 }" + clip + " }"), {},
              "union");
    if (shape.kind == Shape_Kind::Patch) return;
    // An intersection closes the cut with the cutter's faces inside the shape. The difference
    // takes the shape out of the cutter, which leaves the faces outside it. Both still show the
    // shape's own surface within the cutter.
    check_cut(shape, Parse_Test_Object("intersection { " + shape.text + cutter + " }"), true, "intersection");
    check_cut(shape, Parse_Test_Object("difference { " + cutter + shape.text + " }"), false, "difference");
}

void check_inversion(const Subject& shape) {
    const Object inverse = shape.with("inverse");
    const BBox solid = Solid_BBox(*inverse);
    Tally same("inversion keeps the surface", EDGE_CASES / 4);
    Tally swapped("inversion swaps inside and outside", EDGE_CASES / 4);
    Tally boxed("the inverted inside lies in the solid's box");
    for (const Ray& ray : shape.rays) {
        // The limit matches the one in Subject::hits, so that endless surfaces are followed
        // equally far on both sides.
        same.check(shape.same_points(all_hits(*inverse, ray, shape.limit()), shape.hits(ray)), ray.origin);
    }
    for (const Vector& p : shape.points) {
        const bool inside = Inside_Object(p, *inverse);
        swapped.check(inside != Inside_Object(p, *shape.object), p);
        if (inside) boxed.check(in_box(solid, p, shape.tolerance), p);
    }
}

void check_bounding(const Subject& shape) {
    // The factor brings the reach to 2, the size that the camera of Shape_Scene is set for: a
    // reach of 8 is scaled by 0.25.
    const std::string text =
        Shape_Scene("object { " + shape.text + " scale " + std::to_string(2 / shape.reach) + " }") +
        "sphere { <-1.5, 2, -2>, 0.3 pigment { rgb x } }"
        "box { <-3, -2.6, -3>, <3, -2.5, 3> pigment { rgb y } }";
    const Picture unbounded = Render_Picture(text, "-MB -UV -UL");
    // The tolerance is left at 0, so one channel of one pixel that differs at all is a failure.
    EXPECT_EQ(Different_Pixels(Render_Picture(text, "+MB1 +UV +UL"), unbounded), 0)
        << "bounding changes the picture";
}

// Once the stacks and work lists have grown to what the rays need, the rays find their hits without the heap.
void check_allocations(const Subject& shape) {
    const Pooled_Istack stack;
    const auto intersect_all = [&] {
        for (const Ray& ray : shape.rays) {
            All_Intersections(*shape.object, ray, *stack);
            // Emptying the stack after each ray means that it need only grow to the needs of the
            // most demanding ray, not to the sum of all.
            stack->top = 0;
        }
    };
    intersect_all();
    // The count is taken after the first pass, in which growth is still allowed; the same rays are
    // then repeated.
    const std::size_t before = Get_Mem_Stats().blocks;
    intersect_all();
    EXPECT_EQ(Get_Mem_Stats().blocks, before) << "intersecting allocates";
}

}  // namespace

void Expect_Shape_Properties(const std::vector<Shape_Case>& cases) {
    for (const Shape_Case& row : cases) {
        SCOPED_TRACE(row.text);
        const Subject shape = make_subject(row);
        check_hits(shape);
        check_allocations(shape);
        check_nearest_hits(shape);
        check_inside(shape);
        // Only a solid flips at each hit, so the parity test would fail on an open shape.
        // Inversion is tried on open shapes too, but a patch has no inside to swap.
        if (shape.kind == Shape_Kind::Solid) check_crossings(shape);
        if (shape.kind != Shape_Kind::Patch) check_inversion(shape);
        check_transforms(shape);
        check_combinations(shape);
        check_bounding(shape);
    }
}

Object Parse_Test_Object(const std::string& text) {
    // The parser works through the globals `options`, `hooks` and `scene`, so calls must not
    // overlap, and whatever the caller had set in `options` is gone afterwards. The folder lasts
    // until the return, so the file exists throughout the parse.
    const Workspace workspace;
    workspace.write("object.kvn", text + "\n");
    // Without bounding a union stays in one piece.
    options = {.flags = {}, .input_file_name = workspace.path("object.kvn")};
    hooks.show_error_context = Show_Error_Context;
    const Scoped_Value quiet(Get_Stream(Stream::Warning).to_console, false);
    Parse_Scene();
    // The object must be moved out before the scene frame is destroyed. Text that leaves no object
    // makes at(0) throw.
    Object object = std::move(scene.object_list.at(0));
    Destroy_Scene_Frame();
    options = {};
    // With the mark set, the object is treated as part of a CSG until a caller clears it, as
    // check_nearest_hits does on its copy.
    object->type_bits.set(KIND_CSG_CHILD);
    return object;
}

std::vector<double> Hit_Depths(const Object_Header& object, const Vector& origin, const Vector& direction) {
    std::vector<double> depths;
    // Normalising makes a depth a distance in scene units, which distinct_depths needs to subtract
    // its own distance.
    for (const Istack_Entry& hit : all_hits(object, {origin, Normalise(direction)})) {
        depths.push_back(hit.depth);
    }
    return depths;
}

std::string Shape_Scene(const std::string& object_text) {
    // The default pigment has to stand before the object's text to apply to it.
    return "camera { location <2.1, 2.7, -4.9> right x look_at 0 }\n"
           "light_source { <-9, 11, -8> rgb 0.8 } light_source { <12, 1, -5> rgb <0.2, 0.3, 0.5> }\n"
           "#default { pigment { rgb 1 } }\n" +
           object_text + "\n";
}

void Expect_Same_Look(const std::vector<std::string>& object_texts) {
    const auto look = [](const std::string& text) { return Render_Picture(Shape_Scene(text), "+W64 +H64"); };
    const Picture first = look(object_texts.at(0));
    // If the first picture were black, other black pictures would match it, so more than 50 of its
    // 4096 pixels must show something.
    EXPECT_GT(std::ranges::count_if(first.pixels, [](const Pixel& pixel) { return pixel != Pixel{}; }), 50);
    for (const std::string& text : std::span(object_texts).subspan(1)) {
        EXPECT_LE(Different_Pixels(look(text), first, ONE_LEVEL), 2) << text;
    }
}
