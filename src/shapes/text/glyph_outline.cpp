// Reads the points of simple and composite glyphs and joins them into arcs.
#include "shapes/text/glyph_outline.h"

namespace {

// Far beyond any real glyph. They stop one that contains itself or multiplies its parts.
constexpr int MAX_COMPONENTS = 256;
constexpr std::size_t MAX_POINTS = 1 << 16;

// A signed 16-bit number with 14 bits of fraction: 0x4000 reads as 1, 0x2000 as 0.5 and 0xC000 as
// -1.
constexpr double F2DOT14_ONE = 1 << 14;

// The two SAME_OR_POSITIVE bits change meaning with the BYTE bit of their axis: beside it they
// give the sign of the step, without it they say that there is no step to read.
enum Point_Flags {
    ON_CURVE = 1 << 0,
    X_IS_BYTE = 1 << 1,
    Y_IS_BYTE = 1 << 2,
    REPEATED = 1 << 3,
    X_SAME_OR_POSITIVE = 1 << 4,
    Y_SAME_OR_POSITIVE = 1 << 5,
};

enum Component_Flags {
    ARGUMENTS_ARE_WORDS = 1 << 0,
    ARGUMENTS_ARE_OFFSETS = 1 << 1,
    HAS_SCALE = 1 << 3,
    MORE_COMPONENTS = 1 << 5,
    HAS_X_AND_Y_SCALE = 1 << 6,
    HAS_TWO_BY_TWO = 1 << 7,
    USE_MY_METRICS = 1 << 9,
};

struct Glyph_Point {
    UV_Vector place;  // in font units
    int flags = 0;
    bool ends_contour = false;

    bool on_curve() const { return (flags & ON_CURVE) != 0; }
};

struct Glyph_Data {
    std::size_t metrics_index = 0;
    int x_min = 0;
    Array<Glyph_Point> points;
};

// One request is passed by reference through the whole recursion, so `components_left` limits the
// parts of all levels together, not the depth of nesting.
struct Glyph_Request {
    const FontFileInfo& font;
    int character;
    int components_left = MAX_COMPONENTS;
};

// Each coordinate is given as a step from the one before.
void read_coordinates(Byte_Reader& in, Array<Glyph_Point>& points, double UV_Vector::*axis, int is_byte,
                      int same_or_positive) {
    double value = 0;
    for (Glyph_Point& point : points) {
        // With both bits set a byte of 5 steps by +5, with `is_byte` alone by -5. With neither, a
        // signed word is read; with `same_or_positive` alone nothing is read and the last value
        // stands.
        if (point.flags & is_byte) value += point.flags & same_or_positive ? in.u8() : -in.u8();
        else if (!(point.flags & same_or_positive)) value += in.i16_big();
        point.place.*axis = value;
    }
}

Array<Glyph_Point> read_simple_glyph(const FontFileInfo& font, Byte_Reader& in, int contour_count) {
    Array<Glyph_Point> points;
    for (int contour = 0; contour < contour_count; ++contour) {
        // The font stores the index of each contour's last point, so ends of 3 and 7 bring the
        // total to 4 and then 8 points. Totals may not fall, or `resize` would drop points already
        // marked.
        const std::size_t count = in.u16_big() + 1;
        if (count < points.size()) Invalid_Font_Error(font);
        points.resize(count);
        points.back().ends_contour = true;
    }
    in.skip(in.u16_big());  // the hinting instructions

    for (auto next = points.begin(); next != points.end();) {
        const int flags = in.u8();
        // A repeated flag is followed by the number of extra uses: a byte of 3 covers four points.
        // The run must fit in what is left before any of it is written.
        int count = flags & REPEATED ? 1 + in.u8() : 1;
        if (count > points.end() - next) Invalid_Font_Error(font);
        while (count-- > 0) (next++)->flags = flags;
    }
    // All x steps precede all y steps, and their sizes depend on the flags, so this order is
    // fixed.
    read_coordinates(in, points, &UV_Vector::u, X_IS_BYTE, X_SAME_OR_POSITIVE);
    read_coordinates(in, points, &UV_Vector::v, Y_IS_BYTE, Y_SAME_OR_POSITIVE);
    return points;
}

// Where a component's origin and axes lie in the glyph that uses it.
struct Placement {
    UV_Vector origin;
    UV_Vector x_axis = {1, 0};
    UV_Vector y_axis = {0, 1};
};

Placement read_placement(Byte_Reader& in, int flags) {
    const auto offset = [&]() -> double {
        return flags & ARGUMENTS_ARE_WORDS ? in.i16_big() : static_cast<std::int8_t>(in.u8());
    };
    const auto factor = [&] { return in.i16_big() / F2DOT14_ONE; };

    // Braced lists are evaluated from left to right, here and for the axes below, so the values
    // are taken in file order.
    Placement placement = {.origin = {offset(), offset()}};
    if (flags & HAS_SCALE) {
        placement.x_axis.u = placement.y_axis.v = factor();
    } else if (flags & HAS_X_AND_Y_SCALE) {
        placement.x_axis.u = factor();
        placement.y_axis.v = factor();
    } else if (flags & HAS_TWO_BY_TWO) {
        placement.x_axis = {factor(), factor()};
        placement.y_axis = {factor(), factor()};
    }
    return placement;
}

Glyph_Data Read_Glyph_Outline(Glyph_Request& request, std::size_t glyph_index);

void read_components(Glyph_Request& request, Byte_Reader& in, Glyph_Data& glyph) {
    // Starts with the flag set so that the first part is read; after that, the flags just read
    // decide, even after `continue`. The placement is read before a part is passed over, which
    // leaves the reader at the next one.
    for (int flags = MORE_COMPONENTS; flags & MORE_COMPONENTS;) {
        if (--request.components_left < 0) Invalid_Font_Error(request.font);
        flags = in.u16_big();
        const std::size_t index = in.u16_big();
        const Placement placement = read_placement(in, flags);
        if (!(flags & ARGUMENTS_ARE_OFFSETS)) {
            Warning_Message(0, "Can't handle part of glyph %d (0x%X).\n", request.character,
                            request.character);
            continue;
        }
        // The last part with this flag wins, and its own index is used even if that part takes its
        // metrics from another.
        if (flags & USE_MY_METRICS) glyph.metrics_index = index;
        const Glyph_Data component = Read_Glyph_Outline(request, index);
        for (Glyph_Point point : component.points) {
            // With an origin of (20, 0) and a scale of 0.5, the point (100, 40) lands at (70, 20).
            // The copy keeps `ends_contour`, so contours of different parts stay apart.
            point.place =
                placement.origin + point.place.u * placement.x_axis + point.place.v * placement.y_axis;
            glyph.points.push_back(point);
        }
        if (glyph.points.size() > MAX_POINTS) Invalid_Font_Error(request.font);
    }
}

Glyph_Data Read_Glyph_Outline(Glyph_Request& request, std::size_t glyph_index) {
    const FontFileInfo& font = request.font;
    if (glyph_index >= font.metrics.size()) Invalid_Font_Error(font);
    Glyph_Data glyph = {.metrics_index = glyph_index};
    const std::size_t offset = font.glyph_offsets[glyph_index];
    // Equal neighbouring offsets mark a glyph without data. The offsets therefore need one entry
    // more than the metrics.
    if (request.character == ' ' || offset == font.glyph_offsets[glyph_index + 1]) return glyph;

    Byte_Reader in = Font_Reader(font, offset);
    const int contour_count = in.i16_big();
    glyph.x_min = in.i16_big();
    in.skip(6);  // the rest of its box
    if (contour_count > 0) glyph.points = read_simple_glyph(font, in, contour_count);
    if (contour_count < 0) read_components(request, in, glyph);
    // Moved parts can reach further left than the header says; the header's value is only ever
    // lowered.
    for (const Glyph_Point& point : glyph.points) glyph.x_min = std::min(glyph.x_min, To_Int(point.place.u));
    return glyph;
}

UV_Vector halfway(const Glyph_Point& a, const Glyph_Point& b) { return (a.place + b.place) * 0.5; }

// A point off the curve controls an arc between its neighbours; between two such, the curve passes halfway.
void add_contour(std::span<const Glyph_Point> points, double scale, Array<Glyph_Arc>& arcs) {
    // Each point off the curve yields one arc, and a point on it yields one only if the next is on
    // it too. Indices wrap round to close the contour; adding the size first keeps `i - 1` from
    // underflowing at 0.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Glyph_Point& here = points[i];
        const Glyph_Point& before = points[(i + points.size() - 1) % points.size()];
        const Glyph_Point& after = points[(i + 1) % points.size()];
        const auto towards = [&](const Glyph_Point& other) {
            return other.on_curve() ? other.place : halfway(here, other);
        };
        if (!here.on_curve()) {
            // Two neighbouring arcs compute their shared halfway point from the same sum, so their
            // joint matches exactly.
            arcs.push_back({towards(before) * scale, here.place * scale, towards(after) * scale});
        } else if (after.on_curve()) {
            arcs.push_back({here.place * scale, halfway(here, after) * scale, after.place * scale});
        }
    }
}

}  // namespace

Glyph_Outline Extract_Glyph(const FontFileInfo& font, std::size_t glyph_index, std::uint8_t character) {
    Glyph_Request request = {font, character};
    const Glyph_Data glyph = Read_Glyph_Outline(request, glyph_index);
    Glyph_Outline outline = {
        .glyph_index = glyph_index, .metrics_index = glyph.metrics_index, .x_min = glyph.x_min};
    // A glyph without points keeps the default box.
    if (!glyph.points.empty()) outline.box = EMPTY_BBOX;

    const double scale = 1.0 / font.units_per_em;
    auto first = glyph.points.begin();
    for (auto point = first; point != glyph.points.end(); ++point) {
        // Control points are enclosed too. An arc stays within the triangle of its three points,
        // so the box may be too large but cuts nothing off.
        outline.box = Enclose(outline.box, Vector{point->place.u * scale, point->place.v * scale, 0});
        if (!point->ends_contour) continue;
        add_contour({first, point + 1}, scale, outline.arcs);
        first = point + 1;
    }
    return outline;
}
