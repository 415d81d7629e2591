// The statements of the shapes that are made from a list of points in a plane: lathe, prism and sor.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "shapes/splines/lathe.h"
#include "shapes/splines/prism.h"
#include "shapes/splines/sor.h"

namespace {

using Point_List = Array<UV_Vector>;

// One row of the spline table: what the scene says, what the shapes are given, and the word for
// messages. The minimum for a prism is never below that for a lathe: a linear lathe does with 2
// points, a linear prism needs 3.
struct Spline_Syntax {
    Token keyword;
    Spline_Kind kind;
    const char* name;
    // Both minimums serve as an index into the number words of parse_point_count, so a value above
    // 6 needs a longer table there.
    int min_lathe_points;
    int min_prism_points;
};

// The first is the default.
constexpr Spline_Syntax SPLINES[] = {
    {Token::Linear_Spline, Spline_Kind::Linear, "linear", 2, 3},
    {Token::Quadratic_Spline, Spline_Kind::Quadratic, "quadratic", 3, 5},
    {Token::Cubic_Spline, Spline_Kind::Cubic, "cubic", 4, 6},
    {Token::Bezier_Spline, Spline_Kind::Bezier, "Bezier", 4, 4},
};

// The first and the last point are exempt from the test for rising heights in Parse_Sor, so four
// points leave one pair to compare.
constexpr int MIN_SOR_POINTS = 4;

// Copies the matching row into `spline`, or leaves it untouched so that the caller's default
// stands. The callers repeat the call until it fails, so the last of several keywords counts.
bool accept_spline_keyword(Spline_Syntax& spline) {
    for (const Spline_Syntax& candidate : SPLINES) {
        if (!Accept(candidate.keyword)) continue;
        spline = candidate;
        return true;
    }
    return false;
}

// Ends the parse if the count does not suit the spline, before a single point has been read.
int parse_point_count(const char* shape, const Spline_Syntax& spline, int minimum) {
    constexpr const char* IN_WORDS[] = {"no", "one", "two", "three", "four", "five", "six"};
    const int count = Parse_Int();
    // Tested first because Bezier splines have a rule of their own: 8 points make two segments,
    // while 10 are refused although they exceed the minimum.
    if (spline.kind == Spline_Kind::Bezier && (count < minimum || count % BEZIER_SEGMENT_POINTS != 0)) {
        Fatal_Error("%s with %s splines must have four points per segment.", shape, spline.name);
    }
    if (count < minimum) {
        Fatal_Error("%s with %s splines must have at least %s points.", shape, spline.name,
                    IN_WORDS[minimum]);
    }
    return count;
}

// `check(points, is_last)` sees the list after each new point, so that an error shows the point at fault.
template <typename Check>
Point_List parse_points(int count, const char* description, const Check& check) {
    // Starts empty and grows with the points that are really there, so `check` can take the list's
    // size as the number read so far.
    Point_List points = Make_Array<UV_Vector>(0, description);
    for (int i = 0; i < count; ++i) {
        // Also covers the comma between the count and the first point.
        Skip_Optional_Comma();
        points.push_back(Parse_UV_Vector());
        check(points, i == count - 1);
    }
    return points;
}

// Moves `point` onto `joint` if the two all but coincide, so that the outline has not the smallest gap.
bool weld(UV_Vector& point, const UV_Vector& joint) {
    // Written as a negation so that a NaN coordinate counts as a gap. Both coordinates must be
    // within EPSILON.
    if (!(std::abs(point.u - joint.u) < EPSILON && std::abs(point.v - joint.v) < EPSILON)) return false;
    point = joint;
    return true;
}

// `closed` starts out true: the Bezier tracer ands every joint into it, and the other tracer takes
// a value still true after its search as a sign that no loop is under way.
struct Outline {
    Array<Spline_Segment> segments;
    bool closed = true;
};

// One loop, in which each segment starts where the one before it ends.
Outline trace_bezier_outline(Point_List& points) {
    Outline outline;
    for (std::size_t i = 0; i < points.size(); i += BEZIER_SEGMENT_POINTS) {
        // The first point is compared with the last of the list, which closes the loop, and every
        // other start with the end before it. With 8 points, points[0] is welded to points[7] and
        // points[4] to points[3]. `&=` does not short-circuit, so the later joints are welded even
        // after a gap.
        outline.closed &= weld(points[i], points[(i == 0 ? points.size() : i) - 1]);
    }
    Append_Segments(outline.segments, Spline_Kind::Bezier, points);
    return outline;
}

// Any number of loops, each of which ends by coming back to its first point and has its own guides.
Outline trace_outline(Spline_Kind kind, Point_List& points) {
    Outline outline;
    // A loop's first real point stands behind its leading guides, so the search for its return
    // starts one point later.
    const std::size_t leading = Leading_Guides(kind);
    std::span<UV_Vector> rest = points;
    for (std::size_t i = leading + 1; i < rest.size(); ++i) {
        // Assigned rather than accumulated: it tells whether the loop under way has come back at
        // the point looked at last.
        outline.closed = weld(rest[i], rest[leading]);
        if (!outline.closed) continue;
        // The trailing guides belong to the loop that has just closed. If a kind had one of them
        // and the loop closed at index 4, 4 + 1 + 1 = 6 points would be used.
        const std::size_t used = i + 1 + Trailing_Guides(kind);
        if (used > rest.size()) Fatal_Error("Too few points in prism.\n");
        Append_Segments(outline.segments, kind, rest.first(used));
        rest = rest.subspan(used);
        // The loop's ++i follows, so the search goes on at the second real point of the next loop.
        i = leading;
    }
    // `closed` is still true here only if the rest is too short for the search to look at a point
    // of another loop. A single left-over point is let pass.
    if (outline.closed && rest.size() > 1) Fatal_Error("Too few points in prism.\n");

    Append_Segments(outline.segments, kind, rest);
    // A straight edge needs no guides, so a linear outline can be closed by one more segment from
    // the last point to the first. Other kinds are returned with `closed` false.
    if (!outline.closed && kind == Spline_Kind::Linear) {
        Parse_Warning(0, "Linear prism not closed. Closing it.");
        Append_Segments(outline.segments, kind, std::array{rest.back(), rest.front()});
        outline.closed = true;
    }
    return outline;
}

}  // namespace

// lathe { [spline] count, <radius, height>, ... modifiers }
Object Parse_Lathe() {
    Spline_Syntax spline = SPLINES[0];
    while (accept_spline_keyword(spline)) {
    }
    const int count = parse_point_count("Lathe", spline, spline.min_lathe_points);
    const Point_List points =
        parse_points(count, "temporary lathe points", [](const Point_List& list, bool last) {
            // The test leaves out the first and the last point; a negative radius at any point
            // between them is an error.
            if (list.size() > 1 && !last && list.back().u < 0) Fatal_Error("Incorrect point in lathe.");
        });

    Array<Spline_Segment> profile;
    Append_Segments(profile, spline.kind, points);
    Object lathe = Create_Lathe(std::move(profile));
    Parse_Object_Modifiers(*lathe);
    return lathe;
}

// prism { [spline] [sweep] height, height, count, <x, z>, ... [open] modifiers }
Object Parse_Prism() {
    Spline_Syntax spline = SPLINES[0];
    Sweep_Kind sweep = Sweep_Kind::Linear;
    // Sweep and spline keywords may come in any order, and the last of each sort counts.
    while (true) {
        if (Accept(Token::Linear_Sweep)) sweep = Sweep_Kind::Linear;
        else if (Accept(Token::Conic_Sweep)) sweep = Sweep_Kind::Conic;
        else if (!accept_spline_keyword(spline)) break;
    }
    const double bottom = Parse_Float();
    Skip_Optional_Comma();
    const double top = Parse_Float();
    Skip_Optional_Comma();
    const int count = parse_point_count("Prism", spline, spline.min_prism_points);
    Point_List points = parse_points(count, "temporary prism points", [](const Point_List&, bool) {});
    // Has to be read before the modifiers, which run up to the closing brace.
    const bool open = Accept(Token::Open);

    Outline outline = spline.kind == Spline_Kind::Bezier ? trace_bezier_outline(points)
                                                         : trace_outline(spline.kind, points);
    // The object is created all the same and marked degenerate below, so its modifiers are still
    // read and the parse can go on behind it.
    if (!outline.closed) Parse_Warning(0, "Prism not closed. Ignoring it.");
    Object prism = Create_Prism(std::move(outline.segments), sweep, bottom, top);
    prism->flags.set(OBJ_CLOSED, !open);
    prism->flags.set(OBJ_DEGENERATE, !outline.closed);
    Parse_Object_Modifiers(*prism);
    return prism;
}

// sor { count, <radius, height>, ... [open] modifiers }
Object Parse_Sor() {
    const int count = Parse_Int();
    if (count < MIN_SOR_POINTS) Fatal_Error("Surface of revolution must have at least four points.");
    const auto check = [](const Point_List& list, bool last) {
        // Of four points, only the third is compared with the one before it. The size test also
        // keeps `list.size() - 2` from being used on a list that is too short.
        const bool must_rise = list.size() > 2 && !last;
        // The negated comparison refuses equal heights and NaN as well as falling ones.
        if (list.back().u < 0 || (must_rise && !(list.back().v > list[list.size() - 2].v))) {
            Fatal_Error("Incorrect point in surface of revolution.");
        }
    };
    Object sor = Create_Sor(parse_points(count, "temporary surface of revolution points", check));
    if (Accept(Token::Open)) sor->flags.clear(OBJ_CLOSED);
    Parse_Object_Modifiers(*sor);
    return sor;
}
