// The statements of the shapes that a few numbers describe, and of the polygon.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "maths/polynomial.h"
#include "objects/basic/box.h"
#include "objects/basic/cone.h"
#include "objects/basic/disc.h"
#include "objects/basic/plane.h"
#include "objects/basic/poly.h"
#include "objects/basic/polygon.h"
#include "objects/basic/quadric.h"
#include "objects/basic/sphere.h"
#include "objects/basic/superellipsoid.h"
#include "objects/basic/torus.h"

namespace {

// Reads the bodies of the simple shape statements. Each parser starts at the first number, so the
// keyword and the opening brace must already be taken. It reads the numbers in the order of the
// text, rejects some that describe no usable shape, and passes the created object to
// With_Modifiers for the rest of the statement. Cylinder and cone share finish_cone; poly, cubic
// and quartic share parse_poly_of_order.
constexpr int MIN_POLY_ORDER = 2;
constexpr int MIN_POLYGON_POINTS = 3;

Vector parse_vector_and_comma() {
    const Vector vector = Parse_Vector();
    Skip_Optional_Comma();
    return vector;
}

double parse_float_and_comma() {
    const double value = Parse_Float();
    Skip_Optional_Comma();
    return value;
}

// [open] modifiers }
Object finish_cone(Object cone) {
    // `open` is tried before the modifiers, directly behind the shape's numbers.
    if (Accept(Token::Open)) cone->flags.clear(OBJ_CLOSED);
    return With_Modifiers(std::move(cone));
}

// < coefficients > modifiers }
Object parse_poly_of_order(int order) {
    // The order alone fixes how many coefficients must follow; with fewer or more of them the
    // statement fails.
    Array<double> coefficients = Make_Array<double>(Poly_Term_Count(order), "coefficients for POLY");
    Expect(Token::Left_Angle);
    for (double& coefficient : coefficients) {
        // The last coefficient is recognised by its address and read without skipping a comma, so
        // the closing `>` must come straight after it.
        coefficient = &coefficient == &coefficients.back() ? Parse_Float() : parse_float_and_comma();
    }
    Expect(Token::Right_Angle);
    return With_Modifiers(Create_Poly(order, coefficients));
}

// An outline is closed by a point equal to its first; the point after that starts the next outline.
void close_last_outline(Array<Vector>& points) {
    std::size_t start = 0;
    bool closed = false;
    // For A B C A D E F D, index 3 repeats A and closes the first outline. D at index 4 starts the
    // second, which index 7 closes.
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Points count as equal when each coordinate differs by less than EPSILON.
        closed = Max_Component(Abs(points[i] - points[start])) < EPSILON;
        if (!closed) continue;
        // The polygon recognises only an exact repeat.
        points[i] = points[start];
        // Moves to the first point of the next outline. The loop's own increment then steps past
        // it, so that the point is not compared with itself.
        start = ++i;
    }
    if (closed) return;
    // An open outline is repaired, not refused: A B C becomes A B C A.
    Parse_Warning(0, "Polygon not closed. Closing it.");
    points.push_back(points[start]);
}

}  // namespace

// sphere { centre, radius }
Object Parse_Sphere() {
    // The centre is read in a statement of its own because C++ does not fix the order in which
    // function arguments are evaluated. The other shapes keep to this too, so that at most one
    // read stands inside a call.
    const Vector centre = parse_vector_and_comma();
    return With_Modifiers(Create_Sphere(centre, Parse_Float()));
}

// plane { normal, offset }
Object Parse_Plane() {
    const Vector normal = parse_vector_and_comma();
    const double length = Length(normal);
    // The negated test catches a NaN length as well, and it keeps the division below away from 0.
    if (!(length >= EPSILON)) Fatal_Error("Degenerate plane normal.");
    // The normal is scaled to length 1 but the offset stays as written: <0, 2, 0> with 4 becomes
    // <0, 1, 0> with 4.
    return With_Modifiers(Create_Plane(normal / length, Parse_Float()));
}

// box { corner, corner }
Object Parse_Box() {
    const Vector corner = parse_vector_and_comma();
    return With_Modifiers(Create_Box(corner, Parse_Vector()));
}

// disc { centre, normal, radius [, hole_radius] }
Object Parse_Disc() {
    const Vector centre = parse_vector_and_comma();
    const Vector normal = parse_vector_and_comma();
    const double length = Length(normal);
    if (!(length > 0)) Fatal_Error("Degenerate disc normal.");
    const double radius = parse_float_and_comma();
    // Without a further float the disc has no hole; if several follow, the last one counts.
    double hole_radius = 0;
    while (Float_Follows()) hole_radius = Parse_Float();
    return With_Modifiers(Create_Disc(centre, normal / length, radius, hole_radius));
}

// cylinder { end, end, radius [open] }
Object Parse_Cylinder() {
    const Vector end1 = parse_vector_and_comma();
    const Vector end2 = parse_vector_and_comma();
    return finish_cone(Create_Cylinder(end1, end2, Parse_Float()));
}

// cone { end, radius, end, radius [open] }
Object Parse_Cone() {
    // Braces guarantee evaluation from left to right, so the end is read before its radius even
    // within one expression.
    const Cone_End end1 = {parse_vector_and_comma(), parse_float_and_comma()};
    const Cone_End end2 = {parse_vector_and_comma(), Parse_Float()};
    return finish_cone(Create_Cone(end1, end2));
}

// quadric { squares, mixed, linear, constant }
Object Parse_Quadric() {
    // These reads also rely on the left-to-right order of a braced list.
    const Quadric_Terms terms = {parse_vector_and_comma(), parse_vector_and_comma(), parse_vector_and_comma(),
                                 Parse_Float()};
    return With_Modifiers(Create_Quadric(terms));
}

// torus { major, minor }
Object Parse_Torus() {
    const double major = parse_float_and_comma();
    return With_Modifiers(Create_Torus(major, Parse_Float()));
}

// superellipsoid { <east_west, north_south> }
Object Parse_Superellipsoid() {
    // A single float serves for both exponents, as it is spread over the two components.
    const auto [east_west, north_south] = Parse_UV_Vector();
    if (east_west == 0 || north_south == 0) Fatal_Error("Superellipsoid exponents must not be zero.");
    return With_Modifiers(Create_Superellipsoid(east_west, north_south));
}

// poly { order, <coefficients> }
Object Parse_Poly() {
    const int order = To_Int(parse_float_and_comma());
    // Must come before the call below, where the order determines the size of the array.
    if (order < MIN_POLY_ORDER || order > MAX_POLYNOMIAL_ORDER) Fatal_Error("Order of poly is out of range.");
    return parse_poly_of_order(order);
}

Object Parse_Cubic() { return parse_poly_of_order(3); }

Object Parse_Quartic() { return parse_poly_of_order(4); }

// polygon { count, point, point, point ... }
Object Parse_Polygon() {
    const int count = Parse_Int();
    if (count < MIN_POLYGON_POINTS) Fatal_Error("Polygon needs at least three points.");
    Array<Vector> points{Mem_Allocator<Vector>("temporary polygon points")};
    for (int i = 0; i < count; ++i) {
        // Skipping the comma before each point covers the one behind the count as well as those
        // between points.
        Skip_Optional_Comma();
        points.push_back(Parse_Vector());
    }
    // Has to run before Create_Polygon, which needs the closing points to be exact repeats.
    close_last_outline(points);
    return With_Modifiers(Create_Polygon(points));
}
