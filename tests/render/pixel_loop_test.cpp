// Windows, fields, progress, interrupts and the histogram: what the pixel loops do besides tracing.
#include <csignal>
#include <sstream>

#include "support/program.h"
#include "support/running.h"

using testing::ContainsRegex;

namespace {

// No two rows and no two columns are alike.
const std::string RAMP = R"(
    camera { orthographic right x location <0.5,0.5,-1> }
    plane { -z, 0 pigment { gradient x + y color_map { [0 rgb <1,0.2,0>] [1 rgb <0,0.2,1>] } scale 3 }
        finish { ambient 1 } })";

// Counts overlapping matches too, because each search resumes one character after the last hit
// rather than after its end.
int occurrences(const std::string& text, const std::string& piece) {
    int count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST(PixelLoop, AWindowIsPartOfTheWholePicture) {
    for (const std::string method : {"", "+A0 -J", "+A0 +AM2 +R2 -J"}) {
        const Picture whole = Render_Picture(RAMP, method);
        // Window limits count from 1 and include both ends, so columns 5 to 20 are x 4 to 19 and
        // rows 9 to 12 make four rows.
        const Picture part = Render_Picture(RAMP, method + " +SC5 +EC20 +SR9 +ER12");
        ASSERT_EQ(part.height, 4) << method;
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                // The part keeps the full width, with blank pixels beside the window, but holds
                // only the window's rows. Its row 0 is therefore row 8 of the whole.
                ASSERT_EQ(part.at(x, y), x >= 4 && x < 20 ? whole.at(x, y + 8) : Pixel{}) << method;
            }
        }
        // A window that ends before it starts is a valid request for nothing: the render succeeds
        // and the picture has no pixels.
        const Outcome empty = Render(RAMP, method + " +SR9 +ER8");
        EXPECT_EQ(empty.exit_code, 0);
        EXPECT_TRUE(empty.picture.pixels.empty()) << method;
    }
}

TEST(PixelLoop, FieldsTakeTurnsAndDoubleTheirRows) {
    const Workspace workspace;
    const Picture whole = workspace.picture(RAMP);
    for (const bool odd_field : {false, true}) {
        workspace.render(RAMP, odd_field ? "+KFF2 +UF +UO" : "+KFF2 +UF");
        for (const int frame : {1, 2}) {
            const Picture field = Decode_Ppm(workspace.read("scene" + std::to_string(frame) + ".ppm"));
            // Without +UO frame 1 traces the odd rows and frame 2 the even ones; +UO swaps them.
            // For example, frame 1 with +UO gives (1 + 1) % 2 = 0.
            const int traced_parity = (frame + odd_field) % 2;
            ASSERT_EQ(field.height, 32);
            for (int y = 0; y < 32; ++y) {
                // A row of the other field repeats the row above it. When the odd rows are traced,
                // row 0 has nothing above and stays blank.
                const int source = y % 2 == traced_parity ? y : y - 1;
                EXPECT_EQ(field.at(9, y), source < 0 ? Pixel{} : whole.at(9, source)) << frame << " " << y;
            }
        }
    }
}

TEST(PixelLoop, ChannelsAreClippedAndThenGammaCorrected) {
    const std::string behind = " sphere { -9*z, 1 }";
    // Clipping has to come first, as a power of -1 would not be a number. Here -1 becomes 0, 7
    // becomes 1 and 0.25 becomes about 0.533.
    EXPECT_THAT(Render_Picture("global_settings { assumed_gamma 1 } background { rgb <-1,0.25,7> }" + behind)
                    .centre(),
                Is_Colour({0, std::pow(0.25, 1 / 2.2), 1}));
    // Infinity times zero, in the red channel.
    const std::string not_a_number = "plane { z, 1 pigment { rgb <1e39,1,1> } finish { ambient <0,0.5,1> } }";
    // The bad channel must come out as 0 without spoiling green and blue, whether samples are
    // averaged or not.
    for (const char* method : {"", "+A0", "+A0 +AM2 +R1"}) {
        EXPECT_THAT(Render_Picture(not_a_number, method).centre(), Is_Colour({0, 0.5, 1})) << method;
    }
}

TEST(PixelLoop, VerboseRendersReportEachRow) {
    // Rows are counted within the window, so rows 3 to 9 end as 7 of 7. The carriage return lets
    // the next report overwrite this one.
    EXPECT_THAT(Render(RAMP, "+V +SR3 +ER9").messages,
                ContainsRegex(":[-0-9]{2} Rendering line    7 of    7\\.        \r"));
    const std::string smoothed = Render(RAMP, "+V +A0 +H2").messages;
    EXPECT_THAT(smoothed, HasSubstr("Rendering line    0 of    2 supersampled 32 times.       \r"));
    // Three channels clipped to 0..1 cannot differ by 9 in total, so no pixel is refined.
    EXPECT_THAT(Render(RAMP, "+V +A9 +AM2").messages, HasSubstr("line   32 of   32 supersampled 0 times."));
    EXPECT_THAT(Render(RAMP).messages, Not(HasSubstr("Rendering line")));
}

TEST(PixelLoop, AnInterruptKeepsEveryFinishedRow) {
    for (const std::string buffering : {"", "+B64"}) {
        const Workspace workspace;
        workspace.write("scene.kvn", ENDLESS_SCENE);
        // With exec the program replaces the shell, so the process id is its own and the signal
        // reaches it directly.
        const pid_t program =
            workspace.start("exec korvane +Iscene.kvn +FP +V 2>log" + ENDLESS_SIZE + buffering);
        // Reads the log anew on each call. The same count serves to wait for progress and, once
        // the program has ended, to give the final number of rows.
        const auto finished_rows = [&] { return occurrences(workspace.read("log"), ".        \r"); };
        // A failed wait must not leave the test here, or the endless render would go on running;
        // hence EXPECT and not ASSERT.
        EXPECT_TRUE(Wait_Until([&] { return finished_rows() >= 3; }));
        kill(program, SIGINT);

        EXPECT_EQ(workspace.finish(program).exit_code, 2);
        EXPECT_THAT(workspace.read("log"),
                    ContainsRegex("Got 1 SIGINT.\nAborting render...\n.*Pixels:.*User abort."));
        const Picture picture = Decode_Ppm(workspace.read("scene.ppm"));
        EXPECT_EQ(picture.height, finished_rows());
        EXPECT_THAT(picture.pixels, testing::Each(Is_Grey(1)));
    }
}

// Each pixel takes long enough to register. Only the top right quarter is rendered.
const std::string SLOW_PIXELS = "camera { aperture 1 blur_samples 2000 variance 0 } sphere { -9*z, 1 }";
const std::string QUARTER = "+W4 +H4 +SC3 +ER2 +HS2.2 ";

TEST(Histogram, TextListsTheTimeOfEachCell) {
    const Workspace workspace;
    EXPECT_THAT(workspace.render(SLOW_PIXELS, QUARTER + "+HTC").messages,
                HasSubstr("Writing histogram file 'histgram.csv'"));
    const std::string text = workspace.read("histgram.csv");
    // The four cells print as two lines of two ten-digit numbers. Only the top right cell, second
    // on the first line, may hold time.
    EXPECT_THAT(text, testing::MatchesRegex("0{10}, [0-9]{10}\n0{10}, 0{10}\n"));
    // Skips the first number with its comma and space, 10 + 2 characters.
    EXPECT_GT(std::stol(text.substr(12)), 0);
}

// Antialiasing traces the row above the window too, and that time is the window's as well.
TEST(Histogram, TheRowAboveTheWindowIsBookedWhereItLies) {
    const std::string crowd =
        "#declare I = 0; #while (I < 4000) sphere { 9 * z, 1 } #declare I = I + 1; #end";
    const Workspace workspace;
    // One column of eight cells gives each picture row its own cell and its own line in the file.
    workspace.render(crowd, "+W4 +H8 -MB +A0 -J +SR5 +ER6 +HTC +HS1.8");
    std::istringstream cells(workspace.read("histgram.csv"));
    std::vector<long> times;
    for (std::string line; std::getline(cells, line);) times.push_back(std::stol(line));
    ASSERT_EQ(times.size(), 8);
    // Indices 4 and 5 are the window's rows 5 and 6, and index 3 is the row above them.
    for (int row = 0; row < 8; ++row) EXPECT_EQ(times[row] > 0, row >= 3 && row <= 5) << row;
}

TEST(Histogram, ImagesShowTheSlowestCellAtFullScale) {
    struct Histogram_File {
        std::string type;
        std::string decoder;
        int targa_type = 0;  // the image type in a Targa header: plain 2, run-length encoded 10
    };
    const Histogram_File files[] = {
        {"+HTP", "cat histgram.ppm"},
        {"+HTT +UA", "tgatoppm histgram.tga", 2},
        {"+HTS", "tgatoppm histgram.tga", 2},
        {"+HTT +FC", "tgatoppm histgram.tga", 10},
        {"+HTS +FN", "tgatoppm histgram.tga", 2},
        {"+HTN", "pngtopam histgram.png | ppmtoppm"},
    };
    for (const auto& [type, decoder, targa_type] : files) {
        const Workspace workspace;
        workspace.render(SLOW_PIXELS, QUARTER + type);
        // Zero marks the formats that have no Targa header to check.
        if (targa_type != 0) {
            EXPECT_EQ(workspace.read("histgram.tga").at(2), targa_type) << type;
        }
        const Picture histogram = Decode_Ppm(workspace.shell(decoder).output);
        ASSERT_EQ(histogram.height, 4) << type;
        // The one cell with time is also the slowest, so its pixels, indices 2, 3, 6 and 7, are at
        // full scale and the other twelve are black.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(histogram.pixels[i][0], i % 4 >= 2 && i < 8 ? 1 : 0) << type;
    }
}

TEST(Histogram, EveryFrameWritesOneAndNoTimeIsBlack) {
    const Workspace workspace;
    // Both frames write the same file name, so the command moves each histogram away before the
    // next frame replaces it. The empty window leaves every cell at zero, and scaling must cope
    // with a slowest time of 0.
    workspace.render(RAMP, "+HTP +KFF2 +SR9 +ER8 'Post_Frame_Command=mv histgram.ppm times%n.ppm'");
    for (const char* name : {"times1.ppm", "times2.ppm"}) {
        const Picture histogram = Decode_Ppm(workspace.read(name));
        EXPECT_EQ(std::ranges::count(histogram.pixels, Pixel{}), 32 * 32) << name;
    }
}

TEST(Histogram, AFileThatWillNotOpenIsAWarningAndAFullDiskAnError) {
    for (const std::string type : {"+HTC", "+HTN"}) {
        const Outcome outcome = Render(RAMP, type + " +A +HNmissing/times");
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_THAT(outcome.messages, HasSubstr("Cannot open file missing/times for histogram output."));
        // The device opens normally but refuses the data, so this failure comes while writing and
        // ends the render with an error.
        EXPECT_EQ(Render(RAMP, type + " +HN/dev/full").exit_code, 1);
    }
}

}  // namespace
