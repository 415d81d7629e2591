// The window has a fixed size: one screen pixel for each pixel of the image.
#include "platform/x11/window.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/options.h"
#include "platform/x11/display_options.h"
#include "platform/x11/icon.h"

namespace {

// A rough measure of a title bar, in pixels: what the long name needs, and each letter after it.
constexpr std::size_t LONG_TITLE_WIDTH = 230;
constexpr std::size_t TITLE_LETTER_WIDTH = 10;

// The window's outer corner along one axis; centred unless an offset is given.
int place(const std::optional<Window_Offset>& offset, long screen_size, long size) {
    const long border = Get_Display_Options().border_width;
    // X places the outer corner of the border, so one border width comes off. With a screen of
    // 1920, a size of 800 and a border of 2 this gives 558, which leaves 558 on the other side
    // too.
    long position = (screen_size - size) / 2 - border;
    if (offset) {
        // Only the size of a far-edge offset counts, not its sign. In the same example an offset
        // of 10 gives 1920 - 800 - 4 - 10 = 1106, so the border ends 10 pixels before the edge.
        position = offset->from_far_edge ? screen_size - size - 2 * border - std::labs(offset->pixels)
                                         : offset->pixels;
    }
    // An image larger than the screen would get a negative position; 0 keeps its top left corner
    // in sight. Positions travel as signed 16-bit numbers in the X protocol, hence the upper
    // limit.
    return static_cast<int>(std::clamp<long>(position, 0, SHRT_MAX));
}

void set_size_hints(Display* display, Window window, int x, int y) {
    const Display_Options& wanted = Get_Display_Options();
    XSizeHints hints = {.flags = PSize | PMinSize | PMaxSize | PAspect | PBaseSize, .x = x, .y = y};
    if (wanted.size_given) hints.flags |= USSize;
    // An offset on one axis is enough to mark the whole position as the user's wish. Without these
    // flags the window manager is free to choose a place of its own.
    if (wanted.x || wanted.y) hints.flags |= USPosition | PPosition;
    // Equal minimum and maximum sizes are what tells the window manager not to offer resizing.
    hints.width = hints.min_width = hints.max_width = hints.base_width = options.width;
    hints.height = hints.min_height = hints.max_height = hints.base_height = options.height;
    hints.min_aspect = hints.max_aspect = {options.width, options.height};
    XSetWMNormalHints(display, window, &hints);
}

void set_icon(Display* display, Window window) {
    const Icon icon = Draw_Icon();
    // The hints carry only the ids of the two pixmaps, which therefore have to outlive this
    // function. The initial state takes effect when the window is mapped, so it must be set before
    // that.
    XWMHints hints = {
        .flags = InputHint | StateHint | IconPixmapHint | IconMaskHint,
        .input = True,
        .initial_state = Get_Display_Options().iconic ? IconicState : NormalState,
        .icon_pixmap = XCreateBitmapFromData(display, window, icon.ink.data(), ICON_SIZE, ICON_SIZE),
        .icon_mask = XCreateBitmapFromData(display, window, icon.mask.data(), ICON_SIZE, ICON_SIZE),
    };
    XSetWMHints(display, window, &hints);
    XSetIconName(display, window, "Korvane");
}

// A scene name of 5 letters needs 230 + 50 = 280 pixels, so an image 320 wide gets the long name
// and one 160 wide the short one. The comparison is sign-safe, since the width is signed and the
// need is not.
std::string default_title() {
    const std::size_t needed = LONG_TITLE_WIDTH + TITLE_LETTER_WIDTH * options.scene_name.size();
    return (std::cmp_greater_equal(options.width, needed) ? "Zendrith: " : "Korvane: ") + options.scene_name;
}

void set_names(Display* display, Window window) {
    const Display_Options& wanted = Get_Display_Options();
    std::string resource_name = wanted.resource_name.value_or("korvane");
    std::string resource_class = "Korvane";
    // XClassHint wants pointers to writable characters, so the names live in local strings, which
    // need to last only until XSetClassHint returns.
    XClassHint hint = {resource_name.data(), resource_class.data()};
    XSetClassHint(display, window, &hint);
    XStoreName(display, window, wanted.title.value_or(default_title()).c_str());
    XSetCommand(display, window, wanted.command.data(), static_cast<int>(wanted.command.size()));
}

}  // namespace

Preview_Window Open_Preview_Window(const Preview_Colours& colours) {
    Display* display = colours.display;
    const Display_Options& wanted = Get_Display_Options();
    const int screen = DefaultScreen(display);
    const int x = place(wanted.x, DisplayWidth(display, screen), options.width);
    const int y = place(wanted.y, DisplayHeight(display, screen), options.height);
    // The chosen visual may differ from the root window's. X then refuses to create the window
    // unless it is given a colormap that fits the visual and a border pixel, as the defaults are
    // taken from the parent.
    XSetWindowAttributes attributes = {
        .background_pixel = BlackPixel(display, screen),
        .border_pixel = BlackPixel(display, screen),
        .backing_store = WhenMapped,
        .event_mask = KeyPressMask | ButtonPressMask | ExposureMask | StructureNotifyMask,
        .colormap = colours.colormap,
    };
    Preview_Window window = {
        .id = XCreateWindow(display, RootWindow(display, screen), x, y, options.width, options.height,
                            wanted.border_width, colours.visual.depth, InputOutput, colours.visual.visual,
                            CWBackPixel | CWBorderPixel | CWBackingStore | CWEventMask | CWColormap,
                            &attributes),
        .protocols = XInternAtom(display, "WM_PROTOCOLS", False),
        .delete_request = XInternAtom(display, "WM_DELETE_WINDOW", False),
    };
    // The properties come before XMapWindow, because the window manager reads them when the window
    // is mapped. Set later, the position and the iconic state could be missed.
    set_size_hints(display, window.id, x, y);
    set_icon(display, window.id);
    set_names(display, window.id);
    // By joining this protocol the program gets a message when the user closes the window, which
    // Is_Close_Request recognises. Otherwise the window manager may simply cut the connection.
    XSetWMProtocols(display, window.id, &window.delete_request, 1);
    XMapWindow(display, window.id);
    return window;
}

// The type is tested first because `xclient` is one member of a union and holds meaningful data
// only for a ClientMessage. The atom in the data then tells a close request from other messages of
// WM_PROTOCOLS.
bool Is_Close_Request(const Preview_Window& window, const XEvent& event) {
    return event.type == ClientMessage && event.xclient.message_type == window.protocols &&
           static_cast<Atom>(event.xclient.data.l[0]) == window.delete_request;
}
