// The sequence of frames, each with its number, clock and file name. A still is a sequence of one.
#pragma once

// Decides whether the run is an animation, and narrows its frames and clocks to the subset asked for.
void Check_Animation_Options();

// Runs the frames and the shell commands around them.
void Render_All_Frames();
