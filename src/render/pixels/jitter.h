// Nudges the samples of antialiasing off their grid, which turns moire patterns into faint noise.
#pragma once

#include "maths/vector.h"

// The next offset for a sample of pixel (x, y), in pixels; none when jitter is off. At full strength it
// reaches half-way to the next sample of a grid with `samples_across` of them to a pixel.
UV_Vector Jitter_Offset(int x, int y, int samples_across);
