// A private X server, and the eyes and hands of a user in front of it.
#pragma once

#include <string>
#include <vector>

#include "support/program.h"

struct _XDisplay;

// Whatever concerns "the window" means the only one on the screen, and waits for it to appear.
class X_Server {
public:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    explicit X_Server(int depth = 24);
    X_Server(const X_Server&) = delete;
    ~X_Server() { stop(); }

    void stop();
    const std::string& name() const { return display_name; }

    unsigned long window() const;

    // The window, down to half the height of the screen, in the colours that its colormap gives it.
    Picture screenshot() const;

    // What xwininfo and xprop say about the window.
    std::string describe() const;

    void press_key(char letter) const;
    void click() const;
    void request_close() const;
    void destroy_window() const;

    // Blackens the window, and tells its owner so or not.
    void wipe(bool expose) const;

private:
    void point_at_window() const;

    Workspace workspace;
    pid_t process = 0;
    std::string display_name;
    _XDisplay* display = nullptr;
};
