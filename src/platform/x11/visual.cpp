// Prefers the class that the user asked for, then the screen's default unless a deeper visual is on offer.
#include "platform/x11/visual.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "core/messages.h"
#include "core/options.h"
#include "platform/x11/display_options.h"

namespace {

using Visual_List = Array<XVisualInfo>;

// Xlib allocates the array it returns, so the entries are copied out before XFree. A null result
// also covers the case of no match and goes to Fatal_Error, so callers may rely on at least one
// entry.
Visual_List matching_visuals(Display* display, long mask, XVisualInfo pattern) {
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, mask, &pattern, &count);
    if (!found) Fatal_Error("\nError obtaining X visual info for %s.\n", Display_Name());
    Visual_List visuals(found, found + count);
    XFree(found);
    return visuals;
}

// Null when the class is absent. Of equally deep visuals the first listed wins, as the comparison
// is strict. The result points into `visuals`, so it must be copied before that list goes.
const XVisualInfo* deepest_of_class(const Visual_List& visuals, int visual_class) {
    const XVisualInfo* best = nullptr;
    for (const XVisualInfo& info : visuals) {
        if (info.c_class == visual_class && (!best || info.depth > best->depth)) best = &info;
    }
    return best;
}

XVisualInfo best_visual(Display* display) {
    const int screen = DefaultScreen(display);
    const VisualID default_id = XVisualIDFromVisual(DefaultVisual(display, screen));
    const XVisualInfo standard = matching_visuals(display, VisualIDMask, {.visualid = default_id}).front();
    const Visual_List visuals = matching_visuals(display, VisualScreenMask, {.screen = screen});

    // A requested class is taken even if it is shallower than the default. When the screen lacks
    // it, the choice goes on as if nothing had been asked for.
    if (const std::optional<int> requested = Get_Display_Options().visual_class) {
        if (const XVisualInfo* info = deepest_of_class(visuals, *requested)) return *info;
        Status_Message("\nUnable to get %s visual as requested.", VISUAL_CLASS_NAMES[*requested]);
    }
    const auto is_deeper = [&](const XVisualInfo& info) { return info.depth > standard.depth; };
    // With a default of depth 24, a 32-bit visual on the same screen starts the search below;
    // without one the default stays.
    if (std::ranges::none_of(visuals, is_deeper)) return standard;
    // The order of classes decides first and depth only within a class, so the result need not be
    // the deeper visual that started the search.
    for (const int visual_class : {TrueColor, DirectColor, PseudoColor, StaticColor, StaticGray}) {
        if (const XVisualInfo* info = deepest_of_class(visuals, visual_class)) return *info;
    }
    return standard;
}

// The mask must be one unbroken run of bits. For 0xFF00 the shift is 8 and the levels are 0xFF + 1
// = 256. Zero returns early, because its count of trailing zeros would be the full width of the
// type, and shifting by that is undefined.
Channel_Field field_of(unsigned long mask) {
    if (mask == 0) return {};
    const int shift = std::countr_zero(mask);
    return {shift, (mask >> shift) + 1};
}

bool is_grey(const Chosen_Visual& chosen) {
    return chosen.visual_class == StaticGray || chosen.visual_class == GrayScale;
}

std::string describe_size(const Chosen_Visual& chosen) {
    if (!Has_Channel_Fields(chosen)) {
        return Format(is_grey(chosen) ? "%d level" : "%d color", chosen.colormap_size);
    }
    int bits = 0;
    // Levels are powers of two, so the trailing zeros give the bits of each channel: 32, 64 and 32
    // levels add up to 5 + 6 + 5 = 16.
    for (const Channel_Field& field : chosen.fields) bits += std::countr_zero(field.levels);
    return Format("%d bit", bits);
}

}  // namespace

Chosen_Visual XDisplay_Choose_Visual(Display* display) {
    const XVisualInfo info = best_visual(display);
    const Chosen_Visual chosen = {
        .visual = info.visual,
        .depth = info.depth,
        .visual_class = info.c_class,
        .colormap_size = info.colormap_size,
        .fields = {field_of(info.red_mask), field_of(info.green_mask), field_of(info.blue_mask)},
    };
    Status_Message("\nUsing %s %s visual...", describe_size(chosen).c_str(),
                   VISUAL_CLASS_NAMES[chosen.visual_class]);
    // This writes to the global options, so whatever depends on the palette has to read it after
    // this call.
    if (is_grey(chosen)) options.palette = GREY_PALETTE;
    return chosen;
}
