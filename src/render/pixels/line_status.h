// The progress line of a verbose render. Every routine here is silent otherwise.
#pragma once

// Starts the line for row `y`; a preview pass also gives the size of its blocks.
void Show_Line_Status(int y, int block_size = 0);

// The radiosity samples gathered since the line was started.
long Line_Radiosity_Samples();

// Ends the line of a row of the final picture.
void Finish_Line_Status(int supersampled_pixels);
