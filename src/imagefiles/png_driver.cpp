// PNG output with 5 to 16 bits a sample. An unfinished file is continued by copying its rows to a new one.
#include "core/byte_reader.h"
#include "imagefiles/image_driver.h"
#include "imagefiles/png_encoder.h"

namespace {

// Encodes rows into `file.pending` through a Png_Encoder, and continues a partial file by decoding
// it through a Png_Library while encoding the same samples again. Both objects live in the shared
// `state`, which write_header or read_header must fill before a row, flush or end, and which
// release empties. read_header trims the partial file to its sound chunks, takes the layout from
// it and starts the new encoder. After that, Png_Read_Line has each row decoded straight into the
// encoder's own row buffer.
constexpr int MIN_BITS = 5;

// Each flush costs some compression, so rows go out in groups even without a buffer.
constexpr int MIN_ROWS_PER_FLUSH = 10;
constexpr int PIXELS_PER_FLUSH = 6400;
constexpr int MIN_BUFFERED_ROWS = 5;

constexpr int ROWS_PER_DOT = 32;  // progress while reading back

constexpr std::size_t SIGNATURE_SIZE = 8;
constexpr std::size_t CHUNK_FIELD_SIZE = 4;  // of its length, its name and its checksum

struct Png_State {
    std::optional<Png_Encoder> encoder;
    std::optional<Png_Library> decoder;  // of the partial file
    // Set when a whole chunk fails its checksum; Png_Read_Line then gives up before decoding a
    // row.
    bool damaged = false;
};

Png_State state;

int max_level(const Image_Layout& layout) { return Png_Sample_Size(layout) == 1 ? MAX_8_BIT : MAX_16_BIT; }

bool write_header(Open_Image_File& file) {
    return state.encoder.emplace(file.pending).write_header(file.layout);
}

void Png_Write_Line(Open_Image_File& file, std::span<const Colour> row) {
    const Image_Layout& layout = file.layout;
    const int top = max_level(layout);
    const int bits = layout.bits_per_colour;
    const bool wide = Png_Sample_Size(layout) == 2;
    // Masks the bits that carry colour: with 5 bits and a top of 255, 255 >> 5 is 7 and the mask
    // is 0xF8.
    const int significant = top & ~(top >> bits);

    // Fetched anew for each row, because write_row swaps the encoder's buffers. It has room for
    // `layout.width` pixels, and `put` does not check for its end.
    auto out = state.encoder->row().begin();
    // Repeating the top bits in the unused ones takes the highest level to the full scale.
    const auto put = [&](int level, bool repeat_top_bits) {
        // At 5 bits, level 0xFF becomes 0xF8 | 0x07 = 0xFF, but only 0xF8 without the repeat.
        // Colours in two-byte samples go without it; alpha has it at both sizes, so full opacity
        // is the full scale.
        const int sample = (level & significant) | (repeat_top_bits ? level >> bits : 0);
        // PNG stores the high byte first.
        if (wide) *out++ = sample >> 8;
        *out++ = sample & 0xFF;
    };
    for (const Colour& colour : row) {
        if (layout.grey) put(Level_Of(Height_Of(colour), top), !wide);
        else {
            for (const auto channel : RGB) put(Level_Of(colour.*channel, top), !wide);
        }
        // Alpha is opacity, the reverse of transmit; decode_row turns it back.
        if (layout.alpha) put(top - Level_Of(colour.transmit, top), true);
    }
    state.encoder->write_row();
}

int flush_interval(const Open_Image_File& file) {
    const int pixel_size = Png_Pixel_Size(file.layout);
    if (file.destination.buffer_size > MIN_BUFFERED_ROWS * pixel_size * file.layout.width) {
        return Rows_In_Buffer(file, pixel_size);
    }
    // A width of 320 gives 6400 / 320 = 20 rows; a width of 1920 gives 3, which is raised to 10.
    return std::max(MIN_ROWS_PER_FLUSH, PIXELS_PER_FLUSH / file.layout.width);
}

// libpng hands rows out before it reaches their chunk's checksum, so the chunks are checked beforehand.
// One that is cut off is what a killed render leaves, and is dropped.
void keep_sound_chunks(Open_Image_File& file) {
    Byte_Reader in(file.partial, "");
    in.skip(std::min(SIGNATURE_SIZE, in.remaining()));
    std::size_t sound_size = in.position();
    while (in.remaining() >= CHUNK_FIELD_SIZE) {
        // The stored length counts the data alone, while the checksum covers the name as well. A
        // chunk with no data thus has 4 bytes to check, followed by the 4 of the checksum.
        const std::size_t checked_size = CHUNK_FIELD_SIZE + in.u32_big();
        if (in.remaining() < checked_size + CHUNK_FIELD_SIZE) break;
        const auto checked = in.bytes(checked_size);
        state.damaged = in.u32_big() != crc32_z(0, checked.data(), checked.size());
        if (state.damaged) break;
        sound_size = in.position();
    }
    // `sound_size` moves on only after a checksum has matched, so both a cut-off chunk and a
    // damaged one go, along with what follows them.
    file.partial.resize(sound_size);

    // libpng takes a header to be complete only where image data begins.
    for (const char byte : {'\0', '\0', '\0', '\0', 'I', 'D', 'A', 'T'}) file.partial.push_back(byte);
    // Set last, since resizing and appending can move the bytes that the span points to.
    file.unread = file.partial;
}

bool adopt_layout(png_structp png, png_infop info, Image_Layout& layout) {
    const int depth = png_get_bit_depth(png, info);
    const int colour_type = png_get_color_type(png, info);
    if (depth < 8 || colour_type == PNG_COLOR_TYPE_PALETTE ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        return false;
    }

    layout.width = static_cast<int>(png_get_image_width(png, info));
    layout.height = static_cast<int>(png_get_image_height(png, info));
    layout.first_column = png_get_x_offset_pixels(png, info);
    layout.first_row = png_get_y_offset_pixels(png, info);
    layout.alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0;
    layout.grey = (colour_type & PNG_COLOR_MASK_COLOR) == 0;
    // Without this chunk libpng leaves the gamma in the layout as it was.
    png_get_gAMA(png, info, &layout.gamma);

    if (png_color_8p bits = nullptr; png_get_sBIT(png, info, &bits)) {
        layout.bits_per_colour = layout.grey ? bits->gray : bits->red;
    }
    // The layout still holds its earlier bits if the file names none. They must agree with the
    // file's depth, or rows would be taken apart at the wrong sample size: 12 bits asks for 16-bit
    // samples, so at depth 8 it becomes 8.
    if (layout.bits_per_colour < MIN_BITS || 8 * Png_Sample_Size(layout) != depth)
        layout.bits_per_colour = depth;
    return true;
}

bool read_header(Open_Image_File& file) {
    keep_sound_chunks(file);
    Png_Library& decoder = state.decoder.emplace(file.unread, Png_Library::Messages::Suppressed);
    // The layout has to be adopted before write_header sizes the encoder's rows by it, because
    // png_read_row fills those same rows.
    return decoder.attempt([&] { png_read_info(decoder.png, decoder.info); }) &&
           adopt_layout(decoder.png, decoder.info, file.layout) && write_header(file);
}

void decode_row(std::span<const std::uint8_t> samples, const Image_Layout& layout, std::span<Colour> row) {
    const int top = max_level(layout);
    Byte_Reader in(samples, "");
    const auto next_level = [&]() -> int { return top == MAX_8_BIT ? in.u8() : in.u16_big(); };
    for (Colour& colour : row) {
        if (layout.grey) colour = WHITE * Value_Of(next_level(), top);
        else {
            for (const auto channel : RGB) colour.*channel = Value_Of(next_level(), top);
        }
        if (layout.alpha) colour.transmit = Value_Of(top - next_level(), top);
    }
}

Line_Status Png_Read_Line(Open_Image_File& file, std::span<Colour> row) {
    if (state.damaged) return Line_Status::Damaged;
    const auto samples = state.encoder->row();
    // An error here counts as the end of the rows, as when the sound chunks run out and read_bytes
    // finds too few bytes. The failed row never reaches write_row.
    if (!state.decoder->attempt([&] { png_read_row(state.decoder->png, samples.data(), nullptr); })) {
        Status_Message("\n");
        return Line_Status::End;
    }
    if (file.rows_read > 0 && file.rows_read % ROWS_PER_DOT == 0) Status_Message(".");
    decode_row(samples, file.layout, row);
    // Passes on the decoded samples themselves, not the colours made from them, so copying adds no
    // rounding.
    state.encoder->write_row();
    return Line_Status::Read;
}

void release() {
    state.encoder.reset();
    state.decoder.reset();
    // keep_sound_chunks assigns this only when it meets a whole chunk, so an old value could
    // otherwise reach the next file.
    state.damaged = false;
}

}  // namespace

const Image_Driver PNG_DRIVER = {
    .name = "PNG",
    .write_header = write_header,
    .write_row = Png_Write_Line,
    .flush = [](Open_Image_File&) { state.encoder->flush(); },
    .write_end = [](Open_Image_File&) { return state.encoder->write_end(); },
    .rows_per_write = flush_interval,
    .read_header = read_header,
    .read_row = Png_Read_Line,
    .continues_in_a_copy = true,
    .finish_error = "Error writing PNG file.",
    .release = release,
};
