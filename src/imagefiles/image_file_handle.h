// An image file that is written row by row, whatever its format.
//
// A new file:       Open_File, Write_Line for each row, Close_File.
// An unfinished one: Open_Partial_File, Read_Line while it gives rows, Resume_File, Write_Line, Close_File.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "maths/colour.h"

enum class Image_Format { Targa, Run_Length_Targa, PNG, PPM };

// What a file holds. A format ignores what it cannot store.
struct Image_Layout {
    Image_Format format = Image_Format::Targa;
    int width = 0;
    int height = 0;
    int first_column = 0;  // of the rendered window
    int first_row = 0;
    bool alpha = false;
    bool grey = false;  // one value per pixel, as height fields read it
    int bits_per_colour = 8;
    double gamma = 1;  // the power to which the samples have been raised
};

struct Image_Destination {
    std::string name;
    bool to_stdout = false;
    int buffer_size = 0;         // bytes held back between two writes; 0 writes each row at once
    std::string temporary_name;  // where an unfinished PNG waits while its successor is written
};

enum class Line_Status { Read, End, Damaged };

struct Open_Image_File;

struct Open_Image_File_Deleter {
    void operator()(Open_Image_File* file) const;
};

// Empty while no file is open.
using Image_File_Handle = std::unique_ptr<Open_Image_File, Open_Image_File_Deleter>;

// The picture of the current frame.
inline Image_File_Handle Output_File_Handle;

// The picture that the options ask for, and where it goes when its full path is `name`.
Image_Layout Picture_Layout();
Image_Destination Picture_Destination(const std::string& name);

// Creates the file and writes its header. False when it cannot be created.
[[nodiscard]] bool Open_File(Image_File_Handle& handle, const Image_Destination& destination,
                             const Image_Layout& layout);

// Takes the rows from the top down, each as wide as the image. A write error is fatal.
void Write_Line(Image_File_Handle& handle, std::span<const Colour> row);

// Ends the file after the rows it has; does nothing when none is open. A write error is fatal.
void Close_File(Image_File_Handle& handle);

// Gives `wanted` amended by what the file's header says, or nothing when there is no file to go on with.
std::optional<Image_Layout> Open_Partial_File(Image_File_Handle& handle, const Image_Destination& destination,
                                              const Image_Layout& wanted);

// The colours it gives are written as the same bytes again.
Line_Status Read_Line(Image_File_Handle& handle, std::span<Colour> row);

// Makes Write_Line go on behind the rows read. Up to here the file has not been touched.
[[nodiscard]] bool Resume_File(Image_File_Handle& handle);
