// The image readers, against files from other programs' encoders and against damaged ones.
#include <zlib.h>

#include <cctype>
#include <random>

#include "core/options.h"
#include "core/scoped_value.h"
#include "imagefiles/image_readers.h"
#include "support/bytes.h"
#include "support/program.h"

namespace {

constexpr int WIDTH = 203;  // fills no byte, word or packet evenly
constexpr int HEIGHT = 61;  // with the width, enough for a GIF to use up its codes

using Pixels = std::vector<Image_Pixel>;

Image_Record read_image(const std::string& path, Image_Purpose purpose = Image_Purpose::Materials) {
    if (path.ends_with("gif")) return Read_GIF_File(path);
    if (path.ends_with("iff")) return Read_IFF_File(path);
    if (path.ends_with("pgm")) return Pgm_Read_Image(path);
    if (path.ends_with("ppm")) return Ppm_Read_Image(path);
    if (path.ends_with("tga")) return Targa_Read_Image(path);
    return Png_Read_Image(path, purpose);
}

// Pixels held outright and pixels held as palette indices end up in one list, so the tests compare
// images without asking which form a reader chose. An index beyond the palette makes at() throw.
Pixels pixels_of(const Image_Record& image) {
    Pixels pixels(image.pixels.begin(), image.pixels.end());
    for (const int index : image.indices) {
        const Image_Palette_Entry& entry = image.palette.at(index);
        const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
        pixels.push_back({byte(entry.red), byte(entry.green), byte(entry.blue), byte(entry.transmit)});
    }
    return pixels;
}

Pixels pixels_in(const std::string& type, const std::string& contents,
                 Image_Purpose purpose = Image_Purpose::Materials) {
    const Workspace workspace;
    workspace.write("image." + type, contents);
    return pixels_of(read_image(workspace.path("image." + type), purpose));
}

std::string output_of(const std::string& command) { return Workspace().shell(command).output; }

// Runs of random length, in colours whose channels each take one of `levels` values.
std::string noise_ppm(int levels) {
    std::mt19937 random(levels);
    // Spreads the levels over 0 to 255: of six, a draw of 2 gives 2 * 255 / 5 = 102. There must be
    // at least two levels, or the divisor is zero.
    const auto level = [&] { return static_cast<int>(random() % levels) * 255 / (levels - 1); };
    std::string ppm = "P6\n" + std::to_string(WIDTH) + " " + std::to_string(HEIGHT) + "\n255\n";
    // The pixel data begins with bytes that a header's whitespace and comments are made of, so a
    // reader that skips more than the one separator after 255 loses pixels. With fewer levels
    // these bytes are not among the channel values, and black takes their place.
    std::string pixel = Bytes({'\n', ' ', '#'});
    if (levels < 256) pixel = Bytes({0, 0, 0});
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        ppm += pixel;
        // At least the first 408 pixels are alike: two whole rows and the start of a third, more
        // than one TGA packet of 128 pixels can hold. After that, two draws in three bring a new
        // colour, which makes for short runs.
        if (i > 2 * WIDTH && random() % 3 != 0) pixel = Bytes({level(), level(), level()});
    }
    return ppm;
}

Pixels pixels_of_ppm(const std::string& ppm) {
    Pixels pixels;
    const auto byte = [](double value) { return static_cast<std::uint8_t>(std::lround(value * 255)); };
    for (const auto& [red, green, blue] : Decode_Ppm(ppm).pixels) {
        pixels.push_back({byte(red), byte(green), byte(blue)});
    }
    return pixels;
}

// Gives 18 bytes, with the flag for a colour map derived from map_length. The default descriptor,
// 0x20, puts the top row first; with 0 the bottom row comes first.
std::string targa_header(int type, int map_length, int map_bits, int width, int height, int bits,
                         int descriptor = 0x20) {
    return Bytes({0, map_length > 0, type}) + Little_Words({0, map_length}) + Bytes({map_bits}) +
           Little_Words({0, 0, width, height}) + Bytes({bits, descriptor});
}

// Black and white in the global table.
const std::string GIF_HEADER = "GIF89a" + Little_Words({9, 9}) + Bytes({0x80, 0, 0, 0, 0, 0, 255, 255, 255});

std::string gif_image(int width, int height, int flags = 0) {
    return "," + Little_Words({0, 0, width, height}) + Bytes({flags});
}

// Codes of three bits, of which 4 clears the table and 5 ends the data.
std::string gif_data(std::initializer_list<int> codes) {
    int bits = 0;
    // Starts at -3 so that the first code lands at bit 0. The codes 4, 1, 6, 5 become 4 + 8 + 384
    // + 2560 = 0xB8C, stored as 8C, 0B, 00. Lists have to stay short: a decoder widens its codes
    // to four bits once entry 7 of the table is filled.
    int shift = -3;
    for (const int code : codes) bits |= code << (shift += 3);
    return Bytes({2, 3, bits, bits >> 8, bits >> 16, 0});
}

// The length leaves out the zero byte that brings odd data to an even size, though an enclosing
// chunk counts it.
std::string iff_chunk(const std::string& name, const std::string& data) {
    return name + Big_Long(data.size()) + data + std::string(data.size() % 2, '\0');
}

std::string iff_file(int width, int height, int planes, int mask, int compression, const std::string& body) {
    const std::string header =
        Big_Words({width, height, 0, 0}) + Bytes({planes, mask, compression}) + std::string(9, '\0');
    // The three bytes of ANNO are followed by a pad byte: a reader that skipped only the three
    // would look for CMAP one byte too early.
    return iff_chunk("FORM", "ILBM" + iff_chunk("BMHD", header) + iff_chunk("ANNO", "odd") +
                                 iff_chunk("CMAP", Bytes({0, 0, 0, 255, 255, 255})) +
                                 iff_chunk("BODY", body));
}

// Name and data come as one string because the checksum covers both, while the length counts the
// data alone. Fewer than four characters would make the subtraction wrap round.
std::string png_chunk(const std::string& name_and_data) {
    const auto* bytes = reinterpret_cast<const Bytef*>(name_and_data.data());
    return Big_Long(name_and_data.size() - 4) + name_and_data +
           Big_Long(crc32_z(0, bytes, name_and_data.size()));
}

// One palette entry, and one pixel of index 1 in a stored block.
std::string png_file(int width, int height) {
    // Only the header follows the arguments; the data is one row of one pixel whatever they are.
    // In it, 2, 0 is the length of the stored block and FD FF its complement, then come a filter
    // byte 0, the index 1 and the Adler-32 sum. The palette has entry 0 alone, so index 1 lies
    // just past it.
    return "\x89PNG\r\n\x1A\n" +
           png_chunk("IHDR" + Big_Long(width) + Big_Long(height) + Bytes({8, 3, 0, 0, 0})) +
           png_chunk("PLTEabc") +
           png_chunk("IDAT" + Bytes({0x78, 1, 1, 2, 0, 0xFD, 0xFF, 0, 1, 0, 3, 0, 2})) + png_chunk("IEND");
}

constexpr Image_Pixel DARK = {0, 0, 0};
constexpr Image_Pixel LIGHT = {255, 255, 255};

TEST(Readers, Read_What_Other_Encoders_Write) {
    const Workspace workspace;
    workspace.write("many", noise_ppm(256));
    workspace.write("few", noise_ppm(6));
    workspace.write("eight", noise_ppm(2));
    workspace.shell("ppmtopgm many >grey; pamdepth 15 grey >grey4; pamdepth 1 grey >grey1");
    // Source, encoder and type. An encoder may be a pipeline: its first program reads the source
    // and its last one writes the file.
    const std::string cases[][3] = {
        {"many", "cat", "ppm"},
        {"eight", "pamdepth -plain 15", "ppm"},
        {"grey", "cat", "pgm"},
        {"grey4", "pamtopnm -plain", "pgm"},
        {"few", "pamtogif -comment=skipped", "gif"},
        {"grey", "pamtogif", "gif"},
        {"grey", "pamtogif -noclear", "gif"},
        {"grey1", "pamtogif", "gif"},
        {"few", "ppmtoilbm -maxplanes 8 -compress", "iff"},
        {"eight", "ppmtoilbm -nocompress", "iff"},
        {"many", "ppmtoilbm -24force", "iff"},
        {"many", "pamtotga -rgb", "tga"},
        {"many", "pamtotga -rgb -norle", "tga"},
        {"few", "pamtotga -cmap", "tga"},
        {"grey", "pamtotga -mono", "tga"},
        {"many", "pnmtopng -interlace", "png"},
        {"many", "pamdepth 65535 | pamtopng", "png"},
        {"eight", "pnmtopng", "png"},
        {"grey4", "pamtopng", "png"},
        {"grey", "pamdepth 65535 | pamtopng", "png"},
    };
    for (const auto& [source, encoder, type] : cases) {
        // Brings the source to a depth of 255 and to colour, so that a grey one can be compared as
        // well: 7 of 15 becomes 119.
        const std::string original = "pamdepth 255 " + source + " | ppmtoppm";
        const Outcome outcome =
            workspace.shell("<" + source + " " + encoder + " >a." + type + " && " + original);
        ASSERT_EQ(outcome.exit_code, 0) << outcome.messages;
        const Image_Record image = read_image(workspace.path("a." + type));
        EXPECT_EQ(image.width, WIDTH) << encoder;
        EXPECT_TRUE(pixels_of(image) == pixels_of_ppm(outcome.output)) << source << " through " << encoder;
    }
}

// This form loses colours, so netpbm's decoder says what is left of them. It agrees in the top four bits.
TEST(Readers, Hold_And_Modify) {
    const Workspace workspace;
    workspace.write("source", noise_ppm(16));
    // The decoder's channels are cut to their top four bits, which are then repeated below: 0x5A
    // becomes 5, and 5 * 17 is 0x55. The reader has to fill its lower bits in the same way.
    const Outcome decoded = workspace.shell(
        "ppmtoilbm -hamforce source >ham.iff; ilbmtoppm ham.iff | pamfunc -shiftright=4 | pamfunc "
        "-multiplier=17");
    EXPECT_TRUE(pixels_of(read_image(workspace.path("ham.iff"))) == pixels_of_ppm(decoded.output));
}

TEST(Readers, Transparency) {
    // The bytes are blue, green, red and alpha. A pixel's fourth member is transparency, so an
    // alpha of 55 gives 255 - 55 = 200.
    EXPECT_EQ(pixels_in("tga", targa_header(2, 0, 0, 1, 1, 32) + Bytes({1, 2, 3, 55})),
              (Pixels{{3, 2, 1, 200}}));
    // The map entry is 0x7FFF: five bits a channel, 31 * 8 = 248, and a clear top bit that makes
    // the entry transparent.
    EXPECT_EQ(pixels_in("tga", targa_header(1, 1, 16, 1, 1, 8) + Bytes({0xFF, 0x7F, 0})),
              (Pixels{{248, 248, 248, 255}}));
    // In a pixel outside a map the clear top bit does not count: the channels are 1, 18 and 3
    // times 8, and the transparency is 0.
    EXPECT_EQ(pixels_in("tga", targa_header(2, 0, 0, 1, 1, 16) + Little_Words({1 << 10 | 18 << 5 | 3})),
              (Pixels{{8, 144, 24, 0}}));

    const std::string with_alpha = "echo P2 1 1 255 55 >alpha; echo ";
    EXPECT_EQ(pixels_in("png", output_of(with_alpha + "P3 1 1 255 1 2 3 | pnmtopng -alpha alpha")),
              (Pixels{{1, 2, 3, 200}}));
    EXPECT_EQ(pixels_in("png", output_of(with_alpha + "P3 1 1 255 1 2 3 | pnmtopng -force -alpha alpha")),
              (Pixels{{1, 2, 3, 200}}));
    EXPECT_EQ(pixels_in("png", output_of(with_alpha + "P2 1 1 255 9 | pnmtopng -force -alpha alpha")),
              (Pixels{{9, 9, 9, 200}}));
    EXPECT_EQ(pixels_in("png", output_of("echo P2 2 1 255 0 9 | pamtopng -transparent=black")),
              (Pixels{{0, 0, 0, 255}, {9, 9, 9, 0}}));
}

TEST(Readers, Sixteen_Bit_Grey_And_Gamma_Depend_On_The_Purpose) {
    // Levels are stretched to 16 bits, the upper byte in red and the lower in green. 512 * 65535 /
    // 1023 is 32799.5, cut to 32799 = 0x801F.
    EXPECT_EQ(pixels_in("pgm", "P2 # size:\n2 1\n# levels:\n1023 1023 512"),
              (Pixels{{255, 255, 0}, {0x80, 0x1F, 0}}));
    const std::string deep = output_of("echo P2 1 1 65535 4660 | pamtopng -gamma=0.5");
    // 4660 is 0x1234. A height keeps both bytes; a material keeps the upper one as grey.
    EXPECT_EQ(pixels_in("png", deep, Image_Purpose::Heights), (Pixels{{0x12, 0x34, 0}}));
    EXPECT_EQ(pixels_in("png", deep, Image_Purpose::Materials), (Pixels{{0x12, 0x12, 0x12}}));

    // Samples stored as square roots come back linear.
    const Scoped_Value display(options.display_gamma, 2);
    const Scoped_Value factor(options.gamma_factor, 0.5);
    // The middle sample gives 255 * (128 / 255)^2 = 64.3, hence 64, while both ends stay put.
    EXPECT_EQ(pixels_in("png", output_of("echo P3 1 1 255 0 128 255 | pamtopng -gamma=0.5"),
                        Image_Purpose::Colours),
              (Pixels{{0, 64, 255}}));
}

TEST(Readers, Unusual_But_Sound_Files) {
    // A run that crosses a row and overshoots the image; the bottom row comes first.
    EXPECT_EQ(pixels_in("tga", targa_header(11, 0, 0, 2, 2, 8, 0) + Bytes({0, 255, 0xFF, 0})),
              (Pixels{DARK, DARK, LIGHT, DARK}));
    // A local colour table, and a code that names the string it defines. The data ends a pixel early.
    const std::string local_table = Bytes({7, 7, 7, 1, 2, 3});
    // Code 1 gives one pixel of index 1. Code 6 is not in the table yet and so means the last
    // string plus its own first pixel, which makes two more. The fourth pixel is left at index 0
    // of the local table.
    EXPECT_EQ(pixels_in("gif", GIF_HEADER + gif_image(2, 2, 0x80) + local_table + gif_data({4, 1, 6, 5})),
              (Pixels{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {7, 7, 7}}));
    // A mask plane behind each row.
    EXPECT_EQ(pixels_in("iff", iff_file(2, 2, 1, 1, 0, Big_Words({0x8000, 0xFFFF, 0x4000, 0xFFFF}))),
              (Pixels{LIGHT, DARK, DARK, LIGHT}));
    // Without a colour map, the values of two planes are four levels of grey.
    const std::string header = Big_Words({4, 1, 0, 0}) + Bytes({2, 0, 0}) + std::string(9, '\0');
    // Bits of 0x50 count one and those of 0x30 two, so the row reads 0, 1, 2, 3, each times 85.
    // The file is put together here because iff_file adds a CMAP.
    EXPECT_EQ(pixels_in("iff", iff_chunk("FORM", "ILBM" + iff_chunk("BMHD", header) +
                                                     iff_chunk("BODY", Bytes({0x50, 0, 0x30, 0})))),
              (Pixels{DARK, {85, 85, 85}, {170, 170, 170}, LIGHT}));
}

Outcome render_with_image(const Workspace& workspace, const std::string& type, const std::string& contents) {
    workspace.write("image." + type, contents);
    return workspace.render("box { 0, 1 pigment { image_map { " + type + " \"image\" } } }", "+W1 +H1");
}

TEST(Readers, Refuse_Damaged_Files) {
    // Some of the damage is a matter of arithmetic. GIF code 7 comes when 6 is the next free one.
    // The IFF byte 0xFE asks for 257 - 254 = 3 copies where a row of 16 pixels has two bytes, and
    // planes of 0 and 0x8000 make index 2 in a map of two colours. The huge sizes come with next
    // to no data and must still end in an ordinary message.
    const std::string cases[][3] = {
        {"ppm", "P5 1 1 255 abc", "File is not in PPM format."},
        {"ppm", "P6 0 1 255 abc", "Error reading width or height from PPM image."},
        {"ppm", "P6 1 1 256 abcdef", "Unsupported number of colors (256) in PPM image."},
        {"ppm", "P6 99999999999 2000000000 255 abc", "Error reading data from PPM image."},
        {"ppm", "P3 1 1 15 1 16 1", "Error reading data from PPM image."},
        {"pgm", "P5 1 1 300 ab", "Unsupported number of colors (300) in PGM image."},
        {"pgm", "P5 1 1 15 a", "Error reading data from PGM image."},
        {"tga", "short", "Error reading header of TGA image."},
        {"tga", targa_header(4, 0, 0, 1, 1, 24), "Unsupported file type 4 in TGA image."},
        {"tga", targa_header(2, 0, 0, 1, 1, 40), "Bad pixelsize in TGA color."},
        {"tga", targa_header(1, 1, 24, 1, 1, 16), "Unsupported color map bit depth (16 bpp)"},
        {"tga", targa_header(1, 2, 24, 1, 1, 8) + "abc", "Error reading color map from TGA image."},
        {"tga", targa_header(1, 1, 24, 1, 1, 8) + "abc\1", "TGA image map color out of range."},
        {"tga", targa_header(2, 0, 0, 0, 1, 24) + "abc", "Error reading data from TGA image."},
        {"tga", targa_header(10, 0, 0, 65535, 65535, 24) + "abcd", "Error reading data from TGA image."},
        {"gif", "JIF89a-------", "File is not in GIF format."},
        {"gif", "GIF88a-------", "Unsupported GIF version 88a."},
        {"gif", "GIF87a" + std::string(7, '\0') + gif_image(1, 1), "Error in GIF color map."},
        {"gif", GIF_HEADER + ";", "Error reading data from GIF image."},
        {"gif", GIF_HEADER + gif_image(1, 1, 0x40), "Interlacing in GIF image unsupported."},
        {"gif", GIF_HEADER + gif_image(1, 1) + Bytes({12, 2, 0, 0, 0}), "Error reading data from GIF image."},
        {"gif", GIF_HEADER + gif_image(2, 2) + gif_data({4, 1, 7, 5}), "Error reading data from GIF image."},
        {"gif", GIF_HEADER + gif_image(1, 1) + gif_data({4, 2, 5}), "GIF image map color out of range."},
        {"gif", GIF_HEADER + gif_image(65535, 65535) + gif_data({4, 5}),
         "Error reading data from GIF image."},
        {"iff", iff_file(16, 1, 1, 0, 1, Bytes({0xFE, 7})), "Error reading IFF image."},
        {"iff", iff_file(65535, 65535, 1, 0, 1, "ab"), "Error reading IFF image."},
        {"iff", iff_file(1, 1, 12, 0, 0, std::string(24, '\0')), "Unsupported number of planes (12)"},
        {"iff", iff_file(1, 1, 1, 0, 2, "ab"), "Unsupported compression (2) in IFF image."},
        {"iff", iff_file(1, 1, 2, 0, 0, Big_Words({0, 0x8000})), "IFF color out of range in image."},
        {"png", png_file(1, 1), "PNG image map color out of range."},
        {"png", png_file(900000, 900000), "Error reading PNG image."},
    };
    const Workspace workspace;
    for (const auto& [type, contents, message] : cases) {
        const Outcome outcome = render_with_image(workspace, type, contents);
        EXPECT_EQ(outcome.exit_code, 1) << message;
        EXPECT_THAT(outcome.messages, HasSubstr(message));
    }
    // Codes 1 and 6 give three pixels for an image of two. Unlike missing data, this draws only a
    // warning.
    const Outcome extra =
        render_with_image(workspace, "gif", GIF_HEADER + gif_image(2, 1) + gif_data({4, 1, 6, 5}));
    EXPECT_EQ(extra.exit_code, 0);
    EXPECT_THAT(extra.messages, HasSubstr("Extra data at end of GIF image."));
}

TEST(Readers, Refuse_Truncated_Files) {
    const Workspace workspace;
    workspace.write("few", noise_ppm(6));
    const std::string cases[][2] = {{"ppm", "cat"},      {"pgm", "ppmtopgm"},  {"tga", "pamtotga"},
                                    {"gif", "pamtogif"}, {"iff", "ppmtoilbm"}, {"png", "pnmtopng"}};
    for (const auto& [type, encoder] : cases) {
        const std::string whole = workspace.shell(encoder + " few").output;
        // An empty file, one cut in or soon after its header, and one without its last tenth. For
        // TGA, 20 bytes are the 18 of the header and two more.
        for (const std::size_t size : {std::size_t{0}, std::size_t{20}, whole.size() * 9 / 10}) {
            const Outcome outcome = render_with_image(workspace, type, whole.substr(0, size));
            EXPECT_EQ(outcome.exit_code, 1) << type << " " << size;
            // The reader's own message, which names its format.
            std::string format = type;
            for (char& c : format) c = static_cast<char>(std::toupper(c));
            EXPECT_THAT(outcome.messages, testing::ContainsRegex("error: [^\n]*" + format)) << size;
            EXPECT_EQ(workspace.read("image." + type), whole.substr(0, size));
        }
    }
}

}  // namespace
