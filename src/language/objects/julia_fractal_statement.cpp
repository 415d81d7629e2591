// The julia_fractal statement.
#include "language/expressions.h"
#include "language/objects/object_statements.h"
#include "language/objects/shape_statements.h"
#include "language/parser.h"
#include "shapes/julia_fractal.h"

namespace {

// Reads a four-dimensional constant and then any mix of fractal items into a Julia_Set, from which
// the object is created. An item that is repeated overwrites the earlier one. The function
// keywords are looked up in a table, tried after the other items; the first token that nothing
// takes ends the loop. Only then is the fractal created, so its own items must all stand before
// the common object modifiers.
constexpr std::pair<Token, Julia_Function> FUNCTIONS[] = {
    {Token::Exp, Julia_Function::Exp},
    {Token::Log, Julia_Function::Log},
    {Token::Sin, Julia_Function::Sin},
    {Token::Asin, Julia_Function::Asin},
    {Token::Cos, Julia_Function::Cos},
    {Token::Acos, Julia_Function::Acos},
    {Token::Atan, Julia_Function::Atan},
    {Token::Sinh, Julia_Function::Sinh},
    {Token::Asinh, Julia_Function::Asinh},
    {Token::Cosh, Julia_Function::Cosh},
    {Token::Acosh, Julia_Function::Acosh},
    {Token::Tanh, Julia_Function::Tanh},
    {Token::Atanh, Julia_Function::Atanh},
    {Token::Pwr, Julia_Function::Pwr},
    {Token::Sqr, Julia_Function::Sqr},
    {Token::Cube, Julia_Function::Cube},
    {Token::Reciprocal, Julia_Function::Reciprocal},
};

// Gives false with the token unread when no keyword of the table comes next. Only pwr has an
// argument, its complex exponent.
bool accept_function(Julia_Set& set) {
    for (const auto& [keyword, function] : FUNCTIONS) {
        if (!Accept(keyword)) continue;
        set.function = function;
        if (function == Julia_Function::Pwr) {
            const auto [real, imaginary] = Parse_Paren_Float_Pair();
            set.exponent = {real, imaginary};
        }
        return true;
    }
    return false;
}

// <normal>, distance
void parse_slice(Julia_Set& set) {
    const Vector4 normal = Parse_4D_Vector();
    Skip_Optional_Comma();
    set.slice_distance = Parse_Float();
    if (Dot(normal, normal) < EPSILON) Fatal_Error("Slice vector is zero.\n");
    if (std::abs(normal.t) < EPSILON) Fatal_Error("Slice t component is zero.\n");
    // Scales the normal to length 1: <0, 0, 0, 2> has the dot product 4 and becomes <0, 0, 0, 1>.
    // The distance is stored as written and is not scaled along with it.
    set.slice_normal = normal * (1 / std::sqrt(Dot(normal, normal)));
}

// precision F, whose reciprocal is the least step of a ray's march. Below 1 it counts as 1.
double parse_least_step() {
    const double precision = std::max(1.0, Parse_Float());
    // The limit itself is refused too, since the step must be strictly greater than the smallest
    // one. A precision of 20 gives a step of 0.05.
    if (!(1 / precision > SMALLEST_JULIA_STEP)) {
        Fatal_Error("Fractal precision %g is too fine: from %g on a ray's march cannot advance.\n", precision,
                    1 / SMALLEST_JULIA_STEP);
    }
    return 1 / precision;
}

}  // namespace

// julia_fractal { <c> max_iteration F | precision F | slice ... | algebra | function ... modifiers }
Object Parse_Julia_Fractal() {
    Julia_Set set = {Parse_4D_Vector()};
    while (true) {
        if (Accept(Token::Max_Iteration)) set.iteration_count = Parse_Int();
        else if (Accept(Token::Precision)) set.min_step = parse_least_step();
        else if (Accept(Token::Slice)) parse_slice(set);
        else if (Accept(Token::Quaternion)) set.algebra = Algebra::Quaternion;
        else if (Accept(Token::Hypercomplex)) set.algebra = Algebra::Hypercomplex;
        else if (!accept_function(set)) break;
    }
    // A float function that is missing from the table also ends the loop. It is reported here as a
    // wrong fractal keyword, before the modifiers are tried.
    if (Is_Float_Function(Peek())) Expected_Error("fractal keyword");
    Object fractal = Create_Julia_Fractal(set);
    Parse_Object_Modifiers(*fractal);
    return fractal;
}
