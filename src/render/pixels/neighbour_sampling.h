// Antialiasing method 1: one ray per pixel, and a grid of them wherever two neighbours differ.
#pragma once

void Trace_With_Neighbour_Sampling();
