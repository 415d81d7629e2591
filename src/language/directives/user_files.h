// The files that a scene reads values from and writes values to.
#pragma once

#include <string>

#include "language/value.h"

// What follows #fopen, #fclose, #read and #write.
void Open_User_File();
void Close_User_File();
void Read_User_File();
void Write_User_File();

// Closes the file of a file identifier. Failing to finish a written file is fatal, here and below.
void Finish_User_File(const Value& file);
void Finish_User_Files();

// True when the scene has that file open for writing; all that it wrote has then reached the file.
bool Flush_If_Being_Written(const std::string& path);

// Lets go of the open files without a word, as after another error.
void Abandon_User_Files();
