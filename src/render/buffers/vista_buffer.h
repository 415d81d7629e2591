// The vista buffer: the scene projected onto the screen, which tells a primary ray what it may hit.
#pragma once

#include "render/buffers/project_tree.h"

// Its image runs from -1 to 1 across the picture, with y upwards.
inline Project_Tree vista_tree;

// Switches the buffer off for the rest of the run when bounding is off or the camera's rays do not suit it.
void Create_Vista_Buffer();

inline void Destroy_Vista_Buffer() { vista_tree = {}; }

// Outlines the objects in the preview, if the options ask for that.
void Draw_Vista_Buffer();
