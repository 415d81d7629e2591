// Creates the preview window and tells the window manager about it.
#pragma once

#include "platform/x11/colormap.h"

struct Preview_Window {
    Window id = None;
    Atom protocols = None;
    Atom delete_request = None;
};

// A window of the image's size, placed and named as the command line says, and mapped.
Preview_Window Open_Preview_Window(const Preview_Colours& colours);

bool Is_Close_Request(const Preview_Window& window, const XEvent& event);
