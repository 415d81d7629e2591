// The callbacks through which libpng reads, writes and complains.
#include "imagefiles/png_library.h"

#include <algorithm>

#include "core/messages.h"

namespace {

// The library's error pointer is only a switch: messages are shown when it is set.
[[noreturn]] void Png_Error_Handler(png_structp png, png_const_charp message) {
    if (png_get_error_ptr(png)) Fatal_Message("libpng: %s\n", message);
    // Lands in the setjmp of the latest `attempt`, which returns false. Calls that can raise an
    // error therefore belong inside one.
    png_longjmp(png, 1);
}

void Png_Warning_Handler(png_structp png, png_const_charp message) {
    if (png_get_error_ptr(png)) Warning_Message(0, "libpng: %s\n", message);
}

void read_bytes(png_structp png, png_bytep bytes, std::size_t count) {
    auto& source = *static_cast<std::span<const std::uint8_t>*>(png_get_io_ptr(png));
    // png_error does not return, so a short source is left as it was.
    if (count > source.size()) png_error(png, "Read Error");
    std::ranges::copy(source.first(count), bytes);
    // This is the caller's own span, so the caller sees how much is still unread.
    source = source.subspan(count);
}

void write_bytes(png_structp png, png_bytep bytes, std::size_t count) {
    auto& sink = *static_cast<Array<std::uint8_t>*>(png_get_io_ptr(png));
    sink.insert(sink.end(), bytes, bytes + count);
}

png_infop create_info(png_structp png) {
    png_infop info = png_create_info_struct(png);
    // Also catches a failure to create `png`, as libpng returns null here when given null.
    if (!info) Fatal_Error("Error allocating PNG data structures");
    return info;
}

}  // namespace

Png_Library::Png_Library(std::span<const std::uint8_t>& source, Messages messages)
    : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, messages == Messages::Shown ? this : nullptr,
                                 Png_Error_Handler, Png_Warning_Handler)),
      info(create_info(png)),
      writing(false) {
    png_set_read_fn(png, &source, read_bytes);
}

Png_Library::Png_Library(Array<std::uint8_t>& sink)
    : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, this, Png_Error_Handler, Png_Warning_Handler)),
      info(create_info(png)),
      writing(true) {
    // The empty function is needed: given null, libpng would use its own flush, which takes the
    // pointer to the sink for a FILE.
    png_set_write_fn(png, &sink, write_bytes, [](png_structp) {});
}

Png_Library::~Png_Library() {
    if (writing) png_destroy_write_struct(&png, &info);
    else png_destroy_read_struct(&png, &info, nullptr);
}
