// Every function of floats and vectors, and the forms that their arguments take.
#include "language/evaluator/functions.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "core/files.h"
#include "language/directives/arrays.h"
#include "language/directives/conditionals.h"
#include "language/evaluator/arguments.h"
#include "language/evaluator/operators.h"
#include "language/evaluator/random_streams.h"
#include "maths/transform.h"

namespace {

// Evaluates the built-in functions and constants as they are read. Parse_Float_Function handles
// the functions of one float in parentheses and passes the rest to other_float_function, which
// ends in function_of_two; Parse_Vector_Function does the same work for vectors. Both go by
// Current_Token, so the function's own token must be taken before the call, while its arguments
// are still unread. Parse_Arguments or Parse_Paren_Float then takes those from the token stream,
// which is why each result depends on reading in the order of the text.
Vector vector_argument() { return std::get<0>(Parse_Arguments(Parse_Vector)); }
std::string string_argument() { return std::get<0>(Parse_Arguments(Parse_String_Expression)); }

auto parse_array_sizes() { return Expect_Identifier<Declared_Array>(Token::Array_Identifier).sizes; }

// Zero is fatal too, because its logarithm would be minus infinity.
double logarithm(double x) {
    if (x <= 0) Fatal_Error("Log of negative number %lf\n", x);
    return std::log(x);
}

double square_root(double x) {
    if (x < 0) Fatal_Error("sqrt of negative number %lf\n", x);
    return std::sqrt(x);
}

// The default case stands for atan2, so a token that no earlier switch knows ends up there as
// well. A new function with another form of arguments needs a case further up.
double function_of_two(Token id) {
    const auto [a, b] = Parse_Paren_Float_Pair();
    switch (id) {
        // The quotient is truncated: div(7, 2) is 3.5 and gives 3.
        case Token::Div: return To_Int(a / b);
        case Token::Max: return a < b ? b : a;
        case Token::Min: return a > b ? b : a;
        // The result has the sign of the first argument: mod(-7, 3) is -1, not 2.
        case Token::Mod: return std::fmod(a, b);
        case Token::Pow: return std::pow(a, b);
        default:
            // Two arguments within EPSILON of 0 describe no direction, so there is no angle to
            // return.
            if (!Is_True(a) && !Is_True(b)) Fatal_Error("Domain error in atan2\n");
            return std::atan2(a, b);
    }
}

double dot_product() {
    const auto [a, b] = Parse_Arguments(Parse_Vector, Parse_Vector);
    return Dot(a, b);
}

double compare_strings() {
    const auto [a, b] = Parse_Arguments(Parse_String_Expression, Parse_String_Expression);
    // Gives 1, 0 or -1: for "b" and "a" it is 1 - 0.
    return (a > b) - (a < b);
}

double dimension_size() {
    const auto [sizes, dimension] = Parse_Arguments(parse_array_sizes, Parse_Int);
    // Dimensions count from 1, and one that the array lacks has size 0 instead of being an error.
    // With sizes 4 and 7, dimension 2 gives 7 and dimension 3 gives 0.
    return dimension >= 1 && dimension <= std::ssize(sizes) ? sizes[dimension - 1] : 0;
}

// Those that take no single float.
double other_float_function(Token id) {
    switch (id) {
        case Token::Pi: return PI;
        case Token::On:
        case Token::True:
        case Token::Yes: return 1;
        case Token::Off:
        case Token::False:
        case Token::No: return 0;
        case Token::Clock: return options.animation.clock;
        case Token::Clock_Delta: return options.animation.clock_delta;
        case Token::Version: return options.language_version;
        case Token::Vdot: return dot_product();
        case Token::Vlength: return Length(vector_argument());
        // The cast fixes the sign whatever the platform's plain char is: byte 200 gives -56. An
        // empty string gives 0, since index 0 is then its terminator.
        case Token::Asc: return static_cast<signed char>(string_argument()[0]);
        case Token::Strlen: return static_cast<double>(string_argument().size());
        // Reads the number at the start and ignores what follows, so "12abc" gives 12; text
        // without a number gives 0.
        case Token::Val: return std::strtod(string_argument().c_str(), nullptr);
        case Token::Strcmp: return compare_strings();
        case Token::File_Exists:
            return Locate_File(string_argument(), "", If_Missing::Stay_Silent).has_value();
        case Token::Dimensions:
            return static_cast<double>(std::get<0>(Parse_Arguments(parse_array_sizes)).size());
        case Token::Dimension_Size: return dimension_size();
        case Token::Defined: return Is_Defined();
        default: return function_of_two(id);
    }
}

Vector cross_product() {
    const auto [a, b] = Parse_Arguments(Parse_Vector, Parse_Vector);
    return Cross(a, b);
}

// A zero vector comes back as zero, which avoids dividing by its length.
Vector unit_or_zero(const Vector& v) {
    const double length = Length(v);
    return length == 0 ? Vector{} : v / length;
}

Vector rotate_about_axes() {
    const auto [point, degrees] = Parse_Arguments(Parse_Vector, Parse_Vector);
    // The three angles are passed on in degrees, whereas Axis_Rotation_Transform below is given
    // radians.
    return Transform_Point(point, Rotation_Transform(degrees));
}

// An axis without a direction turns nothing.
Vector rotate_about_axis() {
    const auto [point, axis, degrees] = Parse_Arguments(Parse_Vector, Parse_Vector, Parse_Float);
    if (Length(axis) == 0) return point;
    return Transform_Point(point, Axis_Rotation_Transform(axis, Radians(degrees)));
}

}  // namespace

double Parse_Float_Function() {
    // The id is copied first, because reading the arguments moves Current_Token on.
    switch (const Token id = Current_Token.id) {
        case Token::Abs: return std::abs(Parse_Paren_Float());
        case Token::Ceil: return std::ceil(Parse_Paren_Float());
        case Token::Floor: return std::floor(Parse_Paren_Float());
        case Token::Int: return To_Int(Parse_Paren_Float());
        case Token::Sqrt: return square_root(Parse_Paren_Float());
        case Token::Exp: return std::exp(Parse_Paren_Float());
        case Token::Log: return logarithm(Parse_Paren_Float());
        case Token::Sin: return std::sin(Parse_Paren_Float());
        case Token::Cos: return std::cos(Parse_Paren_Float());
        case Token::Tan: return std::tan(Parse_Paren_Float());
        case Token::Asin: return std::asin(Parse_Paren_Float());
        case Token::Acos: return std::acos(Parse_Paren_Float());
        case Token::Degrees: return Degrees(Parse_Paren_Float());
        case Token::Radians: return Radians(Parse_Paren_Float());
        // The stream's index is returned as a float, which the scene hands back to `rand`; there
        // To_Int makes it an index again.
        case Token::Seed: return New_Random_Stream(To_Int(Parse_Paren_Float()));
        case Token::Rand: return Next_Random(To_Int(Parse_Paren_Float()));
        default: return other_float_function(id);
    }
}

Vector Parse_Vector_Function() {
    switch (Current_Token.id) {
        case Token::X: return {1, 0, 0};
        case Token::Y: return {0, 1, 0};
        case Token::Z: return {0, 0, 1};
        case Token::Vcross: return cross_product();
        case Token::Vnormalize: return unit_or_zero(vector_argument());
        case Token::Vrotate: return rotate_about_axes();
        case Token::Vaxis_Rotate: return rotate_about_axis();
        // What remains is an identifier whose value is already stored, so no further token is
        // read.
        default: {
            const Components& stored = Current_Token.location.value->components;
            return {stored[0], stored[1], stored[2]};
        }
    }
}
