// The readers of floats and vectors.
#include "language/evaluator/arguments.h"
#include "language/evaluator/operators.h"
#include "language/expressions.h"

namespace {

// Before this version, an expression with an operator needs parentheses.
constexpr double FIRST_SUM_VERSION = 1.5;

// Neither branch takes a comparison or `?:`; those are left for the caller unless parentheses
// enclose them. Below version 1.5, `1 + 2` gives 1 and leaves `+ 2` unread.
Expression_Value parse_value(int wanted) {
    return options.language_version < FIRST_SUM_VERSION ? Parse_Factor(wanted) : Parse_Sum(wanted);
}

// Too few components are accepted, with 0 for those missing; a float has already been spread over
// `wanted` by the operators.
Components parse_components(int wanted, const char* if_too_many) {
    const Expression_Value value = parse_value(wanted);
    if (value.count > wanted) Fatal_Error("%s", if_too_many);
    return value.components;
}

double as_float(const Expression_Value& value) {
    if (value.count > 1) Fatal_Error("Float expected but vector or color expression found.");
    return value.components[0];
}

}  // namespace

bool Float_Follows() {
    const Token id = Peek();
    return Is_Float_Function(id) || id == Token::Minus || id == Token::Plus || id == Token::Left_Paren;
}

bool Expression_Follows() {
    const Token id = Peek();
    return Float_Follows() || Is_Vector_Function(id) || id == Token::Left_Angle || id == Token::U ||
           id == Token::V || id == Token::UV_Identifier || id == Token::Vector4_Identifier;
}

double Parse_Float() { return as_float(parse_value(1)); }

int Parse_Int() { return To_Int(Parse_Float()); }

double Parse_Optional_Float(double otherwise) { return Expression_Follows() ? Parse_Float() : otherwise; }

bool Parse_Optional_Boolean() { return Parse_Optional_Float(1) > 0; }

UV_Vector Parse_UV_Vector() {
    const Components c = parse_components(2, "UV_Vector expected but vector or color expression found.");
    return {c[0], c[1]};
}

Vector Parse_Vector() {
    const Components c = parse_components(3, "Vector expected but color expression found.");
    return {c[0], c[1], c[2]};
}

Vector4 Parse_4D_Vector() {
    const Components c = parse_components(4, "Vector expected but color expression found.");
    return {c[0], c[1], c[2], c[3]};
}

Vector Parse_Scale_Vector() {
    Vector factors = Parse_Vector();
    for (const Axis axis : AXES) {
        if (factors[axis] != 0) continue;
        Parse_Warning(0, "Illegal Value: Scale %c by 0.0. Changed to 1.0.", "XYZ"[axis]);
        // <2, 0, 3> becomes <2, 1, 3>, with a warning for Y.
        factors[axis] = 1;
    }
    return factors;
}

// Asking for one component keeps a float single, so `5` has a count of 1 and `<1, 2>` a count of
// 2.
Expression_Value Parse_Any_Vector() { return parse_value(1); }

double Parse_Paren_Float() {
    Expect(Token::Left_Paren);
    // Parentheses admit the full grammar, so comparisons and `?:` work here, in old language
    // versions too.
    const double value = as_float(Parse_Conditional(1));
    Expect(Token::Right_Paren);
    return value;
}

// Each argument goes through Parse_Float, so unlike in Parse_Paren_Float a comparison needs
// parentheses of its own.
std::array<double, 2> Parse_Paren_Float_Pair() {
    const auto [a, b] = Parse_Arguments(Parse_Float, Parse_Float);
    return {a, b};
}
