// The image files that a scene names, and the image_map and bump_map statements.
#pragma once

#include "imagefiles/image_readers.h"
#include "texture/image_map.h"

// A file type and a file name; reads the file. The purpose decides which types are allowed.
Image_Record Parse_Image_File_Spec(Image_Purpose purpose);

// The braces and their contents, after the keyword.
Image_Map Parse_Image_Map_Body();
Image_Map Parse_Bump_Map_Body(float& bump_size);

// The file and its settings, with which a material_map begins.
Image_Map Parse_Material_Image();
