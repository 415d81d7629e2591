// The files that are written: their bytes, what other programs make of them, and write errors.
#include <cmath>

#include "imagefiles/image_file_handle.h"
#include "support/bytes.h"
#include "support/program.h"

namespace {

const std::string SCENE = R"(
    camera { location -3*z }
    light_source { <5, 5, -5> rgb 1 }
    sphere { 0, 1 pigment { rgb <1, 0.6, 0.2> } }
)";

// The file for a picture of one row.
std::string file_of(Image_Layout layout, const std::vector<Colour>& row) {
    const Workspace workspace;
    // The row sets the size, so callers fill in only the other fields of the layout.
    layout.width = static_cast<int>(row.size());
    layout.height = 1;
    Image_File_Handle handle;
    EXPECT_TRUE(Open_File(handle, {workspace.path("row")}, layout));
    Write_Line(handle, row);
    Close_File(handle);
    // Closing a second time must do no harm to the file or the handle.
    Close_File(handle);
    return workspace.read("row");
}

// The samples of a PNG, one byte or two each, with nothing taken off for its significant bits.
std::string png_samples(const Image_Layout& layout, const Colour& colour) {
    const Workspace workspace;
    workspace.write("one.png", file_of(layout, {colour}));
    std::string without_sbit = workspace.read("one.png");
    // pngtopam would scale the samples down to the depth given in this chunk, which would hide how
    // the lower bits were filled.
    const std::size_t name = without_sbit.find("sBIT");
    EXPECT_EQ(without_sbit[name + 4], layout.bits_per_colour);
    // A chunk is a length of four bytes, a name of four, the data and a checksum of four: it
    // starts at name - 4 and takes 12 bytes more than its data. The last byte of the length is
    // enough for so short a chunk.
    workspace.write("one.png", without_sbit.erase(name - 4, 12 + without_sbit[name - 1]));
    // Without alpha pngtopam gives an older format, and pamtopam turns it into PAM, so that both
    // end their header with ENDHDR.
    const std::string pam =
        workspace.shell(layout.alpha ? "pngtopam -alphapam one.png" : "pngtopam one.png | pamtopam").output;
    return pam.substr(pam.find("ENDHDR\n") + 7);
}

// Finer samples are within one level of the 8-bit picture, and one of their own: netpbm scales 12 bits by
// 4095.
constexpr double FINER = ONE_LEVEL + 1.0 / 4095;

TEST(Output, Every_Type_Decodes_To_The_Same_Pixels_From_A_File_Or_A_Pipe) {
    const Workspace workspace;
    // 150 columns are more than the 128 pixels that one Targa packet can hold, so every compressed
    // row needs at least two.
    const Picture expected = workspace.picture(SCENE, "+W150 +H50");
    for (const auto& [command, tolerance] : {
             std::pair("+FT +Oa.tga && tgatoppm a.tga", 0.0),
             {"+FS +Oa.tga && tgatoppm a.tga", 0.0},
             {"+FC +Oa.tga +B1 && tgatoppm a.tga", 0.0},
             {"+FC +UA +O- | tgatoppm", 0.0},
             {"+FP +UA +O-", 0.0},
             {"+FN +Oa.png && pngcheck -q a.png && pngtopam a.png", 0.0},
             {"+FN +UA +B4 +Oa.png && pngcheck -q a.png && pngtopam a.png", 0.0},
             {"+FN +O- | pngtopam", 0.0},
             {"+FN16 +Oa.png && pngcheck -q a.png && pngtopam a.png", FINER},
             {"+FN12 +UA +Oa.png && pngcheck -q a.png && pngtopam a.png", FINER},
             {"+FN16 +O- | pngtopam", FINER},
         }) {
        // If pngcheck objects, the && stops the chain before a picture is printed, and the
        // comparison has nothing to match.
        const Outcome outcome = workspace.shell(std::string("korvane +Iscene.kvn +W150 +H50 ") + command);
        EXPECT_EQ(Different_Pixels(Decode_Ppm(outcome.output), expected, tolerance), 0) << command;
    }
}

// 16-bit heights, which a PNG holds as grey samples and the other types as a high byte in red and a low one
// in green.
std::vector<int> heights_in(const Picture& picture, bool grey_samples) {
    std::vector<int> heights;
    for (const auto& [red, green, blue] : picture.pixels) {
        // Decoded samples are fractions of 1, so they are rounded back to the nearest byte;
        // cutting them off could lose a level.
        const auto byte = [](double value) { return static_cast<int>(std::lround(value * 255)); };
        heights.push_back(grey_samples ? static_cast<int>(std::lround(red * 65535))
                                       : byte(red) << 8 | byte(green));
    }
    return heights;
}

TEST(Output, Heights_Decode_Alike_From_Every_Type) {
    const Workspace workspace;
    // The colours of the same view are the reference from which the expected heights are worked
    // out below.
    const Picture colours = workspace.picture(SCENE, "+W150 +H50");
    workspace.write("heights.kvn", SCENE + "global_settings { hf_gray_16 }");
    std::vector<int> first;
    for (const auto& [command, grey_samples] : {
             std::pair("+FT +Oa.tga && tgatoppm a.tga", false),
             {"+FC +Oa.tga && tgatoppm a.tga", false},
             {"+FP +O-", false},
             {"+FN16 +Oa.png && pngcheck -q a.png && pngtopam a.png | ppmtoppm", true},
         }) {
        const Outcome outcome = workspace.shell(std::string("korvane +Iheights.kvn +W150 +H50 ") + command);
        const std::vector<int> heights = heights_in(Decode_Ppm(outcome.output), grey_samples);
        ASSERT_EQ(heights.size(), colours.pixels.size()) << command;
        // The first type sets the heights, and the others must equal them exactly, not just within
        // a tolerance.
        if (first.empty()) first = heights;
        EXPECT_TRUE(heights == first) << command;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto& [red, green, blue] = colours.pixels[i];
        // The tolerance is needed because the reference colours were themselves rounded to 8 bits.
        EXPECT_NEAR(first[i] / 65535.0, 0.3 * red + 0.59 * green + 0.11 * blue, ONE_LEVEL) << i;
    }
}

TEST(Output, Ppm_And_Targa_Bytes) {
    // The last component, 0.25, is the one that lowers alpha: 0.75 * 255 = 191.25 gives 191. The
    // 0.9 leaves no trace in the bytes.
    const Colour colour = {1, 0.5, 0, 0.9F, 0.25};
    EXPECT_EQ(file_of({.format = Image_Format::PPM}, {colour, BLACK}),
              "P6\n2 1\n255\n" + Bytes({255, 127, 0, 0, 0, 0}));
    // Pure red weighs 0.3, and 0.3 * 65535 = 19660.5 is cut to 0x4CCC: 0x4C goes to red and 0xCC
    // to green.
    EXPECT_EQ(file_of({.format = Image_Format::PPM, .grey = true}, {WHITE, {1, 0, 0}}),
              "P6\n2 1\n255\n" + Bytes({255, 255, 0, 0x4C, 0xCC, 0}));

    const std::string start = Bytes({0, 0, 2, 0, 0, 0, 0, 0});
    // Row 260 needs both bytes of its word. 0x28 is 0x20 for rows from the top plus 8 alpha bits,
    // and the pixel is stored blue first.
    EXPECT_EQ(file_of({.first_column = 3, .first_row = 260, .alpha = true}, {colour}),
              start + Little_Words({3, 260, 1, 1}) + Bytes({32, 0x28, 0, 127, 255, 191}));
    // Heights leave no room for alpha, so the request for it is dropped and the pixel has 24 bits.
    EXPECT_EQ(file_of({.alpha = true, .grey = true}, {{1, 0, 0}}),
              start + Little_Words({0, 0, 1, 1}) + Bytes({24, 0x20, 0, 0xCC, 0x4C}));
}

TEST(Output, Targa_Packets) {
    const auto packets = [](const std::vector<Colour>& row) {
        // The Targa header has 18 bytes; the packets follow it.
        return file_of({.format = Image_Format::Run_Length_Targa}, row).substr(18);
    };
    const std::string white(3, '\xFF');
    const std::string black(3, '\0');
    EXPECT_EQ(packets({WHITE}), "\x80" + white);
    EXPECT_EQ(packets({WHITE, BLACK, BLACK}), '\0' + white + "\x81" + black);
    // The top bit marks a run and the other seven hold its length less one. 300 pixels make 128 +
    // 128 + 44, and 44 is written as 0x80 + 43 = 0xAB.
    EXPECT_EQ(packets(std::vector(300, WHITE)), "\xFF" + white + "\xFF" + white + "\xAB" + white);

    std::vector<Colour> stripes;
    std::string list;
    // 130 pixels without two alike in a row overflow one raw packet: 128 go under 0x7F and the
    // last two under 0x01.
    for (int i = 0; i < 65; ++i) stripes.insert(stripes.end(), {WHITE, BLACK});
    for (int i = 0; i < 64; ++i) list += white + black;
    EXPECT_EQ(packets(stripes), "\x7F" + list + "\x01" + white + black);
}

TEST(Output, Png_Samples_At_Every_Kind_Of_Depth) {
    const auto png = [](int bits, bool alpha, bool grey) {
        return Image_Layout{
            .format = Image_Format::PNG, .alpha = alpha, .grey = grey, .bits_per_colour = bits};
    };
    const Colour colour = {1, 0.5, 0, 0, 0.25};
    // At 5 bits 0.5 * 31 is cut to 15, binary 01111, and its bits are repeated to fill the byte:
    // 01111011 is 0x7B.
    EXPECT_EQ(png_samples(png(5, false, false), colour), Bytes({0xFF, 0x7B, 0}));
    EXPECT_EQ(png_samples(png(8, true, false), colour), Bytes({255, 127, 0, 192}));
    // At 12 bits the sample is only shifted up: 0.5 * 4095 is cut to 0x7FF and stored as 0x7FF0.
    // Full alpha is still 0xFFFF.
    EXPECT_EQ(png_samples(png(12, true, false), Rgb(colour)), Big_Words({0xFFF0, 0x7FF0, 0, 0xFFFF}));
    // The grey value is (0.3 + 0.59 * 0.5) * 65535 = 38993.3, cut to 38993.
    EXPECT_EQ(png_samples(png(16, true, true), colour), Big_Words({38993, 0xC000}));
}

TEST(Output, Png_Records_Its_Gamma_And_Its_Window) {
    const Workspace workspace;
    workspace.write("scene.kvn", SCENE);
    workspace.write("heights.kvn", SCENE + "global_settings { hf_gray_16 }");
    // The file gamma is 1 / 2 for a display gamma of 2. Columns and rows count from 1, so a window
    // from column 3 and row 5 is offset by 2 and 4.
    EXPECT_THAT(
        workspace.shell("korvane +Iscene.kvn +FN +W9 +H9 +SC3 +SR5 Display_Gamma=2; pngcheck -v scene.png")
            .output,
        testing::AllOf(HasSubstr(": 0.5000"), HasSubstr("2x4 pixels offset")));
    // Heights are not colours, so their gamma stays 1, and a full picture records no offset.
    EXPECT_THAT(workspace.shell("korvane +Iheights.kvn +FN16 +W9 +H9; pngcheck -v heights.png").output,
                testing::AllOf(HasSubstr("16-bit grayscale"), HasSubstr(": 1.0000"), Not(HasSubstr("oFFs"))));
}

TEST(Output, Failures_End_With_A_Message) {
    const Workspace workspace;
    workspace.write("scene.kvn", SCENE);
    workspace.shell("ln -s /dev/full full.out");
    // The limit, one block, leaves room for the header; with a buffer, the rows fail only at the close.
    const std::string limited = "trap '' XFSZ; ulimit -f 1; exec korvane +Iscene.kvn +Oa.out ";
    const std::string plain = "exec korvane +Iscene.kvn ";
    const std::string refused = Preloading(KORVANE_PNG_REFUSAL) + plain;
    const std::pair<std::string, std::string> cases[] = {
        {plain + "+FT +Ofull.out", "Error writing TGA output data to"},
        {plain + "+FP +O- >full.out", "Error writing PPM output data to"},
        {limited + "+FN", "Error writing PNG output data to"},
        {limited + "+FN +B999", "Rendering error.\nError writing PNG file."},
        {refused + "+FN +Oa.png", "libpng: the end is refused\n\nRendering error.\nError writing PNG file."},
        {limited + "+FP +B999", "Error writing PPM output data to"},
        {plain + "+FN +Onowhere/a.png", "Error opening output file."},
        {plain + "+FT +W65536 +H1", "cannot be wider or higher than 65535"},
    };
    for (const auto& [command, message] : cases) {
        // The inner brackets are a subshell, so exec replaces only that one and the echo still
        // runs to show the code.
        const std::string said = workspace.shell("{ (" + command + "); echo code $?; } 2>&1 | cat").output;
        EXPECT_THAT(said, testing::AllOf(HasSubstr(message), HasSubstr("code 1\n"))) << command;
    }
}

TEST(Output, A_Closed_Pipe_Is_Reported) {
    const Workspace workspace;
    workspace.write("scene.kvn", SCENE);
    const Outcome outcome =
        workspace.shell("{ korvane +Iscene.kvn +FP +W300 +H300 +O-; echo code $? >&2; } | true");
    // Either code will do: the run may end on the failed write or on the signal, whichever is
    // noticed first.
    EXPECT_THAT(outcome.messages, testing::ContainsRegex("code [12]\n"));
}

}  // namespace
