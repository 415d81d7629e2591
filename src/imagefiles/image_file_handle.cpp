// The files behind the handle: creating, flushing, moving aside and reopening them, for every format.
#include "imagefiles/image_file_handle.h"

#include <cctype>
#include <filesystem>

#include "core/messages.h"
#include "core/options.h"
#include "imagefiles/image_driver.h"

namespace {

// Carries an image file through its life, whatever the format: the driver turns rows into bytes in
// `pending`, and the functions here decide when those bytes go to the disk or the standard output.
// A new file gets its header at once and then groups of whole rows. An unfinished file is loaded
// into memory and read back row by row, with no stream open until Resume_File either appends to it
// or writes a fresh copy. Output letters that are not listed mean plain Targa.
Image_Format format_of_letter(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'c': return Image_Format::Run_Length_Targa;
        case 'n': return Image_Format::PNG;
        case 'p': return Image_Format::PPM;
        default: return Image_Format::Targa;
    }
}

Image_File_Handle new_handle(const Image_Destination& destination, const Image_Layout& layout) {
    // The driver has to be set before the handle can be destroyed, because the deleter looks into
    // it without a test.
    Image_File_Handle handle(Make_Owned<Open_Image_File>().release());
    handle->driver = layout.format == Image_Format::PNG   ? &PNG_DRIVER
                     : layout.format == Image_Format::PPM ? &PPM_DRIVER
                                                          : &TARGA_DRIVER;
    handle->layout = layout;
    handle->destination = destination;
    return handle;
}

bool is_file(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

bool open_stream(Open_Image_File& file, const char* mode) {
    if (file.destination.to_stdout) {
        // `disk_file` stays empty here, so Close_File flushes the standard output but does not
        // close it.
        file.stream = stdout;
        return true;
    }
    file.disk_file.reset(std::fopen(file.destination.name.c_str(), mode));
    file.stream = file.disk_file.get();
    // `pending` is the buffer: a second one would cut the rows where it happens to fill.
    return file.stream && std::setvbuf(file.stream, nullptr, _IONBF, 0) == 0;
}

// Empties `pending` even when the write fails, so the rows cannot be tried again after false. The
// flush hands them to the system without waiting for the file to be closed.
[[nodiscard]] bool write_pending(Open_Image_File& file) {
    const std::size_t size = file.pending.size();
    const bool written = size == 0 || std::fwrite(file.pending.data(), 1, size, file.stream) == size;
    file.pending.clear();
    file.pending_rows = 0;
    return written && std::fflush(file.stream) == 0;
}

[[nodiscard]] bool write_rows(Open_Image_File& file) {
    if (file.driver->flush) file.driver->flush(file);
    return write_pending(file);
}

// Drops the handle first, so that shutting down does not try the file again.
[[noreturn]] void write_error(Image_File_Handle& handle) {
    const char* format = handle->driver->name;
    // A copy, because the reset destroys the destination that holds the name.
    const std::string name = handle->destination.name;
    handle.reset();
    Fatal_Error("Error writing %s output data to %s.\n", format, name.c_str());
}

// The same for a failure while the file is finished.
[[noreturn]] void finish_error(Image_File_Handle& handle) {
    const char* message = handle->driver->finish_error;
    if (!message) write_error(handle);
    handle.reset();
    Fatal_Error("%s", message);
}

// A render that was killed while it made its copy has left its rows under the temporary name.
bool left_under_temporary_name(const Image_Destination& destination) {
    if (!is_file(destination.temporary_name)) return false;
    if (is_file(destination.name)) {
        Fatal_Message("\nBoth original and temporary PNG files exist after an interrupted trace.\n");
        Fatal_Error("Please delete either %s or %s (preferrably the smaller).\n", destination.name.c_str(),
                    destination.temporary_name.c_str());
    }
    return true;
}

void move_aside(Open_Image_File& file) {
    const Image_Destination& names = file.destination;
    // A file that was already found under the temporary name must not be renamed again: its
    // original name is free by then.
    if (!file.moved_aside && std::rename(names.name.c_str(), names.temporary_name.c_str()) != 0) {
        Fatal_Error("\nError making temporary PNG file for continuing trace.\n");
    }
    file.moved_aside = true;
}

bool load_partial_file(Open_Image_File& file) {
    const Image_Destination& names = file.destination;
    if (names.to_stdout) return false;
    // Decides which name to read from. The flag also tells move_aside later that its work is done.
    file.moved_aside = file.driver->continues_in_a_copy && left_under_temporary_name(names);
    const std::string& name = file.moved_aside ? names.temporary_name : names.name;
    if (!is_file(name)) return false;
    const File source(std::fopen(name.c_str(), "rb"));
    auto bytes = source ? Read_Whole_File(source.get()) : std::nullopt;
    if (!bytes) return false;
    file.partial = std::move(*bytes);
    // A view into `partial`, which must therefore stay unchanged while rows are read.
    file.unread = file.partial;
    return true;
}

bool window_starts_inside(const Image_Layout& layout) {
    return layout.first_column >= 0 && layout.first_column < layout.width && layout.first_row >= 0 &&
           layout.first_row < layout.height;
}

// The old file is deleted only once the new one holds all its rows, and comes back when that fails.
bool replace_by_copy(Open_Image_File& file) {
    const char* name = file.destination.name.c_str();
    const char* temporary_name = file.destination.temporary_name.c_str();
    move_aside(file);
    // The new file takes the original name and begins with what `read_row` gathered in `pending`
    // while the old one was read.
    if (!open_stream(file, "wb") || !write_rows(file)) {
        std::rename(temporary_name, name);
        return false;
    }
    // The new file has all the rows by now, so a failure here is worth only a warning. While both
    // files exist, though, left_under_temporary_name stops any further attempt to continue.
    if (std::remove(temporary_name) != 0) {
        Warning_Message(0, "Can't delete temporary PNG file %s.  Please delete it.\n", temporary_name);
    }
    return true;
}

}  // namespace

void Open_Image_File_Deleter::operator()(Open_Image_File* file) const {
    if (file->driver->release) file->driver->release();
    Owned_Traits<Open_Image_File>::destroy(file);
}

Image_Layout Picture_Layout() {
    // 16-bit grey is stored without gamma, so its power is 1. Otherwise it is the inverse of the
    // display's: 2.2 gives about 0.45.
    const bool grey = Is_On(Option::Grey_16);
    return {.format = format_of_letter(options.output_type),
            .width = options.width,
            .height = options.height,
            .first_column = options.columns.first,
            .first_row = options.rows.first,
            .alpha = Is_On(Option::Output_Alpha),
            .grey = grey,
            .bits_per_colour = options.bits_per_colour,
            .gamma = grey ? 1 : 1 / options.display_gamma};
}

Image_Destination Picture_Destination(const std::string& name) {
    // A buffer size of 0 for the standard output means that rows are not held back there, even
    // when buffering is asked for.
    const bool to_stdout = Is_On(Option::To_Stdout);
    return {.name = name,
            .to_stdout = to_stdout,
            .buffer_size = Is_On(Option::Buffer_Output) && !to_stdout ? options.buffer_size : 0,
            .temporary_name = options.output_directory + options.scene_name + ".tpn"};
}

bool Open_File(Image_File_Handle& handle, const Image_Destination& destination, const Image_Layout& layout) {
    Close_File(handle);
    handle = new_handle(destination, layout);
    // The header is made in memory before the file is opened, so a layout that the driver refuses
    // does not truncate an existing file.
    if (!handle->driver->write_header(*handle) || !open_stream(*handle, "wb")) {
        handle.reset();
        return false;
    }
    if (!write_pending(*handle)) write_error(handle);
    return true;
}

// Needs an open stream, so after Open_Partial_File it may be called only once Resume_File has
// succeeded. The row may be wider than the image but not narrower.
void Write_Line(Image_File_Handle& handle, std::span<const Colour> row) {
    Open_Image_File& file = *handle;
    file.driver->write_row(file, row.first(file.layout.width));
    // A driver that answers 0 or 1 has each row written as it comes; with 4, the rows wait for the
    // fourth.
    if (++file.pending_rows >= file.driver->rows_per_write(file) && !write_rows(file)) write_error(handle);
}

void Close_File(Image_File_Handle& handle) {
    // The caller's handle is empty from here on, even if a step below ends the run.
    Image_File_Handle closing = std::move(handle);
    // A file that was only read back has no stream and is dropped with nothing written.
    if (!closing || !closing->stream) return;
    // The order matters: the driver adds its ending to `pending`, that is written, and the close
    // comes last because it can still report a failure.
    if (closing->driver->write_end && !closing->driver->write_end(*closing)) finish_error(closing);
    if (!write_pending(*closing)) finish_error(closing);
    if (closing->disk_file && !Close_Written_File(std::move(closing->disk_file))) finish_error(closing);
}

std::optional<Image_Layout> Open_Partial_File(Image_File_Handle& handle, const Image_Destination& destination,
                                              const Image_Layout& wanted) {
    Close_File(handle);
    Image_File_Handle file = new_handle(destination, wanted);
    if (!load_partial_file(*file) || file->partial.empty()) {
        Status_Message("\n");
        return {};
    }
    if (!file->driver->read_header(*file) || !window_starts_inside(file->layout)) {
        // The old file cannot be continued, but under the temporary name it is not overwritten by
        // a new one that takes its place.
        if (file->driver->continues_in_a_copy) move_aside(*file);
        Status_Message("\n");
        return {};
    }
    Status_Message("\nResuming interrupted trace from %s", destination.name.c_str());
    // Only success fills the caller's handle; after the returns above it is empty.
    handle = std::move(file);
    return handle->layout;
}

Line_Status Read_Line(Image_File_Handle& handle, std::span<Colour> row) {
    Open_Image_File& file = *handle;
    // The height ends the reading, so bytes behind the last row are not looked at.
    if (file.rows_read == file.layout.height) return Line_Status::End;
    const Line_Status status = file.driver->read_row(file, row.first(file.layout.width));
    if (status == Line_Status::Read) ++file.rows_read;
    return status;
}

bool Resume_File(Image_File_Handle& handle) {
    // The view is cleared before the array it points into. Neither is needed any more, as rows to
    // be copied are already in `pending`.
    handle->unread = {};
    handle->partial = Array<std::uint8_t>();
    if (handle->driver->continues_in_a_copy ? replace_by_copy(*handle) : open_stream(*handle, "ab"))
        return true;
    handle.reset();
    return false;
}
