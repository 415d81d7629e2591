// Loaded ahead of libpng, this has the library refuse the chunk that ends every PNG file, with an error of
// its own, so that a test sees how the program takes an error that the library reports while a file is
// finished.
#include <dlfcn.h>
#include <png.h>

#include <cstring>

extern "C" void png_write_chunk(png_structrp png, png_const_bytep name, png_const_bytep data,
                                std::size_t length) {
    if (std::memcmp(name, "IEND", 4) == 0) png_error(png, "the end is refused");
    using Write_Chunk = void (*)(png_structrp, png_const_bytep, png_const_bytep, std::size_t);
    static const auto library_own = reinterpret_cast<Write_Chunk>(dlsym(RTLD_NEXT, "png_write_chunk"));
    library_own(png, name, data, length);
}
