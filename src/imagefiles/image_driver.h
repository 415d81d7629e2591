// What an output format provides. A driver only turns rows into bytes and back; the handle does the I/O.
#pragma once

#include <cstdint>

#include "core/files.h"
#include "imagefiles/image_file_handle.h"

struct Image_Driver {
    const char* name;  // in messages

    // These append to `pending`. The first is false for a layout that the format cannot hold.
    bool (*write_header)(Open_Image_File& file);
    void (*write_row)(Open_Image_File& file, std::span<const Colour> row);
    // Makes `pending` cover every row given so far, for a format that holds some back.
    void (*flush)(Open_Image_File& file) = nullptr;
    // False when the format's library has reported an error.
    bool (*write_end)(Open_Image_File& file) = nullptr;
    int (*rows_per_write)(const Open_Image_File& file);

    // These take from `unread`. The first amends the layout and is false for a file it cannot continue.
    bool (*read_header)(Open_Image_File& file);
    Line_Status (*read_row)(Open_Image_File& file, std::span<Colour> row);
    // The format cannot be appended to: `read_row` copies to `pending`, which starts a new file.
    bool continues_in_a_copy = false;

    // What a file that cannot be finished ends the run with, where it is not the message of any write error.
    const char* finish_error = nullptr;

    void (*release)() = nullptr;
};

extern const Image_Driver TARGA_DRIVER;
extern const Image_Driver PNG_DRIVER;
extern const Image_Driver PPM_DRIVER;

struct Open_Image_File {
    static constexpr auto DESCRIPTION = "image file handle";

    const Image_Driver* driver = nullptr;
    Image_Layout layout;
    Image_Destination destination;

    File disk_file;
    std::FILE* stream = nullptr;  // `disk_file` or the standard output; none while reading back
    Array<std::uint8_t> pending;  // whole rows only, so that a killed render leaves no torn one
    int pending_rows = 0;

    Array<std::uint8_t> partial;  // the file that is being continued
    std::span<const std::uint8_t> unread;
    int rows_read = 0;
    bool moved_aside = false;  // it has the temporary name
};

constexpr int MAX_8_BIT = 0xFF;
constexpr int MAX_16_BIT = 0xFFFF;

inline int Level_Of(double value, int max_level) { return To_Int(Clamp_Unit(value) * max_level); }

// The middle of the values that give `level`, so that rounding cannot move it to the level below.
inline float Value_Of(int level, int max_level) {
    return static_cast<float>(Clamp_Unit((level + 0.5) / max_level));
}

// The weights are whole percentages, so that white is exactly 1.
inline double Height_Of(const Colour& c) { return (30.0 * c.red + 59.0 * c.green + 11.0 * c.blue) / 100; }

// A pixel of Targa and PPM files, which keep 16-bit grey in red (high byte) and green.
struct Byte_Triple {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline Byte_Triple Encode_Triple(const Colour& colour, bool grey) {
    const auto byte = [](int level) { return static_cast<std::uint8_t>(level); };
    if (grey) {
        const int level = Level_Of(Height_Of(colour), MAX_16_BIT);
        return {byte(level >> 8), byte(level), 0};
    }
    return {byte(Level_Of(colour.red, MAX_8_BIT)), byte(Level_Of(colour.green, MAX_8_BIT)),
            byte(Level_Of(colour.blue, MAX_8_BIT))};
}

inline Colour Decode_Triple(const Byte_Triple& bytes, bool grey) {
    if (grey) return WHITE * Value_Of(bytes.red << 8 | bytes.green, MAX_16_BIT);
    return {Value_Of(bytes.red, MAX_8_BIT), Value_Of(bytes.green, MAX_8_BIT),
            Value_Of(bytes.blue, MAX_8_BIT)};
}

// How many rows of `pixel_size` bytes a pixel the buffer holds.
inline int Rows_In_Buffer(const Open_Image_File& file, int pixel_size) {
    return file.destination.buffer_size / pixel_size / file.layout.width;
}

// The next `count` bytes of the partial file, or none when it ends before them.
inline std::span<const std::uint8_t> Take_Bytes(Open_Image_File& file, std::size_t count) {
    if (count > file.unread.size()) return {};
    const auto bytes = file.unread.first(count);
    file.unread = file.unread.subspan(count);
    return bytes;
}
