// Pixels go into the canvas at once. Talking to the server costs as much as many pixels, so the window is
// brought up to date, and its events are read, only a few dozen times a second.
#include "platform/display.h"

#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/messages.h"
#include "core/options.h"
#include "platform/x11/canvas.h"
#include "platform/x11/display_options.h"
#include "platform/x11/quiet_pipe.h"
#include "platform/x11/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Also the longest single wait in wait_until_exposed, so the deadline there is checked at least
// this often.
constexpr std::chrono::milliseconds UPDATE_INTERVAL(20);

// Even the clock is too dear for every pixel: while calls come this quickly, this many go by without it.
constexpr std::chrono::microseconds QUICK_CALLS(200);
// The gap is measured from look to look, so the skipping goes on only while all 32 calls together
// stay under 200 microseconds, about 6 for each.
constexpr int CALLS_PER_LOOK = 32;

// How long a window manager may take to show a new window.
constexpr std::chrono::milliseconds MAP_TIMEOUT(1000);

// Both corners belong to it; it starts empty.
struct Area {
    // These values let the first merge in mark_stale work without a special case: the smaller of
    // INT_MAX and 5 is 5, and the larger of -1 and 5 is 5.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
};

// The single preview that all the functions here share. A null `display` means that there is none,
// and the public functions then return without touching the rest.
struct X_Display_State {
    Display* display = nullptr;
    Preview_Window window;  // without an id once another program has destroyed it
    GC context = nullptr;
    Canvas canvas;
    Area whole;
    // It may reach past the canvas, since events add to it unclipped; push_stale_area clips it.
    Area stale;  // where the window lags behind the canvas
    int last_row = 0;
    // The largest row number plotted so far, hence the lowest on the screen. Repaints after Expose
    // and MapNotify stop here.
    int highest_row = 0;
    bool exposed = false;
    bool quit = false;  // asked for, and not yet reported
    // Starting at zero makes the very first call look at the clock.
    int calls_until_look = 0;
    Clock::time_point last_look;
    Clock::time_point last_update;
};

X_Display_State state;

bool is_empty(const Area& area) { return area.left > area.right || area.top > area.bottom; }

// An area wholly outside comes back empty: on a canvas 100 wide, columns 120 to 130 become left
// 120 and right 99.
Area clip(const Area& area) {
    return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, state.whole.right),
            std::min(area.bottom, state.whole.bottom)};
}

Area rows(int top, int bottom) { return {0, top, state.whole.right, bottom}; }

// Keeps one bounding box, so two distant pixels also mark everything between them. Empty areas
// must be left out, because their corners would still stretch the box.
void mark_stale(const Area& area) {
    if (is_empty(area)) return;
    Area& stale = state.stale;
    stale = {std::min(stale.left, area.left), std::min(stale.top, area.top),
             std::max(stale.right, area.right), std::max(stale.bottom, area.bottom)};
}

// The area must already be clipped, as its bottom becomes a row to repaint later.
void mark_plotted(const Area& area) {
    mark_stale(area);
    state.last_row = area.bottom;
    state.highest_row = std::max(state.highest_row, area.bottom);
}

void push_stale_area() {
    // Taken and reset in one step, so the area is dropped even when there is no window left to
    // paint.
    const Area area = clip(std::exchange(state.stale, {}));
    if (is_empty(area) || state.window.id == None) return;
    XPutImage(state.display, state.window.id, state.context, state.canvas.image.get(), area.left, area.top,
              area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    // Xlib buffers requests; without the flush the picture could wait there until the next look.
    XFlush(state.display);
}

void handle_key(XKeyEvent& event, bool waiting) {
    // Index 0 asks for the key without Shift. A q that does not count as a request to quit falls
    // through to the last branch and repaints a row.
    const KeySym key = XLookupKeysym(&event, 0);
    if ((key == XK_q || key == XK_Q) && (waiting || Is_On(Option::Test_Abort))) state.quit = true;
    else if (key == XK_l || key == XK_L || key == XK_r || key == XK_R) mark_stale(state.whole);
    else mark_stale(rows(state.last_row, state.last_row));
}

// `waiting` is set during the pause after a frame.
void XDisplay_Handle_Event(XEvent& event, bool waiting) {
    switch (event.type) {
        case KeyPress: handle_key(event.xkey, waiting); break;
        case ButtonPress:
            mark_stale(rows(state.last_row, state.last_row));
            state.quit |= waiting;
            break;
        case Expose: {
            const XExposeEvent& area = event.xexpose;
            // Nothing has been plotted below `highest_row`, so the area ends there whatever height
            // was exposed. If the exposed part starts lower still, the area is empty and
            // mark_stale ignores it.
            mark_stale({area.x, area.y, area.x + area.width - 1, state.highest_row});
            state.exposed = true;
            break;
        }
        case MapNotify: mark_stale(rows(0, state.highest_row)); break;
        // From now on nothing is painted, and take_quit_request answers true every time.
        case DestroyNotify: state.window.id = None; break;
        default: state.quit |= Is_Close_Request(state.window, event);
    }
}

// XNextEvent blocks on an empty queue, so callers check XPending first unless they mean to wait.
void handle_next_event(bool waiting) {
    XEvent event;
    XNextEvent(state.display, &event);
    XDisplay_Handle_Event(event, waiting);
}

// Events are read before painting, so that what they mark as stale goes out in the same push. The
// time is taken at the end, which keeps slow updates from following each other without a gap.
void update_window(bool waiting = false) {
    const Quiet_Pipe quiet;
    while (XPending(state.display) > 0) handle_next_event(waiting);
    push_stale_area();
    state.last_update = Clock::now();
}

void look_at_clock() {
    const Clock::time_point now = Clock::now();
    // A look 150 microseconds after the last one lets 31 calls pass and looks again at the 32nd;
    // after 300 microseconds the very next call looks.
    state.calls_until_look = now - std::exchange(state.last_look, now) < QUICK_CALLS ? CALLS_PER_LOOK : 1;
    if (now - state.last_update >= UPDATE_INTERVAL) update_window();
}

void update_window_if_due() {
    if (--state.calls_until_look <= 0) look_at_clock();
}

// A request is cleared as it is reported, so it counts once, whereas a destroyed window keeps
// reporting.
bool take_quit_request() { return std::exchange(state.quit, false) || state.window.id == None; }

// What is drawn straight onto a window before it is on the screen is lost.
void wait_until_exposed() {
    const Clock::time_point deadline = Clock::now() + MAP_TIMEOUT;
    pollfd connection = {.fd = ConnectionNumber(state.display), .events = POLLIN};
    // An iconic window is not waited for, since it may get no Expose until it is opened.
    while (!state.exposed && !Get_Display_Options().iconic && Clock::now() < deadline) {
        // XPending also sends buffered requests and picks up events that Xlib has already read.
        // Polling the socket first could sleep while such an event lies in the queue.
        if (XPending(state.display) > 0) handle_next_event(false);
        else poll(&connection, 1, static_cast<int>(UPDATE_INTERVAL.count()));
    }
}

// Replaces Xlib's default handler, which ends the program; after this warning the render goes on.
// Xlib ignores the returned value.
int XDisplay_Error_Handler(Display* display, XErrorEvent* error) {
    std::array<char, 125> text = {};
    XGetErrorText(display, error->error_code, text.data(), text.size());
    Warning_Message(0, "\nX error: %s", text.data());
    return 1;
}

int XDisplay_IO_Error_Handler(Display*) {
    state.display = nullptr;  // the shutdown must not use the connection
    Fatal_Error("\nFatal X Windows error on %s.\n", Display_Name());
}

Display* connect_to_server() {
    if (Display* display = XOpenDisplay(Display_Name())) return display;
    if (*Display_Name() == '\0') {
        Fatal_Message("\nDISPLAY variable is not set, and you are not specifying");
        Fatal_Message("\na display on the command-line with -display.");
    } else {
        Fatal_Message("\nThe display '%s' is not a valid display,", Display_Name());
        Fatal_Message("\nor you do not have permission to open a window there.");
    }
    Fatal_Error("\nError opening X display.\n");
}

}  // namespace

void XDisplay_Init() {
    if (state.display) return;
    // X carries window positions as signed 16-bit numbers, so 32767 is the largest side accepted.
    if (std::max(options.width, options.height) > SHRT_MAX) {
        Fatal_Error("\nThe image is too large for a preview window.\n");
    }
    const Quiet_Pipe quiet;
    state.display = connect_to_server();
    // Installed before the setup below sends its first requests, so that errors in those come here
    // too.
    XSetErrorHandler(XDisplay_Error_Handler);
    XSetIOErrorHandler(XDisplay_IO_Error_Handler);
    state.canvas =
        Create_Canvas(XDisplay_Setup_Colormap(state.display, XDisplay_Choose_Visual(state.display)),
                      options.width, options.height);
    state.window = Open_Preview_Window(state.canvas.colours);
    // Made from the window because a graphics context only works with drawables of the same depth.
    state.context = XCreateGC(state.display, state.window.id, 0, nullptr);
    // Must be set before events are read: MapNotify takes the width of its rows from here. The
    // corners are inclusive, so a width of 640 gives a right edge of 639.
    state.whole = {0, 0, options.width - 1, options.height - 1};
    wait_until_exposed();
    update_window();
}

void XDisplay_Plot(int x, int y, Display_Colour colour) {
    // Clipping one pixel as an area tests all four edges; the canvas does no check of its own.
    if (!state.display || is_empty(clip({x, y, x, y}))) return;
    XDisplay_Store_Pixel(state.canvas, x, y, colour);
    mark_plotted({x, y, x, y});
    update_window_if_due();
}

void XDisplay_Plot_Rect(int x1, int y1, int x2, int y2, Display_Colour colour) {
    // Corners given in reverse order make an empty area, so nothing is drawn.
    const Area area = clip({x1, y1, x2, y2});
    if (!state.display || is_empty(area)) return;
    Store_Rect(state.canvas, area.left, area.top, area.right, area.bottom, colour);
    mark_plotted(area);
    update_window_if_due();
}

// Drawn on the window only and not stored in the canvas, so the next push over the same place
// wipes it out.
void XDisplay_Plot_Box(int x1, int y1, int x2, int y2, Display_Colour colour) {
    const Area area = clip({x1, y1, x2, y2});
    if (!state.display || state.window.id == None || is_empty(area)) return;
    const Quiet_Pipe quiet;
    XSetForeground(state.display, state.context, Nearest_Pixel(state.canvas, colour));
    XDrawRectangle(state.display, state.window.id, state.context, area.left, area.top,
                   area.right - area.left + 1, area.bottom - area.top + 1);
    state.last_update = {};  // the next poll sends it
}

bool XDisplay_Poll_Events() {
    if (!state.display) return false;
    update_window_if_due();
    return take_quit_request();
}

// Errors left by the last rows of one pass must not leak into the top of the next. With the rows
// back at zero, an Expose repaints only what the new pass has plotted.
void XDisplay_Reset_Dither() {
    std::ranges::fill(state.canvas.errors, Intensities{});
    state.last_row = state.highest_row = 0;
}

void XDisplay_Finished() {
    if (!state.display) return;
    const Quiet_Pipe quiet;
    // Events that came before the pause are handled here without `waiting`, so an early click does
    // not end it.
    update_window();
    if (!Is_On(Option::Pause_When_Done)) return;
    XSync(state.display, False);
    Status_Message("\nClick on window to exit...");
    while (!take_quit_request()) {
        // Sleeps until something happens; the update after it handles whatever else has queued up
        // and paints what was marked.
        handle_next_event(true);
        update_window(true);
    }
}

// The server frees the window and the colormap with the connection.
void XDisplay_Close() {
    // The pointer is cleared first and the connection used through a local copy. After a fatal
    // connection error it is already null, and the server is not contacted.
    if (Display* display = std::exchange(state.display, nullptr)) {
        const Quiet_Pipe quiet;
        if (state.context) XFreeGC(display, state.context);
        XCloseDisplay(display);
    }
    // Frees the canvas, whose image lives in our own memory and needs no connection, and lets
    // XDisplay_Init start afresh.
    state = {};
}
