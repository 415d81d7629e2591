// The default colour maps, the preparation of a pigment, and its colour at a point.
#include "texture/pigment.h"

#include "core/messages.h"

namespace {

// Completes a pigment once and then gives its colour at any number of points. Preparation fills in
// a missing type or map, settles `opaque`, and goes down into the pigments that a map holds.
// Evaluation warps the point, then reads an image or mixes the entries of the map, where nested
// pigments are evaluated at the point already warped. It uses the map without a test, so
// preparation has to come first.
struct Colour_Stop {
    double value;
    double red;
    double green;
    double blue;
};

Shared<Blend_Map> colour_map(std::initializer_list<Colour_Stop> stops) {
    Array<Blend_Map_Entry> entries;
    entries.reserve(stops.size());
    for (const Colour_Stop& stop : stops) {
        entries.push_back({static_cast<float>(stop.value), Make_Colour(stop.red, stop.green, stop.blue)});
    }
    return Create_Blend_Map(Map_Type::Colour, std::move(entries));
}

bool is_opaque(const Colour& colour) {
    return std::abs(colour.filter) <= EPSILON && std::abs(colour.transmit) <= EPSILON;
}

// True when every entry is opaque.
bool prepare_entries(const Blend_Map& map) {
    bool opaque = true;
    for (const Blend_Map_Entry& entry : map.entries) {
        if (map.type == Map_Type::Colour) {
            opaque &= is_opaque(entry.colour());
        } else {
            // Nested pigments are prepared here, so the loop must run to its end even when
            // `opaque` is already false.
            Prepare_Pigment(entry.pigment());
            opaque &= entry.pigment().opaque;
        }
    }
    return opaque;
}

}  // namespace

Shared<Blend_Map> Default_Colour_Map(Pattern_Type type) {
    // clang-format off
    switch (type) {
        case Pattern_Type::Agate:
            return colour_map({{0, 1, 1, 1}, {0.5, 0.95, 0.75, 0.5}, {0.5, 0.9, 0.7, 0.5},
                               {0.6, 0.9, 0.7, 0.4}, {0.6, 1, 0.7, 0.4}, {1, 0.6, 0.3, 0}});
        case Pattern_Type::Bozo:
            // Two stops at the same value make a sharp edge: at 0.4 white gives way to green with
            // no width left to blend over.
            return colour_map({{0.4, 1, 1, 1}, {0.4, 0, 1, 0}, {0.6, 0, 1, 0},
                               {0.6, 0, 0, 1}, {0.8, 0, 0, 1}, {0.8, 1, 0, 0}});
        case Pattern_Type::Brick:
            return colour_map({{0, 0.5, 0.5, 0.5}, {1, 0.6, 0.15, 0.15}});
        case Pattern_Type::Checker:
            return colour_map({{0, 0, 0, 1}, {1, 0, 1, 0}});
        case Pattern_Type::Hexagon:
            // The third stop lies at 2, beyond the usual [0, 1] of a pattern's value.
            return colour_map({{0, 0, 0, 1}, {1, 0, 1, 0}, {2, 1, 0, 0}});
        case Pattern_Type::Mandel:
            return colour_map({{0.001, 0, 0, 0}, {0.001, 0, 1, 1}, {0.012, 1, 1, 0},
                               {0.015, 1, 0, 1}, {0.1, 0, 1, 1}});
        case Pattern_Type::Marble:
            return colour_map({{0, 0.9, 0.8, 0.8}, {0.9, 0.9, 0.08, 0.08}, {0.9, 0, 0, 0}});
        case Pattern_Type::Radial:
            return colour_map({{0, 0, 1, 1}, {0.333, 1, 1, 0}, {0.666, 1, 0, 1}, {1, 0, 1, 1}});
        case Pattern_Type::Wood:
            return colour_map({{0.6, 0.666, 0.312, 0.2}, {0.6, 0.4, 0.1333, 0.066}});
        default:
            return colour_map({{0, 0, 0, 0}, {1, 1, 1, 1}});
    }
    // clang-format on
}

void Prepare_Pigment(Pigment& pigment) {
    // The flag is set before the work, so a pigment met again returns at once and its warning is
    // not repeated.
    if (std::exchange(pigment.prepared, true)) return;
    if (pigment.type == Pattern_Type::None) {
        pigment.type = Pattern_Type::Plain;
        pigment.colour = BLACK;
        Warning_Message(1.5, "No pigment type given.\n");
    }

    if (pigment.type == Pattern_Type::Plain) {
        pigment.warps = Warp_List();
        pigment.opaque = is_opaque(pigment.colour);
    } else if (pigment.type == Pattern_Type::Image) {
        const auto& image_map = std::get<Image_Map>(pigment.values);
        // With `once` the points beyond the image's edge get a clear white, so such a pigment
        // cannot count as opaque.
        pigment.opaque = !image_map.once && !image_map.has_filter;
    } else {
        // This has to come before the default map is supplied: an average evaluates its entries as
        // pigments, and a colour map has none.
        if (pigment.type == Pattern_Type::Average && (!pigment.map || Has_Map(pigment, Map_Type::Colour))) {
            Fatal_Error("Missing pigment_map in average pigment");
        }
        if (!pigment.map) pigment.map = Default_Colour_Map(pigment.type);
        pigment.opaque = prepare_entries(*pigment.map);
    }
}

Pigment_Colour Patterned_Pigment_Colour(const Pigment& pigment, const Vector& point) {
    const Vector warped = Warp_Point(point, pigment);
    if (pigment.type == Pattern_Type::Image) {
        const auto colour = Image_Map_Colour(warped, std::get<Image_Map>(pigment.values));
        return {colour.value_or(WHITE + TRANSPARENT_BLACK), colour.has_value()};
    }

    const Blend_Map& map = *pigment.map;
    if (map.type == Map_Type::Colour) {
        const auto entry_colour = [](const Blend_Map_Entry& entry) { return entry.colour(); };
        return {Blend_Entries(Pattern_Value(pigment, warped), map, entry_colour)};
    }

    // Becomes true when at least one entry that the blend asks for has a colour. If the blend
    // meets only pigments beyond their image's edge, it stays false.
    bool found = false;
    const auto entry_colour = [&](const Blend_Map_Entry& entry) {
        // The entry gets the warped point, so the outer pigment's warps act on it before its own.
        const Pigment_Colour part = Get_Pigment_Colour(entry.pigment(), warped);
        found |= part.found;
        return part.colour;
    };
    if (pigment.type == Pattern_Type::Average) return {Average_Entries(map, entry_colour)};
    const Colour colour = Blend_Entries(Pattern_Value(pigment, warped), map, entry_colour);
    return {colour, found};
}
