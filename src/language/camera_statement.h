// The camera statement.
#pragma once

#include "scene/camera.h"

// Reads the block after the keyword and edits `camera`; a leading identifier replaces it first.
void Parse_Camera(Camera& camera);
