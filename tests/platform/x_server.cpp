// There is no window manager, so the keyboard follows the pointer.
#include "platform/x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <stdexcept>

#include "support/running.h"

// Starts a private Xvfb as a child process, opens one connection to it, and uses that connection
// to look at and act on the single window shown there. Queries and actions alike find the window
// afresh through window(), which polls until it is viewable and throws if it never is. The actions
// end in XSync, so the server has handled them on return, though the program under test may still
// have to react.
X_Server::X_Server(int depth) {
    // With compositing, even a shallow screen offers a visual of 32 bits.
    const std::string extensions = depth < 24 ? " -extension GLX -extension Composite" : " -extension GLX";
    // It picks a free display number itself, and ends with its last client should the test crash.
    process = workspace.start("exec Xvfb -displayfd 3 -terminate -nolisten tcp" + extensions + " -screen 0 " +
                              std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + "x" +
                              std::to_string(depth) + " 3>number");
    // Xvfb ends the number with a newline, so waiting for it avoids taking half a number. The text
    // "12\n" becomes ":12\n", and pop_back leaves ":12".
    if (Wait_Until([&] { return workspace.read("number").ends_with('\n'); })) {
        display_name = ":" + workspace.read("number");
        display_name.pop_back();
        display = XOpenDisplay(display_name.c_str());
    }
    if (display) return;
    // The destructor does not run when a constructor throws, so the child has to be ended here.
    stop();
    throw std::runtime_error("Xvfb did not start");
}

void X_Server::stop() {
    if (process == 0) return;
    // The connection closes before the server is killed, since Xlib by default ends the whole
    // process when it loses its server. The exchanges make a second call, such as the
    // destructor's, do nothing.
    if (display) XCloseDisplay(std::exchange(display, nullptr));
    kill(process, SIGTERM);
    workspace.finish(std::exchange(process, 0));
}

unsigned long X_Server::window() const {
    Window found = None;
    const bool appeared = Wait_Until([&] {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        // With no child of the root, or with several, the wait goes on.
        if (count == 1) found = children[0];
        XFree(children);
        XWindowAttributes attributes;
        return count == 1 && XGetWindowAttributes(display, found, &attributes) &&
               attributes.map_state == IsViewable;
    });
    if (!appeared) throw std::runtime_error("no window appeared");
    return found;
}

Picture X_Server::screenshot() const {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window(), &attributes);
    Picture picture = {attributes.width, std::min(attributes.height, HEIGHT / 2)};
    XImage* image = XGetImage(display, window(), 0, 0, picture.width, picture.height, AllPlanes, ZPixmap);
    std::vector<XColor> row(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) row[x].pixel = XGetPixel(image, x, y);
        // Asking for a whole row at once costs one round trip to the server instead of one per
        // pixel.
        XQueryColors(display, attributes.colormap, row.data(), picture.width);
        for (const XColor& c : row) {
            picture.pixels.push_back({c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0});
        }
    }
    XDestroyImage(image);
    return picture;
}

std::string X_Server::describe() const {
    const std::string target = " -display " + display_name + " -id " + std::to_string(window());
    return workspace.shell("xwininfo" + target + "; xprop" + target).output;
}

void X_Server::point_at_window() const { XWarpPointer(display, None, window(), 0, 0, 0, 0, 2, 2); }

void X_Server::press_key(char letter) const {
    point_at_window();
    // Latin-1 characters are their own keysyms. No Shift is pressed, so a capital arrives as the
    // small letter.
    for (const bool down : {true, false}) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, letter), down, 0);
    }
    XSync(display, False);
}

void X_Server::click() const {
    point_at_window();
    for (const bool down : {true, false}) XTestFakeButtonEvent(display, Button1, down, 0);
    XSync(display, False);
}

void X_Server::request_close() const {
    XEvent event = {.xclient = {.type = ClientMessage,
                                .window = window(),
                                .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                                .format = 32}};
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    // An empty event mask sends the event to the client that created the window.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
}

void X_Server::destroy_window() const {
    XDestroyWindow(display, window());
    XSync(display, False);
}

void X_Server::wipe(bool expose) const {
    // A width and height of zero reach to the window's far edges.
    XClearArea(display, window(), 0, 0, 0, 0, expose);
    XSync(display, False);
}
