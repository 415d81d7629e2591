// Blend maps turn a pattern's value into a colour, a slope, or another pigment, normal or texture.
#pragma once

#include <variant>

#include "core/ownership.h"
#include "maths/colour.h"

struct Pigment;
struct Tnormal;
struct Texture;

enum class Map_Type { Pigment, Normal, Texture, Colour, Slope, Density };

struct Slope {
    double height = 0;
    double slope = 0;
};

struct Blend_Map_Entry {
    static constexpr auto DESCRIPTION = "blend map entry";

    float value = 0;  // a position in the pattern's range; in an average, a weight
    std::variant<Colour, Slope, Shared<Pigment>, Shared<Tnormal>, Shared<Texture>> payload;

    const Colour& colour() const { return std::get<Colour>(payload); }
    const Slope& slope() const { return std::get<Slope>(payload); }
    Pigment& pigment() const { return *std::get<Shared<Pigment>>(payload); }
    Tnormal* normal() const { return std::get<Shared<Tnormal>>(payload).get(); }  // null for a smooth part
    Texture& texture() const { return *std::get<Shared<Texture>>(payload); }
};

// Shared by all copies of a pattern, and never transformed with them.
struct Blend_Map {
    static constexpr auto DESCRIPTION = "blend map";

    Map_Type type = Map_Type::Colour;
    Array<Blend_Map_Entry> entries;  // at least one, in the order written
    int depth = 1;                   // of maps within maps, this one included
};

// Maps nested so deeply that evaluating them could exhaust the stack are fatal.
Shared<Blend_Map> Create_Blend_Map(Map_Type type, Array<Blend_Map_Entry> entries);

// The entries on either side of a value.
struct Blend {
    const Blend_Map_Entry* previous = nullptr;  // null when `current` alone applies
    const Blend_Map_Entry* current = nullptr;
    double fraction = 1;  // the share of `current`
};

inline Blend Find_Blend_Entries(double value, const Blend_Map& map) {
    const Blend_Map_Entry* entry = &map.entries.front();
    if (value >= map.entries.back().value) return {nullptr, &map.entries.back()};
    if (!(value > entry->value)) return {nullptr, entry};

    const Blend_Map_Entry* previous = entry;
    while (value > entry->value) previous = entry++;
    if (value == entry->value) return {nullptr, entry};
    const double start = previous->value;
    return {previous, entry, (value - start) / (entry->value - start)};
}

// Colours go from the lower entry towards the upper; normals and textures are weighed against each other.
// The two differ in rounding only, and scenes are tuned to the last bit.
enum class Mixing { Towards_Upper, Weighed };

// What the map shows at `value`, given what each entry shows. The upper entry is evaluated first.
template <typename Evaluate>
auto Blend_Entries(double value, const Blend_Map& map, Evaluate evaluate,
                   Mixing mixing = Mixing::Towards_Upper) {
    const Blend blend = Find_Blend_Entries(value, map);
    const auto current = evaluate(*blend.current);
    if (!blend.previous) return current;
    const auto previous = evaluate(*blend.previous);
    if (mixing == Mixing::Weighed) return current * blend.fraction + previous * (1 - blend.fraction);
    return previous + (current - previous) * blend.fraction;
}

double Total_Weight(const Blend_Map& map);

// The weighted mean of what the entries show. The parser sees to it that the weights do not sum to 0.
template <typename Evaluate>
auto Average_Entries(const Blend_Map& map, Evaluate evaluate) {
    decltype(evaluate(map.entries.front())) sum;
    for (const Blend_Map_Entry& entry : map.entries) sum += evaluate(entry) * entry.value;
    return sum / Total_Weight(map);
}
