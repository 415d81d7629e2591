// One frame, from the scene's text to the finished picture and its statistics.
#pragma once

#include <string>

void Render_Frame(const std::string& output_path);
