// The record of how much time each cell of a grid over the image took to trace.
#pragma once

#include <string>

#include "core/options.h"

// Starts an empty grid when a histogram is wanted.
void Init_Histogram();

// Comma-separated numbers or a grey image, as the options say. A file that will not open is a warning.
void Write_Histogram(const std::string& name);

// Harmless when nothing is held.
void Destroy_Histogram();

// Books the time of its scope to a pixel, when a histogram is wanted and the pixel is in the window.
class [[nodiscard]] Histogram_Timer {
public:
    Histogram_Timer(int column, int row) : x(column), y(row) {
        if (options.histogram.wanted) start();
    }
    Histogram_Timer(const Histogram_Timer&) = delete;
    ~Histogram_Timer() {
        if (options.histogram.wanted) book(x, y);
    }

private:
    static void start();
    static void book(int x, int y);

    int x;
    int y;
};
