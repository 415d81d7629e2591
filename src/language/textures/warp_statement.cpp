// warp { turbulence ... | repeat ... | black_hole ... }
#include "language/textures/warp_statement.h"

#include <optional>

#include "language/expressions.h"
#include "language/parser.h"

namespace {

// Turns the inside of a warp statement into a Warp. Parse_Warp_Block takes the keyword that names
// the kind and passes control to the reader of that kind, which starts at the value behind it.
// Each reader takes its fixed values first, then optional items until a token comes that it does
// not know; that token stays unread for Close_Brace. The turbulence items are read by functions
// that other statements can call too.
constexpr int MAX_OCTAVES = 10;

// The leading vector belongs to the `turbulence` keyword that the caller has already taken. A
// second `turbulence` ends the loop, although At_Turbulence_Item knows it, and is left to
// Close_Brace.
Turbulence_Warp parse_turbulence() {
    Turbulence_Warp warp = {Parse_Vector()};
    while (At_Turbulence_Item() && Peek() != Token::Turbulence) Parse_Turbulence_Item(warp);
    return warp;
}

// Exactly one component may differ from 0: <0, 2, 0> gives Y, while <1, 2, 0> is fatal on reaching
// Y. The sign is not looked at, so a negative width passes.
Axis repeat_axis(const Vector& width) {
    std::optional<Axis> found;
    for (const Axis axis : AXES) {
        if (width[axis] == 0) continue;
        if (found) Fatal_Error("Can only repeat along 1 axis.");
        found = axis;
    }
    if (!found) Fatal_Error("No axis specified in repeat.");
    return *found;
}

// Turns switches into sign factors: any nonzero component becomes -1 and 0 becomes 1, so <1, 0, 0>
// gives <-1, 1, 1>.
Vector parse_flip() {
    Vector flip = Parse_Vector();
    for (const Axis axis : AXES) flip[axis] = flip[axis] != 0 ? -1 : 1;
    return flip;
}

Repeat_Warp parse_repeat() {
    const Vector width = Parse_Vector();
    Repeat_Warp warp;
    warp.axis = repeat_axis(width);
    // The axis must be set before this, as it picks the one component that is kept.
    warp.width = static_cast<float>(width[warp.axis]);
    // Offset and flip may come in any order; when one is given twice, the later value replaces the
    // earlier.
    while (true) {
        if (Accept(Token::Offset)) warp.offset = Parse_Vector();
        else if (Accept(Token::Flip)) warp.flip = parse_flip();
        else return warp;
    }
}

// A point is only tested against the hole of its own block, so each hole is made to fit into that.
void Check_Black_Hole_Repeat(Black_Hole_Warp& hole) {
    for (const Axis axis : AXES) {
        double& repeat = hole.repeat[axis];
        // An axis without a positive repeat is skipped whole, so the centre is not moved there
        // either.
        if (!(repeat > 0)) continue;
        const char name = "XYZ"[axis];
        // Keeps the hole from sticking out below 0: with radius 0.5, a centre at 0.2 moves to 0.5.
        hole.centre[axis] = std::max(hole.centre[axis], hole.radius);
        // The far edge, with room for the jitter. Centre 0.5, radius 0.5 and jitter 0.1 reach 1.1,
        // so a repeat of 1 grows to 1.1. This needs the centre as moved above.
        const double reach = hole.centre[axis] + hole.radius + hole.jitter[axis];
        if (reach > repeat) {
            repeat = reach;
            Warning_Message(0, "Black Hole repeat vector %c too small ; increased to %g\n", name, reach);
        }
        // Tested after the growing, so a small repeat is dropped only if the hole itself does not
        // demand a larger one. The 0 also makes a later check skip this axis.
        if (repeat < MIN_BLACK_HOLE_REPEAT) {
            Warning_Message(0, "Black Hole repeat vector %c is less than %f ; ignored\n", name,
                            MIN_BLACK_HOLE_REPEAT);
            repeat = 0;
        }
    }
}

// Centre and radius have fixed places at the front because the repeat check needs both. The items
// after them may come in any order.
Black_Hole_Warp parse_black_hole() {
    Black_Hole_Warp hole;
    hole.centre = Parse_Vector();
    Skip_Optional_Comma();
    hole.radius = Parse_Float();
    while (true) {
        if (Accept(Token::Strength)) hole.strength = Parse_Float();
        else if (Accept(Token::Falloff)) hole.falloff = Parse_Float();
        else if (Accept(Token::Inverse)) hole.inverse = true;
        else if (Accept(Token::Type)) hole.type = Parse_Int();
        else if (Accept(Token::Repeat)) {
            hole.repeat = Parse_Vector();
            hole.repeats = true;
            // Run here and again after `turbulence`, so that whichever of the two is written last
            // is checked with the other already known.
            Check_Black_Hole_Repeat(hole);
        } else if (Accept(Token::Turbulence)) {
            hole.jitter = Parse_Vector();
            Check_Black_Hole_Repeat(hole);
        } else return hole;
    }
}

}  // namespace

// One block holds one warp: a second kind of warp behind the first is not read here but meets
// Close_Brace.
Warp Parse_Warp_Block() {
    Open_Brace();
    Warp warp;
    if (Accept(Token::Turbulence)) warp = parse_turbulence();
    else if (Accept(Token::Repeat)) warp = parse_repeat();
    else if (Accept(Token::Black_Hole)) warp = parse_black_hole();
    else Expected_Error("warp type");
    Close_Brace();
    return warp;
}

// Must name the same tokens as Parse_Turbulence_Item takes. A token listed here but not read there
// would keep the loop in parse_turbulence running forever, since nothing would be consumed.
bool At_Turbulence_Item() {
    const Token next = Peek();
    return next == Token::Turbulence || next == Token::Octaves || next == Token::Omega ||
           next == Token::Lambda;
}

// Does nothing if none of the four keywords comes next. Octaves outside the range are pulled in
// without a message: 0 becomes 1 and 25 becomes 10.
void Parse_Turbulence_Item(Turbulence_Warp& warp) {
    if (Accept(Token::Turbulence)) warp.turbulence = Parse_Vector();
    else if (Accept(Token::Octaves)) warp.octaves = std::clamp(Parse_Int(), 1, MAX_OCTAVES);
    else if (Accept(Token::Omega)) warp.omega = Parse_Single();
    else if (Accept(Token::Lambda)) warp.lambda = Parse_Single();
}
