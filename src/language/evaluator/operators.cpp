// Recursive descent from the conditional operator down to the operands.
#include "language/evaluator/operators.h"

#include <algorithm>
#include <limits>

#include "language/evaluator/functions.h"
#include "language/parser.h"
#include "language/scanner/tokenizer.h"

namespace {

// Evaluates expressions while reading them, with one function for each level of precedence.
// Parse_Conditional calls Parse_Logical, then come Parse_Relation, Parse_Sum, Parse_Term and
// Parse_Factor, and an opening parenthesis leads from the operand back to Parse_Conditional.
// `wanted` travels down so that a float operand is spread at once, and parse_chain widens the left
// side when the right has more components. Components beyond `count` must stay 0, since the
// arithmetic reads them when the operands differ in size.
Expression_Value spread(double number, int count) {
    Expression_Value value = {.count = count};
    for (int i = 0; i < MAX_COMPONENTS; ++i) value.components[i] = i < count ? number : 0;
    return value;
}

// A float fills the new components; a vector leaves them 0.
void widen(Expression_Value& value, int count) {
    if (value.count >= count) return;
    // 2 widened to three components is <2, 2, 2>, while <1, 2> becomes <1, 2, 0>.
    if (value.count == 1) value = spread(value.components[0], count);
    value.count = count;
}

// A divisor of exactly 0 draws a warning and gives positive infinity, whatever the sign of `a`;
// parsing goes on.
double divide(double a, double b) {
    if (b != 0) return a / b;
    Parse_Warning(0, "Divide by zero.");
    return std::numeric_limits<double>::infinity();
}

double apply_operator(Token id, double a, double b) {
    switch (id) {
        case Token::Star: return a * b;
        case Token::Slash: return divide(a, b);
        case Token::Plus: return a + b;
        case Token::Minus: return a - b;
        // Equality allows a difference of up to EPSILON, but the order comparisons below are
        // exact. Two values that differ by less can therefore be both equal and `<`.
        case Token::Equals: return !Is_True(a - b);
        case Token::Not_Equal: return Is_True(a - b);
        case Token::Left_Angle: return a < b;
        case Token::Less_Or_Equal: return a <= b;
        case Token::Right_Angle: return a > b;
        case Token::Greater_Or_Equal: return a >= b;
        case Token::Ampersand: return Is_True(a) && Is_True(b);
        // Stands for `|`, the one operator given to parse_chain that has no case above.
        default: return Is_True(a) || Is_True(b);
    }
}

// One level of precedence: operands joined from left to right, component by component.
template <Expression_Value PARSE_OPERAND(int), Token... OPERATORS>
Expression_Value parse_chain(int wanted) {
    // Each result becomes the next left side: `8 / 2 / 2` goes from 8 to 4 to 2.
    Expression_Value left = PARSE_OPERAND(wanted);
    for (Token id = Peek(); ((id == OPERATORS) || ...); id = Peek()) {
        Get_Token();
        // A float on the right is spread over the left side's components: in `<1, 2, 3> * 2` it is
        // read as <2, 2, 2>.
        const Expression_Value right = PARSE_OPERAND(left.count);
        // Covers the opposite case: in `2 * <1, 2, 3>` the left side may still be a single float
        // and has to grow first.
        widen(left, right.count);
        for (int i = 0; i < left.count; ++i) {
            left.components[i] = apply_operator(id, left.components[i], right.components[i]);
        }
    }
    return left;
}

Expression_Value Parse_Term(int wanted) {
    return parse_chain<Parse_Factor, Token::Star, Token::Slash>(wanted);
}

// Comparisons give 1 or 0 and chain from the left, so `3 > 2 > 1` compares 1 with 1 and gives 0.
Expression_Value Parse_Relation(int wanted) {
    return parse_chain<Parse_Sum, Token::Equals, Token::Not_Equal, Token::Left_Angle, Token::Less_Or_Equal,
                       Token::Right_Angle, Token::Greater_Or_Equal>(wanted);
}

// Both operators share one level, so `a | b & c` means `(a | b) & c`.
Expression_Value Parse_Logical(int wanted) {
    return parse_chain<Parse_Relation, Token::Ampersand, Token::Bar>(wanted);
}

Expression_Value parse_vector_literal() {
    Expression_Value value = {.count = 0};
    // The `<` is already taken. Two components are required, and more are read while an expression
    // follows. Parse_Float leaves a bare `>` alone, which is why it can close the literal instead
    // of being taken as a comparison.
    while (value.count < 2 || (value.count < MAX_COMPONENTS && Expression_Follows())) {
        value.components[value.count++] = Parse_Float();
        Skip_Optional_Comma();
    }
    Expect(Token::Right_Angle);
    return value;
}

Expression_Value parse_parenthesised(int wanted) {
    const Expression_Value value = Parse_Conditional(wanted);
    Expect(Token::Right_Paren);
    return value;
}

// The operand that starts with the current token.
Expression_Value parse_operand(int wanted) {
    // Held until the return, so it also covers the arguments and nested expressions read below.
    const auto mode = Directives_On();
    const auto stored = [] { return Current_Token.location.value->components; };
    switch (Current_Token.id) {
        case Token::Float_Constant: return spread(Current_Token.number, wanted);
        case Token::Float_Identifier: return spread(stored()[0], wanted);
        case Token::Left_Paren: return parse_parenthesised(wanted);
        case Token::Left_Angle: return parse_vector_literal();
        case Token::UV_Identifier: return {stored(), 2};
        case Token::Vector4_Identifier: return {stored(), 4};
        case Token::Colour_Identifier: return {stored(), MAX_COMPONENTS};
        case Token::U: return {{1, 0}, 2};
        case Token::V: return {{0, 1}, 2};
        case Token::T: return {{0, 0, 0, 1}, 4};
        default: break;
    }
    if (Is_Float_Function(Current_Token.id)) return spread(Parse_Float_Function(), wanted);
    if (!Is_Vector_Function(Current_Token.id)) Expected_Error("numeric expression");
    const Vector v = Parse_Vector_Function();
    // With more than three components wanted, the rest are 0: `x` read for five is <1, 0, 0, 0,
    // 0>.
    return {{v.x, v.y, v.z}, std::max(wanted, 3)};
}

// Names of the same position are interchangeable, so `.x` and `.red` pick the same component.
// Whether the value has that component is checked in Parse_Factor.
int parse_component_name() {
    const Token id = Get_Token();
    if (id == Token::X || id == Token::U || id == Token::Red) return 0;
    if (id == Token::Y || id == Token::V || id == Token::Green) return 1;
    if (id == Token::Z || id == Token::Blue) return 2;
    if (id == Token::T || id == Token::Filter) return 3;
    if (id == Token::Transmit) return 4;
    if (Is_Vector_Function(id)) Expected_Error("x, y, or z");
    if (Is_Colour_Keyword(id)) Expected_Error("red, green, blue, filter, or transmit");
    Expected_Error("x, y, z or color component");
}

// Directives and macro calls always act inside a factor; the token behind it is read as the caller has it.
Token get_first_token() {
    const auto mode = Directives_On();
    // A leading plus changes nothing, so any number of them is skipped.
    while (Get_Token() == Token::Plus) {
    }
    return Current_Token.id;
}

// Reads a factor with its suffix before applying the prefix, so `-V.y` negates the y component.
// The prefix binds tighter than `*`, and `!` turns each component into 1 or 0.
Expression_Value parse_prefixed(Token prefix, int wanted) {
    Expression_Value value = Parse_Factor(wanted);
    for (int i = 0; i < value.count; ++i) {
        double& component = value.components[i];
        component = prefix == Token::Minus ? -component : !Is_True(component);
    }
    return value;
}

}  // namespace

Expression_Value Parse_Factor(int wanted) {
    const Nesting_Guard guard;
    const Token first = get_first_token();
    if (first == Token::Minus || first == Token::Exclamation) return parse_prefixed(first, wanted);
    Expression_Value value = parse_operand(wanted);
    if (Accept(Token::Period)) {
        const int index = parse_component_name();
        // `<1, 2>.z` asks for index 2 of a value with two components and ends here.
        if (index >= value.count) Fatal_Error("Bad operands for period operator.");
        // One component is a float like any other, so `V * V.z` scales all of V.
        value = spread(value.components[index], wanted);
    } else if (wanted == 2 && Is_Vector_Function(first)) {
        // So that `x` and `y` can serve as uv vectors.
        value = {{value.components[0], value.components[1]}, 2};
    }
    return value;
}

Expression_Value Parse_Sum(int wanted) { return parse_chain<Parse_Term, Token::Plus, Token::Minus>(wanted); }

Expression_Value Parse_Conditional(int wanted) {
    // Read as a single float, since a condition must have one component; only the token behind it
    // tells whether it is a condition.
    Expression_Value value = Parse_Logical(1);
    if (!Accept(Token::Question)) {
        // Without a `?` this was the value itself, so the spreading left out above is done now.
        widen(value, wanted);
        return value;
    }
    const Nesting_Guard guard;
    if (value.count != 1) Fatal_Error("Conditional must evaluate to a float.");
    // Both branches are read, so a `rand` in the one not chosen still advances its stream. The
    // second branch takes in a further `?:`, which makes `a ? b : c ? d : e` group from the right.
    const Expression_Value if_true = Parse_Conditional(wanted);
    Expect(Token::Colon);
    const Expression_Value if_false = Parse_Conditional(wanted);
    return Is_True(value.components[0]) ? if_true : if_false;
}
