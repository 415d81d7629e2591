// The preview window. While none is open, every routine that draws, polls or waits does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Display_Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Takes the window's own options out of the command line and returns the rest, the program's name first.
// `argv` must last until the window is open. "-help" ends the program.
std::vector<std::string> XDisplay_Parse_Args(int argc, char** argv);

// Opens a window of the image's size, unless one is open. A display that cannot be reached is fatal.
void XDisplay_Init();

// Whatever lies outside the window is ignored; rectangles include both corners.
void XDisplay_Plot(int x, int y, Display_Colour colour);
void XDisplay_Plot_Rect(int x1, int y1, int x2, int y2, Display_Colour colour);

// An outline that lasts until the picture is drawn over it.
void XDisplay_Plot_Box(int x1, int y1, int x2, int y2, Display_Colour colour);

// True when the user has asked to quit. Cheap enough to call for every pixel.
bool XDisplay_Poll_Events();

// Forgets the dithering error and the progress of the picture drawn so far.
void XDisplay_Reset_Dither();

// Brings the window up to date after a frame and, with Pause_When_Done, waits until it is dismissed.
void XDisplay_Finished();

void XDisplay_Close();
