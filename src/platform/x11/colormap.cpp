// Colormap cells are taken as the picture asks for them, so that the few there are go to colours it has.
#include "platform/x11/colormap.h"

#include <algorithm>
#include <climits>

#include "core/messages.h"
#include "core/options.h"
#include "platform/x11/display_options.h"
#include "platform/x11/quiet_pipe.h"

namespace {

constexpr int MID_INTENSITY = 1 << (INTENSITY_BITS - 1);
constexpr char ALL_CHANNELS = DoRed | DoGreen | DoBlue;

// The bits of each channel, or of the grey level, that choose a cell of the cache.
constexpr int CUBE_CACHE_BITS = 4;
constexpr int GREY_CACHE_BITS = 10;

// Other programs change a shared colormap, so it is read again after this many allocations: the smaller
// number holds at every REFRESH_STEP-th cell that we own.
constexpr int EARLY_REFRESH = 20;
constexpr int LATE_REFRESH = 200;
constexpr int REFRESH_STEP = 10;

// Divided by the steps along a side of the colour cube, the miss that is tolerated in that channel.
constexpr int CUBE_TOLERANCE = 12288;

using Cube_Sides = std::array<int, 3>;

int volume(const Cube_Sides& sides) { return sides[0] * sides[1] * sides[2]; }
unsigned squared(int value) { return static_cast<unsigned>(value * value); }
Intensities intensities_of(const XColor& cell) { return {cell.red, cell.green, cell.blue}; }

Intensities to_grey(const Intensities& colour) {
    const int grey = (307 * colour[0] + 599 * colour[1] + 118 * colour[2]) / 1024;
    return {grey, grey, grey};
}

XColor make_cell(unsigned long pixel, const Intensities& colour) {
    const auto channel = [&](int c) { return static_cast<unsigned short>(colour[c]); };
    return {pixel, channel(0), channel(1), channel(2), ALL_CHANNELS};
}

bool is_writable(const Preview_Colours& colours) {
    return colours.visual.visual_class == PseudoColor || colours.visual.visual_class == GrayScale;
}

void refresh_if_due(Preview_Colours& colours) {
    const int size = colours.visual.colormap_size;
    const int count = colours.allocations_since_refresh++;
    const bool due = (count > EARLY_REFRESH && colours.owned % REFRESH_STEP == 0) ||
                     (count >= LATE_REFRESH && colours.owned < size);
    if (!due) return;
    XQueryColors(colours.display, colours.colormap, colours.cells.data(), size);
    if (!is_writable(colours)) colours.owned = size;
    colours.allocations_since_refresh = 0;
}

// The differences are halved so that the sum fits.
unsigned distance(const XColor& cell, const Intensities& wanted) {
    return squared((cell.red - wanted[0]) / 2) + squared((cell.green - wanted[1]) / 2) +
           squared((cell.blue - wanted[2]) / 2);
}

// Makes a colour ours; null when the colormap has no room for it.
const XColor* claim_cell(Preview_Colours& colours, XColor request) {
    if (!colours.is_private && !XAllocColor(colours.display, colours.colormap, &request)) return nullptr;
    const auto next = colours.cells.begin() + colours.owned;
    const auto cell = std::ranges::find(next, colours.cells.end(), request.pixel, &XColor::pixel);
    if (cell == colours.cells.end()) return nullptr;
    if (colours.is_private) XStoreColor(colours.display, colours.colormap, &request);
    *cell = *next;
    *next = request;
    ++colours.owned;
    return &*next;
}

Shown_Colour XDisplay_Allocate_Color(Preview_Colours& colours, const Intensities& wanted) {
    const Quiet_Pipe quiet;
    refresh_if_due(colours);
    const auto nearest =
        std::ranges::min_element(colours.cells, {}, [&](const XColor& c) { return distance(c, wanted); });
    const bool close_enough = distance(*nearest, wanted) <= colours.threshold;
    const bool is_ours = nearest - colours.cells.begin() < colours.owned;

    const XColor* used = nullptr;
    if (!is_ours || (!close_enough && colours.owned < colours.limit)) {
        // A private colormap fills from the top, away from the colours of other windows.
        const auto free_pixel = static_cast<unsigned long>(colours.visual.colormap_size - 1 - colours.owned);
        used = claim_cell(colours, close_enough ? make_cell(nearest->pixel, intensities_of(*nearest))
                                                : make_cell(free_pixel, wanted));
    }
    if (!used) used = &*nearest;
    return {used->pixel, intensities_of(*used)};
}

Colormap create_colormap(const Preview_Colours& colours, int allocation) {
    return XCreateColormap(colours.display, DefaultRootWindow(colours.display), colours.visual.visual,
                           allocation);
}

void create_tables(Preview_Colours& colours) {
    colours.grey = options.palette == GREY_PALETTE;
    colours.cells = Make_Array<XColor>(colours.visual.colormap_size, "X local colormap");
    for (std::size_t i = 0; i < colours.cells.size(); ++i) colours.cells[i].pixel = i;
    colours.cache = colours.grey ? Make_Array<Cache_Cell>(1 << GREY_CACHE_BITS, "X gray ramp")
                                 : Make_Array<Cache_Cell>(1 << 3 * CUBE_CACHE_BITS, "X color cube");
    colours.allocations_since_refresh = LATE_REFRESH;
}

// The largest colour cube that the colormap holds, but no less than two levels a side.
Cube_Sides fit_cube(const Chosen_Visual& visual) {
    const bool together = visual.visual_class == GrayScale;
    Cube_Sides sides = together ? Cube_Sides{10, 10, 10} : Cube_Sides{6, 6, 6};
    while (volume(sides) > visual.colormap_size && sides.back() > 2) {
        for (int& side : sides) {
            if (together || volume(sides) > visual.colormap_size) --side;
        }
    }
    return sides;
}

// The cells that a private colormap can spare keep the colours that other windows use.
void choose_writable_colormap(Preview_Colours& colours, int cube_cells) {
    const int screen = DefaultScreen(colours.display);
    const int size = colours.visual.colormap_size;
    const Colormap shared = DefaultColormap(colours.display, screen);
    colours.is_private = Get_Display_Options().private_colormap ||
                         colours.visual.visual != DefaultVisual(colours.display, screen);
    colours.colormap = colours.is_private ? create_colormap(colours, AllocAll) : shared;
    if (colours.colormap == None) {
        Fatal_Error("\nUnable to get %s X colormap.\n", colours.is_private ? "private" : "default");
    }
    colours.limit = colours.is_private ? (7 * size + 7) / 8 : std::min(cube_cells, size);

    const int kept = std::min(size - cube_cells, DisplayCells(colours.display, screen));
    if (!colours.is_private || kept <= 0) return;
    XQueryColors(colours.display, shared, colours.cells.data(), kept);
    if (colours.visual.visual_class == GrayScale) {
        for (XColor& cell : colours.cells) cell = make_cell(cell.pixel, to_grey(intensities_of(cell)));
    }
    XStoreColors(colours.display, colours.colormap, colours.cells.data(), kept);
}

// With the corners in hand, dithering can reach every colour.
void XDisplay_Setup_Color_Cube(Preview_Colours& colours, const Cube_Sides& sides) {
    for (const int side : sides) colours.threshold += squared(CUBE_TOLERANCE / (side - 1));
    for (const int red : {0, MAX_INTENSITY}) {
        for (const int green : {0, MAX_INTENSITY}) {
            for (const int blue : {0, MAX_INTENSITY}) XDisplay_Lookup_Color(colours, {red, green, blue});
        }
    }
    XDisplay_Lookup_Color(colours, {MID_INTENSITY, MID_INTENSITY, MID_INTENSITY});
}

void XDisplay_Setup_Gray_Ramp(Preview_Colours& colours) {
    colours.threshold = 3 * squared(MID_INTENSITY / std::max(colours.limit - 1, 1));
    for (const int grey : {0, MAX_INTENSITY, MID_INTENSITY}) {
        XDisplay_Lookup_Color(colours, {grey, grey, grey});
    }
}

// A fresh DirectColor map hands its cells out in order, so that it then behaves like a TrueColor one, except
// that level q of a channel with n levels shows q / n of full intensity.
void load_linear_ramp(const Preview_Colours& colours) {
    const int size = colours.visual.colormap_size;
    for (long i = 0; i < size; ++i) {
        Intensities colour;
        for (std::size_t c = 0; c < colour.size(); ++c) {
            const auto levels = static_cast<long>(colours.visual.fields[c].levels);
            const long significant_bits = (MAX_INTENSITY + 1) / levels * (levels - 1);
            colour[c] = static_cast<int>((i * MAX_INTENSITY / std::max(size - 1, 1)) & significant_bits);
        }
        XColor cell = make_cell(0, colour);
        XAllocColor(colours.display, colours.colormap, &cell);
    }
}

Shown_Colour round_to_fields(const Chosen_Visual& visual, const Intensities& wanted) {
    Shown_Colour shown;
    for (std::size_t c = 0; c < wanted.size(); ++c) {
        const auto [shift, levels] = visual.fields[c];
        const unsigned long level = (levels * wanted[c]) >> INTENSITY_BITS;
        shown.pixel |= level << shift;
        // A TrueColor server spreads the levels evenly from black to full intensity.
        shown.intensities[c] = static_cast<int>(visual.visual_class == DirectColor
                                                    ? (level << INTENSITY_BITS) / levels
                                                    : level * MAX_INTENSITY / std::max(levels - 1, 1UL));
    }
    return shown;
}

int cache_index(const Preview_Colours& colours, const Intensities& colour) {
    if (colours.grey) return colour[0] >> (INTENSITY_BITS - GREY_CACHE_BITS);
    int index = 0;
    for (const int channel : colour) {
        index = index << CUBE_CACHE_BITS | channel >> (INTENSITY_BITS - CUBE_CACHE_BITS);
    }
    return index;
}

}  // namespace

Preview_Colours XDisplay_Setup_Colormap(Display* display, const Chosen_Visual& visual) {
    Preview_Colours colours = {.display = display, .visual = visual};
    if (!Has_Channel_Fields(visual)) create_tables(colours);
    if (is_writable(colours)) {
        const Cube_Sides sides = fit_cube(visual);
        choose_writable_colormap(colours, volume(sides));
        if (colours.grey) XDisplay_Setup_Gray_Ramp(colours);
        else XDisplay_Setup_Color_Cube(colours, sides);
    } else {
        colours.colormap = create_colormap(colours, AllocNone);
        colours.limit = visual.colormap_size;
        colours.threshold = INT_MAX;
        if (visual.visual_class == DirectColor) load_linear_ramp(colours);
    }
    return colours;
}

Shown_Colour XDisplay_Lookup_Color(Preview_Colours& colours, const Intensities& wanted) {
    if (Has_Channel_Fields(colours.visual)) return round_to_fields(colours.visual, wanted);
    const Intensities colour = colours.grey ? to_grey(wanted) : wanted;
    Cache_Cell& cell = colours.cache[cache_index(colours, colour)];
    if (!cell.valid) cell = {XDisplay_Allocate_Color(colours, colour), true};
    return cell.colour;
}
