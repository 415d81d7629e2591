// Pattern keywords and pattern modifiers.
#include "language/textures/pattern_statement.h"

#include "language/expressions.h"
#include "language/parser.h"
#include "language/textures/image_statements.h"
#include "language/textures/map_statements.h"
#include "language/textures/warp_statement.h"
#include "language/transform_items.h"

namespace {

// Reads what pigments, normals, textures and densities have in common into the record behind a
// Pattern_Target. Parse_Pattern_Body takes at most one pattern keyword, which sets the type with
// its values and defaults, and then modifiers in whatever order they come, until a token fits
// none. A modifier is taken before it is checked, because the error messages and some branches
// read it back from Current_Token. What is legal depends on the target's kind and on the pattern
// chosen, so the pattern keyword has to come first. Rules about the finished whole wait for
// check_map.
constexpr int MAX_MANDEL_ITERATIONS = 32767;

// The pattern widens each joint by as much, to keep surfaces off its borders.
constexpr double MORTAR_ALLOWANCE = 0.002;

// bump_map and image_map both give Image; parse_image tells them apart by the current token.
constexpr std::pair<Token, Pattern_Type> PATTERN_KEYWORDS[] = {
    {Token::Agate, Pattern_Type::Agate},
    {Token::Average, Pattern_Type::Average},
    {Token::Boxed, Pattern_Type::Boxed},
    {Token::Bozo, Pattern_Type::Bozo},
    {Token::Brick, Pattern_Type::Brick},
    {Token::Bump_Map, Pattern_Type::Image},
    {Token::Bumps, Pattern_Type::Bumps},
    {Token::Checker, Pattern_Type::Checker},
    {Token::Crackle, Pattern_Type::Crackle},
    {Token::Cylindrical, Pattern_Type::Cylindrical},
    {Token::Density_File, Pattern_Type::Density_File},
    {Token::Dents, Pattern_Type::Dents},
    {Token::Gradient, Pattern_Type::Gradient},
    {Token::Granite, Pattern_Type::Granite},
    {Token::Hexagon, Pattern_Type::Hexagon},
    {Token::Image_Map, Pattern_Type::Image},
    {Token::Leopard, Pattern_Type::Leopard},
    {Token::Mandel, Pattern_Type::Mandel},
    {Token::Marble, Pattern_Type::Marble},
    {Token::Onion, Pattern_Type::Onion},
    {Token::Planar, Pattern_Type::Planar},
    {Token::Quilted, Pattern_Type::Quilted},
    {Token::Radial, Pattern_Type::Radial},
    {Token::Ripples, Pattern_Type::Ripples},
    {Token::Spherical, Pattern_Type::Spherical},
    {Token::Spiral1, Pattern_Type::Spiral1},
    {Token::Spiral2, Pattern_Type::Spiral2},
    {Token::Spotted, Pattern_Type::Spotted},
    {Token::Waves, Pattern_Type::Waves},
    {Token::Wood, Pattern_Type::Wood},
    {Token::Wrinkles, Pattern_Type::Wrinkles},
};

constexpr std::pair<Token, Wave_Shape> WAVE_KEYWORDS[] = {
    {Token::Ramp_Wave, Wave_Shape::Ramp},         {Token::Sine_Wave, Wave_Shape::Sine},
    {Token::Triangle_Wave, Wave_Shape::Triangle}, {Token::Scallop_Wave, Wave_Shape::Scallop},
    {Token::Cubic_Wave, Wave_Shape::Cubic},       {Token::Poly_Wave, Wave_Shape::Poly},
};

// The type is that of the map itself, the kind that of the block around it. They differ for a
// slope map, which stands in a normal. The two texts complete the error messages.
struct Map_Rule {
    Map_Type type;
    Map_Type kind;  // of the block that it may stand in
    const char* block;
    const char* wrong_pattern;
};

// color_map has no row, because it depends on there being a pigment record, which a density has
// too, and not on one kind of block.
constexpr std::pair<Token, Map_Rule> MAP_KEYWORDS[] = {
    {Token::Pigment_Map, {Map_Type::Pigment, Map_Type::Pigment, "pigment", "this pigment type"}},
    {Token::Normal_Map, {Map_Type::Normal, Map_Type::Normal, "normal", "this normal type"}},
    {Token::Slope_Map, {Map_Type::Slope, Map_Type::Normal, "normal", "this normal type"}},
    {Token::Texture_Map, {Map_Type::Texture, Map_Type::Texture, "texture", "this pattern type"}},
    {Token::Density_Map, {Map_Type::Density, Map_Type::Density, "density", "this density type"}},
};

// Takes the next token if the table has it, and gives what it stands for.
template <typename Meaning, std::size_t ROWS>
const Meaning* accept_keyword(const std::pair<Token, Meaning> (&table)[ROWS]) {
    for (const auto& [token, meaning] : table) {
        // Accept makes the matching keyword the current token, which the checks after this call
        // rely on.
        if (Accept(token)) return &meaning;
    }
    return nullptr;
}

// These two complain about the keyword that was just taken.
void require_block(const Pattern_Target& target, Map_Type kind, const char* block) {
    if (target.kind != kind) Only_In_Error(Token_Text(Current_Token.id), block);
}

template <typename Values>
Values& require_values(Pattern_Header& pattern, const char* wrong_pattern) {
    // The alternative that is held shows which pattern was chosen, so `mortar` without a brick is
    // an error. Not_With_Error must not return, or a null pointer would be dereferenced below.
    auto* values = std::get_if<Values>(&pattern.values);
    if (!values) Not_With_Error(Token_Text(Current_Token.id), wrong_pattern);
    return *values;
}

bool is_block_pattern(Pattern_Type type) {
    return type == Pattern_Type::Checker || type == Pattern_Type::Brick || type == Pattern_Type::Hexagon;
}

// None passes the test too, so a map may stand in a block that names no pattern.
bool takes_a_map(Pattern_Type type) {
    return type != Pattern_Type::Plain && type != Pattern_Type::Image && !is_block_pattern(type);
}

Image_Map parse_image(const Pattern_Target& target) {
    if (Current_Token.id == Token::Image_Map) {
        // A pigment of the old syntax has the kind Colour and must pass, while a density is
        // refused.
        if (target.kind != Map_Type::Colour) require_block(target, Map_Type::Pigment, "pigment");
        return Parse_Image_Map_Body();
    }
    // Has to come before target.normal is used, which is null unless the record is a normal.
    require_block(target, Map_Type::Normal, "normal");
    return Parse_Bump_Map_Body(target.normal->amount);
}

// The arguments behind the keyword that was just taken, or the defaults of a pattern that has none.
Pattern_Values parse_values(Pattern_Type type, const Pattern_Target& target) {
    switch (type) {
        case Pattern_Type::Agate: return Agate_Values();
        // Naming brick again, as after an identifier, keeps the size and mortar already set.
        case Pattern_Type::Brick: return target.pattern.type == type ? target.pattern.values : Brick_Values();
        case Pattern_Type::Gradient: return Gradient_Values{Parse_Vector()};
        case Pattern_Type::Image: return parse_image(target);
        // An upper limit only: 50000 becomes 32767.
        case Pattern_Type::Mandel: return Mandel_Values{std::min(Parse_Int(), MAX_MANDEL_ITERATIONS)};
        case Pattern_Type::Quilted: return Quilted_Values();
        case Pattern_Type::Spiral1:
        case Pattern_Type::Spiral2: return Spiral_Values{Parse_Int()};
        case Pattern_Type::Density_File:
            Expect(Token::Df3);
            return Load_Density_File(Parse_String_Expression());
        // Also drops the values of a pattern that is being replaced.
        default: return {};
    }
}

void choose_pattern(Pattern_Type type, const Pattern_Target& target) {
    using enum Pattern_Type;
    Pattern_Header& pattern = target.pattern;
    // Must come before the new type is stored, since the brick case compares it with the old one.
    pattern.values = parse_values(type, target);
    pattern.type = type;
    // The other patterns keep the frequency that the record came with. Modifiers are read later,
    // so a frequency item can still change the 0.
    if (type == Image || type == Quilted || is_block_pattern(type)) pattern.frequency = 0;
    if (type == Marble || type == Wood || type == Spiral1 || type == Spiral2)
        pattern.wave = Wave_Shape::Triangle;
    // Called for its effect on the warps; the result is not used.
    if (type == Agate) Get_Turbulence_Warp(pattern.warps);
    // Replaces a map that came with an identifier, by null if a normal has no list. Patterns
    // outside this group keep the map they had.
    if (is_block_pattern(type)) pattern.map = Parse_Blend_List(target.kind, type);
}

bool accept_wave_item(Pattern_Header& pattern) {
    if (const Wave_Shape* wave = accept_keyword(WAVE_KEYWORDS)) {
        pattern.wave = *wave;
        // Without a number the record keeps the exponent it has.
        if (*wave == Wave_Shape::Poly && Expression_Follows()) pattern.exponent = Parse_Single();
    } else if (Accept(Token::Frequency)) pattern.frequency = Parse_Single();
    else if (Accept(Token::Phase)) pattern.phase = Parse_Single();
    else return false;
    return true;
}

bool accept_warp_item(Pattern_Header& pattern) {
    // A transform acts on the pattern at once, while a warp block is added to the end of the list.
    if (const auto item = Accept_Transform_Item()) Transform_TPat(pattern, item->transform);
    else if (At_Turbulence_Item()) Parse_Turbulence_Item(Get_Turbulence_Warp(pattern.warps));
    else if (Accept(Token::Warp)) pattern.warps.push_back(Parse_Warp_Block());
    else return false;
    return true;
}

bool accept_map_item(const Pattern_Target& target) {
    Pattern_Header& pattern = target.pattern;
    const bool average = pattern.type == Pattern_Type::Average;
    if (Accept(Token::Colour_Map)) {
        if (!target.pigment) Only_In_Error("color_map", "pigment");
        if (!takes_a_map(pattern.type) || average)
            Fatal_Error("Cannot use color_map with this pattern type.");
        pattern.map = Parse_Colour_Map();
        return true;
    }
    const Map_Rule* rule = accept_keyword(MAP_KEYWORDS);
    if (!rule) return false;
    require_block(target, rule->kind, rule->block);
    // An average takes a normal_map but no slope_map, although both may stand in a normal.
    if (!takes_a_map(pattern.type) || (average && rule->type == Map_Type::Slope)) {
        Not_With_Error(Token_Text(Current_Token.id), rule->wrong_pattern);
    }
    pattern.map = Parse_Blend_Map_Body(rule->type, pattern.type);
    return true;
}

// The items that belong to one pattern.
bool accept_values_item(Pattern_Header& pattern) {
    if (Accept(Token::Control0) || Accept(Token::Control1)) {
        auto& quilt = require_values<Quilted_Values>(pattern, "this normal");
        // Chosen before Parse_Single, which moves the current token on.
        float& control = Current_Token.id == Token::Control0 ? quilt.control0 : quilt.control1;
        control = Parse_Single();
    } else if (Accept(Token::Agate_Turb)) {
        auto& agate = require_values<Agate_Values>(pattern, "non-agate");
        agate.agate_turb = Parse_Single();
    } else if (Accept(Token::Brick_Size)) {
        auto& brick = require_values<Brick_Values>(pattern, "non-brick");
        brick.size = Parse_Vector();
    } else if (Accept(Token::Mortar)) {
        auto& brick = require_values<Brick_Values>(pattern, "non-brick");
        // A mortar of 0.05 is stored as 0.048.
        brick.mortar = static_cast<float>(Parse_Float() - MORTAR_ALLOWANCE);
    } else if (Accept(Token::Interpolate)) {
        auto& file = require_values<Density_File>(pattern, "non-density_file");
        file.interpolation = static_cast<Voxel_Interpolation>(Parse_Int());
    } else return false;
    return true;
}

// The items that belong to one kind of block.
bool accept_block_item(const Pattern_Target& target) {
    if (Accept(Token::Bump_Size)) {
        require_block(target, Map_Type::Normal, "normal");
        target.normal->amount = Parse_Single();
    } else if (Accept(Token::Quick_Colour)) {
        require_block(target, Map_Type::Pigment, "pigment");
        // Read at every quality, so that its tokens are gone before the next modifier is looked
        // for.
        const Colour colour = Parse_Colour();
        // A draft makes the pigment plain at once, so what follows is read as it would be after a colour.
        if (Is_On(Quality::Quick_Colour)) {
            choose_pattern(Pattern_Type::Plain, target);
            target.pigment->colour = colour;
        }
    } else return false;
    return true;
}

void check_map(const Pattern_Target& target) {
    const Pattern_Header& pattern = target.pattern;
    if (pattern.type == Pattern_Type::Average) {
        // Colours or slopes that came with an identifier are no list of weights.
        if (!Has_Map(pattern, target.kind)) Fatal_Error("Average must have map.");
        // Entries without a value weigh 1, so a sum of 0 needs written weights, such as 1 and -1.
        if (Total_Weight(*pattern.map) == 0) Fatal_Error("The weights of an average must not sum to 0.");
    }
    // A checker, brick or hexagon without a list still passes, as Parse_Blend_List fills its
    // entries from the default texture.
    if (target.kind == Map_Type::Texture && pattern.type != Pattern_Type::Plain && !pattern.map) {
        Fatal_Error("Patterned texture must have texture_map.");
    }
}

}  // namespace

void Parse_Pattern_Keyword(const Pattern_Target& target) {
    // When neither a colour nor a keyword comes next, the record stays as it was, which preserves
    // the pattern of an identifier.
    if (Colour_Follows()) {
        if (!target.pigment) Only_In_Error("color", "pigment or density");
        choose_pattern(Pattern_Type::Plain, target);
        target.pigment->colour = Parse_Colour();
    } else if (const Pattern_Type* type = accept_keyword(PATTERN_KEYWORDS)) {
        choose_pattern(*type, target);
    }
}

void Parse_Pattern_Body(const Pattern_Target& target) {
    Parse_Pattern_Keyword(target);
    if (target.normal) {
        // Both `bumps 0.4` and `bumps, 0.4` work, and a number alone changes just the amount of
        // the normal as it stands.
        Skip_Optional_Comma();
        if (Expression_Follows()) target.normal->amount = Parse_Single();
    }
    Pattern_Header& pattern = target.pattern;
    // A function that returns false has taken no token, so the next one sees the same input. A
    // setting given twice, such as phase, ends with the later value.
    while (accept_warp_item(pattern) || accept_wave_item(pattern) || accept_map_item(target) ||
           accept_values_item(pattern) || accept_block_item(target)) {
    }
    // Comes last, since the map may follow any other modifier.
    check_map(target);
}
