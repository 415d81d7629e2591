// Turns the options as they were given into consistent values, once all have been read.
#pragma once

void Check_Image_Size();

void Make_Scene_Name();

// Settles the pixel window, the mosaic preview's block sizes and the histogram's grid.
void Check_Render_Window();

// Cuts the window down to the image. One that ends before it starts becomes empty.
void Clip_Render_Window();

// Checks the output type, and splits the output name into a directory and a file name with an extension.
void Select_Output_Format();
