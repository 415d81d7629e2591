// The pixel loops of a frame, and the set-up that they share.
#pragma once

// Call once the size of the image is final.
void Init_Renderer();

// Harmless when nothing is held.
void Deinit_Renderer();

// Sketches the picture in the preview in ever smaller blocks. The sizes are powers of two.
void Trace_Mosaic_Preview(int start_size, int end_size);

// Renders the window with one ray per pixel, and with antialiasing a grid of rays where neighbours differ.
void Trace_Non_Adaptive();

// Renders the window from the corners of its pixels, subdividing where they differ.
// Without antialiasing it is Trace_Non_Adaptive.
void Trace_Adaptive();
