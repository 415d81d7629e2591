// The text file that mirrors a frame's radiosity samples, so that an interrupted render can be continued.
#pragma once

#include "render/radiosity/radiosity_octree.h"

// A continued render first reloads the file's samples into `tree`, and its other records into the options.
void Open_Radiosity_Cache(Octree& tree);

// The file is kept only when the user has aborted the render.
void Close_Radiosity_Cache();

// These write nothing when the file could not be opened.
void Write_Cache_Line(const Ambient_Sample& sample);
void Write_Cache_Brightness(double brightness);
void Write_Cache_Prepass_Done();
