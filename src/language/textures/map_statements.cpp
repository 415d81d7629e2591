// The entries of maps and lists. They are kept as written: neither sorted nor checked for their order.
#include "language/textures/map_statements.h"

#include "language/evaluator/operators.h"
#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/layer_statements.h"
#include "language/textures/texture_statements.h"

namespace {

// Turns the braces of a map, or the short list behind a block pattern, into one shared Blend_Map
// of value and payload pairs. The map type decides in parse_payload how a payload is read, and
// bracketed maps and lists share that step. A bracketed map takes a declared identifier or at
// least one entry, while a list has a fixed length and fills its gaps from defaults. Colour maps
// go through parse_colour_entry instead, because one bracket there can yield two entries. Tokens
// are consumed as the calls go, so the order of calls is the order of the syntax.
constexpr std::size_t MAX_MAP_ENTRIES = 256;
constexpr std::size_t MAX_COLOUR_MAP_ENTRIES = 255;

// Every kind is tried, so that a map of another type is reported as such and not as a missing
// entry.
constexpr Token MAP_IDENTIFIERS[] = {Token::Colour_Map_Identifier,  Token::Pigment_Map_Identifier,
                                     Token::Normal_Map_Identifier,  Token::Slope_Map_Identifier,
                                     Token::Texture_Map_Identifier, Token::Density_Map_Identifier};

using Entries = Array<Blend_Map_Entry>;
using Payload = decltype(Blend_Map_Entry::payload);

Payload normal_payload(const Owned<Tnormal>& normal) {
    // A null payload stands for no normal; otherwise the entry gets its own copy.
    return normal ? Make_Shared<Tnormal>(*normal) : nullptr;
}

Payload parse_payload(Map_Type type) {
    switch (type) {
        case Map_Type::Pigment: {
            // Starts from a copy of the default pigment, so an entry that sets only some items
            // keeps the default for the rest.
            auto pigment = Make_Shared<Pigment>(Default_Texture().pigment);
            Parse_Pigment_Body(*pigment);
            return pigment;
        }
        case Map_Type::Normal: {
            Owned<Tnormal> normal;
            Parse_Normal_Body(normal);
            return normal_payload(normal);
        }
        case Map_Type::Slope: {
            const UV_Vector pair = Parse_UV_Vector();
            return Slope{pair.u, pair.v};
        }
        case Map_Type::Texture: return Make_Shared<Texture>(Parse_Texture_Block());
        case Map_Type::Density: return Make_Shared<Pigment>(Parse_Density_Body());
        case Map_Type::Colour: break;
    }
    return Parse_Colour();
}

Shared<Blend_Map> accept_map_identifier(Map_Type type) {
    for (const Token kind : MAP_IDENTIFIERS) {
        if (const auto* map = Accept_Identifier<Shared<Blend_Map>>(kind)) {
            if ((*map)->type != type) Fatal_Error("Wrong identifier type\n");
            return *map;
        }
    }
    return nullptr;
}

Shared<Blend_Map> parse_entries(Map_Type type, Pattern_Type pattern) {
    Entries entries;
    while (Accept(Token::Left_Bracket)) {
        // Tested before the push, so 256 entries fit and a 257th bracket stops the parse.
        if (entries.size() == MAX_MAP_ENTRIES) Fatal_Error("Blend_Map too long");
        // Only an average may leave the value out, which then counts as 1: `[2 A] [B]` weighs 2
        // and 1.
        const float value = pattern == Pattern_Type::Average && !Expression_Follows() ? 1 : Parse_Single();
        Skip_Optional_Comma();
        entries.push_back({value, parse_payload(type)});
        Expect(Token::Right_Bracket);
    }
    if (entries.empty()) Fatal_Error("Must have at least one entry in map.");
    return Create_Blend_Map(type, std::move(entries));
}

void add_colour(Entries& entries, float value, const Colour& colour) {
    // A bracket with two colours comes here twice and uses up two of the 255.
    if (entries.size() == MAX_COLOUR_MAP_ENTRIES) Fatal_Error("Blend_Map too long.");
    entries.push_back({value, colour});
}

// [value colour], or [value value colour colour] for both ends of a span.
void parse_colour_entry(Entries& entries) {
    const float value = Parse_Single();
    // Skips tokens until a colour or a number comes up; the end-of-file test stops it on an entry
    // that is cut short.
    while (!Colour_Follows() && !Float_Follows()) {
        if (Get_Token() == Token::End_Of_File) Expected_Token_Error(Token::Colour);
    }
    if (Colour_Follows()) return add_colour(entries, value, Parse_Colour());

    // Either a bare colour vector or the second value of a span; only the count of components
    // tells which.
    const auto [numbers, count] = Parse_Conditional(1);
    if (count == MAX_COMPONENTS) {
        return add_colour(entries, value,
                          Make_Colour(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]));
    }
    if (count != 1) Fatal_Error("Illegal expression syntax in color_map.");
    // `[0.2 0.6 colour A colour B]` adds 0.2 with A, then 0.6 with B.
    add_colour(entries, value, Parse_Colour());
    if (Peek() != Token::Colour) Expected_Token_Error(Token::Colour);
    add_colour(entries, static_cast<float>(numbers[0]), Parse_Colour());
}

Shared<Blend_Map> parse_colour_entries() {
    Entries entries;
    while (Accept(Token::Left_Bracket)) {
        parse_colour_entry(entries);
        Expect(Token::Right_Bracket);
    }
    if (entries.empty()) Fatal_Error("Must have at least one color in color map.");
    const auto same = [](const Blend_Map_Entry& a, const Blend_Map_Entry& b) {
        return a.value == b.value && a.colour() == b.colour();
    };
    // Spans that meet repeat their shared end: `[0 0.5 A B] [0.5 1 B C]` gives four entries and
    // keeps three. Neighbours with equal values but different colours both stay.
    entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
    return Create_Blend_Map(Map_Type::Colour, std::move(entries));
}

Token block_keyword(Map_Type type) {
    switch (type) {
        case Map_Type::Normal: return Token::Normal;
        case Map_Type::Texture: return Token::Texture;
        case Map_Type::Density: return Token::Density;
        default: return Token::Pigment;
    }
}

std::optional<Payload> accept_list_entry(Map_Type type) {
    if (type == Map_Type::Colour) {
        // An empty result means that no token was taken, and Parse_Blend_List then falls back to a
        // default.
        if (!Colour_Follows() && !Expression_Follows()) return {};
        return parse_payload(type);
    }
    if (!Accept(block_keyword(type))) return {};
    Open_Brace();
    Payload payload = parse_payload(type);
    Close_Brace();
    return payload;
}

Payload default_list_entry(Map_Type type, Pattern_Type pattern, std::size_t index) {
    switch (type) {
        case Map_Type::Colour: return Default_Colour_Map(pattern)->entries[index].payload;
        case Map_Type::Pigment: return Make_Shared<Pigment>(Default_Texture().pigment);
        case Map_Type::Normal: return normal_payload(Default_Texture().normal);
        case Map_Type::Texture: return Make_Shared<Texture>(Default_Texture());
        default: Fatal_Error("Missing pigment");
    }
}

}  // namespace

Shared<Blend_Map> Parse_Colour_Map() {
    Open_Brace();
    const auto* declared = Accept_Identifier<Shared<Blend_Map>>(Token::Colour_Map_Identifier);
    Shared<Blend_Map> map = declared ? *declared : parse_colour_entries();
    Close_Brace();
    return map;
}

Shared<Blend_Map> Parse_Blend_Map_Body(Map_Type type, Pattern_Type pattern) {
    Open_Brace();
    Shared<Blend_Map> map = accept_map_identifier(type);
    if (!map) map = parse_entries(type, pattern);
    Close_Brace();
    return map;
}

Shared<Blend_Map> Parse_Blend_List(Map_Type type, Pattern_Type pattern) {
    // The first token settles this for the whole list, so bare colours and pigment blocks cannot
    // be mixed.
    if (type == Map_Type::Pigment && Peek() != Token::Pigment) type = Map_Type::Colour;
    if (type == Map_Type::Normal && Peek() != Token::Normal) return nullptr;

    Entries entries(pattern == Pattern_Type::Hexagon ? 3 : 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto written = accept_list_entry(type);
        if (written) Skip_Optional_Comma();
        // The value is the position in the list. With only `colour A` after checker, entry 0 is A
        // and entry 1 comes from the default map.
        entries[i] = {static_cast<float>(i),
                      written ? std::move(*written) : default_list_entry(type, pattern, i)};
    }
    return Create_Blend_Map(type, std::move(entries));
}
