// Colours: a run of items, each of which overwrites some of the five channels.
#include <algorithm>

#include "language/evaluator/operators.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/scanner/tokenizer.h"

namespace {

// Builds a colour from keyword items, colour identifiers and plain expressions, in whatever order
// they come. Parse_Colour starts with all channels at zero and lets each item write its own, so
// later items win; it ends at the first token that starts no item. The enumerators are indices
// into the components, and their order is that of a five-part colour vector.
enum Channel { RED, GREEN, BLUE, FILTER, TRANSMIT };

constexpr double LAST_ALPHA_VERSION = 1.55;

// Sets as many channels as the expression has components, which should be `wanted`.
void parse_channels(Components& channels, int wanted) {
    const Token keyword = Current_Token.id;
    const Expression_Value value = Parse_Conditional(wanted);
    if (value.count != wanted) Parse_Warning(0, "Suspicious expression after %s.", Token_Text(keyword));
    std::copy_n(value.components.begin(), value.count, channels.begin());
}

void parse_keyword_item(Components& channels) {
    switch (Get_Token()) {
        case Token::Red: channels[RED] = Parse_Float(); break;
        case Token::Green: channels[GREEN] = Parse_Float(); break;
        case Token::Blue: channels[BLUE] = Parse_Float(); break;
        case Token::Alpha:
            Parse_Warning(LAST_ALPHA_VERSION, "Keyword ALPHA discontinued. Use FILTER instead.");
            [[fallthrough]];
        case Token::Filter: channels[FILTER] = Parse_Float(); break;
        case Token::Transmit: channels[TRANSMIT] = Parse_Float(); break;
        case Token::Rgb: parse_channels(channels, 3); break;
        case Token::Rgbf: parse_channels(channels, 4); break;
        case Token::Rgbt:
            parse_channels(channels, 4);
            // The fourth component was stored as filter, so it is moved: rgbt <1, 0, 0, 0.7> ends
            // with transmit 0.7 and filter 0.
            channels[TRANSMIT] = std::exchange(channels[FILTER], 0);
            break;
        // The remaining colour keyword takes all five channels.
        default: parse_channels(channels, MAX_COMPONENTS);
    }
}

}  // namespace

bool Colour_Follows() {
    const Token id = Peek();
    return Is_Colour_Keyword(id) || id == Token::Colour || id == Token::Colour_Identifier;
}

Colour Parse_Colour() {
    if (Accept(Token::Colour)) {
        // The first item may come from a macro, even in a declaration.
        const auto mode = Directives_On();
        Peek();
    }
    Components c = {};
    while (true) {
        // For "rgb <1, 1, 1> filter 0.5" the first pass sets three channels, the second sets
        // filter, and the result is 1, 1, 1, 0.5, 0.
        if (Is_Colour_Keyword(Peek())) parse_keyword_item(c);
        else if (Peek() == Token::Colour_Identifier || Expression_Follows())
            parse_channels(c, MAX_COMPONENTS);
        else return Make_Colour(c[RED], c[GREEN], c[BLUE], c[FILTER], c[TRANSMIT]);
    }
}
