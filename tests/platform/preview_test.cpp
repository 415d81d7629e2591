// The preview window on a real X server: what it shows, and what keys and clicks do.
#include <csignal>

#include "platform/x_server.h"
#include "support/running.h"

using testing::AllOf;
using testing::ContainsRegex;

namespace {

const std::string STILL_LIFE = R"(
    camera { location <0,1.5,-4> look_at 0 }
    background { rgb <0.3,0.5,0.8> }
    light_source { <-4,6,-5> rgb 1 }
    sphere { 0, 1 pigment { rgb <1,0.4,0.1> } finish { phong 1 } }
    plane { y, -1 pigment { checker rgb 1, rgb <0.1,0.6,0.3> } })";

// The program, running with its preview on the given server.
class Preview {
public:
    Preview(const X_Server& server, const std::string& scene_text, const std::string& switches) {
        workspace.write("scene.kvn", scene_text);
        // The `exec` lets the program take the place of the shell, so the process id belongs to
        // the program and signals reach it. Its messages go to a file that the tests can read
        // while it still runs. The extra switches come last, which lets a test override the size.
        process = workspace.start("exec korvane +Iscene.kvn +FP +W96 +H64 -display " + server.name() + " " +
                                  switches + " 2>log");
    }
    Preview(const Preview&) = delete;
    // A test that fails or does not care about the end leaves the program running. It is killed
    // first, as waiting for a paused or endless render would not return.
    ~Preview() {
        if (process == 0) return;
        kill(process, SIGKILL);
        workspace.finish(process);
    }

    Picture file(const std::string& name = "scene.ppm") const { return Decode_Ppm(workspace.read(name)); }
    std::string log() const { return workspace.read("log"); }
    bool has_rows(int count) const {
        // The picture is decoded while the program is still writing it, and its height counts the
        // rows that have arrived so far.
        return Wait_Until([&] { return file().height >= count; });
    }

    // With +P. `frame_mark` is something that the program says earlier in the frame.
    bool pauses(const std::string& frame_mark = "") const {
        return Wait_Until([&] {
            const std::string text = log();
            // Until the mark appears its position is npos, and a search from there finds nothing,
            // so the prompt of an earlier frame cannot be taken for this one. An empty mark is
            // found at 0 and searches the whole log.
            return text.find("\nClick on window to exit...", text.find(frame_mark)) != std::string::npos;
        });
    }

    void signal(int number) const { kill(process, number); }

    int exit_code() {
        // Setting the id to zero tells the destructor that the process has been collected already.
        // This can therefore be called only once for a preview.
        const int code = workspace.finish(std::exchange(process, 0)).exit_code;
        EXPECT_THAT(log(), Not(testing::AnyOf(HasSubstr("Sanitizer"), HasSubstr("runtime error:"))));
        return code;
    }

private:
    Workspace workspace;
    pid_t process = 0;
};

// The window when a frame is done; the program must then end on a click.
Picture final_window(const X_Server& server, Preview& preview) {
    EXPECT_TRUE(preview.pauses()) << preview.log();
    // The picture must be taken before the click, because the click ends the program and its
    // window with it.
    Picture shown = server.screenshot();
    server.click();
    EXPECT_EQ(preview.exit_code(), 0) << preview.log();
    EXPECT_THAT(preview.log(), Not(HasSubstr("X error")));
    return shown;
}

Picture block_averages(const Picture& picture) {
    constexpr int SIDE = 16;
    // Both sides must be multiples of 16, or the last columns would be counted in the next row of
    // blocks. The usual 96 by 64 gives 6 by 4 blocks, and pixel (17, 20) goes to block 1 * 6 + 1 =
    // 7.
    Picture blocks = {picture.width / SIDE, picture.height / SIDE};
    blocks.pixels.resize(blocks.width * blocks.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Pixel& block = blocks.pixels[y / SIDE * blocks.width + x / SIDE];
            for (int c = 0; c < 3; ++c) block[c] += picture.at(x, y)[c] / (SIDE * SIDE);
        }
    }
    return blocks;
}

Pixel mean_colour(const Picture& picture) {
    Pixel mean = {};
    for (const Pixel& p : picture.pixels) {
        for (int c = 0; c < 3; ++c) mean[c] += p[c] / static_cast<double>(picture.pixels.size());
    }
    return mean;
}

Picture in_grey(Picture picture) {
    // The grey is worked out from the three old channels before `fill` overwrites them.
    for (Pixel& p : picture.pixels) p.fill(0.287 * p[0] + 0.589 * p[1] + 0.114 * p[2]);
    return picture;
}

// A tenth of a step between 8-bit levels: enough for rounding in the conversion to double, too
// little to let a pixel pass that is one level off.
constexpr double SAME_LEVEL = 0.1 / 255;

TEST(Preview, AtFullDepthTheWindowEqualsTheFile) {
    for (const std::string switches :
         {"", "+A0.1", "+A +AM2", "+SP16 +UD +MB1", "+X1000", "-visual directcolor"}) {
        const X_Server server;
        Preview preview(server, STILL_LIFE, "+P " + switches);
        const Picture shown = final_window(server, preview);
        // The file is read after the program has ended, so it is complete, and the window must
        // agree with it in every pixel.
        EXPECT_EQ(Different_Pixels(shown, preview.file(), SAME_LEVEL), 0) << switches;
    }
}

// Antialiasing redraws pixels of the row above after that row has reached the window. Spheres behind the
// camera, tested by every ray, make each row slow enough for the window to be brought up to date within it.
TEST(Preview, RefinedPixelsOfTheRowAboveReachTheWindow) {
    const std::string slow_rows =
        STILL_LIFE + "#declare I = 0; #while (I < 3000) sphere { -9 * z, 1 } #declare I = I + 1; #end";
    const X_Server server;
    // The later +H16 replaces the height of 64 given by the constructor, which keeps the slow rows
    // few.
    Preview preview(server, slow_rows, "+P -MB +A0.1 +H16");
    const Picture shown = final_window(server, preview);
    EXPECT_EQ(Different_Pixels(shown, preview.file(), SAME_LEVEL), 0);
}

TEST(Preview, WithFewerColoursDitheringKeepsTheAverages) {
    const struct {
        int depth;
        std::string switches;
        std::string announcement;
        bool grey;
        double tolerance;
    } cases[] = {
        {16, "-visual StaticGray", "Unable to get StaticGray visual as requested.\nUsing 16 bit TrueColor",
         false, 0.02},
        // Colours allocated on demand reach the most saturated ones less well than a fixed cube does.
        {8, "", "Using 256 color PseudoColor visual...", false, 0.05},
        {8, "-owncmap +SP8", "Using 256 color PseudoColor", false, 0.05},
        {8, "-visual TrueColor", "Using 8 bit TrueColor", false, 0.02},
        {8, "+D0G", "Using 256 color PseudoColor", true, 0.02},
        {8, "-visual StaticColor", "Using 256 color StaticColor", false, 0.02},
        {8, "-visual GrayScale", "Using 256 level GrayScale", true, 0.02},
        {8, "-visual StaticGray", "Using 256 level StaticGray", true, 0.02},
    };
    // The announcement is checked along with the colours, since a fallback to another visual could
    // give a good picture as well. In the first case the fallback is what is wanted: StaticGray is
    // not to be had at 16 bits, and the picture stays in colour.
    for (const auto& [depth, switches, announcement, grey, tolerance] : cases) {
        const X_Server server(depth);
        Preview preview(server, STILL_LIFE, "+P " + switches);
        const Picture shown = block_averages(final_window(server, preview));
        // Dithered pixels differ from the file one by one, so averages over blocks are compared.
        // Where the window can show only greys, the file is turned to grey first.
        const Picture wanted = block_averages(grey ? in_grey(preview.file()) : preview.file());
        EXPECT_EQ(Different_Pixels(shown, wanted, tolerance), 0) << depth << " " << switches;
        EXPECT_THAT(preview.log(), HasSubstr(announcement));
    }
}

// Dithering aims at the colours that the server really shows for each level of a channel, so that a flat
// grey comes out, on average, as the file's grey and with no tint. The levels of a DirectColor map are the
// ones that the preview loads into it, which stop short of full intensity.
TEST(Preview, AFlatGreyKeepsItsLevelOnAverage) {
    const std::pair<int, std::string> visuals[] = {
        {8, "-visual DirectColor"},
        {8, "-visual TrueColor"},
        {16, "-visual DirectColor"},
        {16, "-visual TrueColor"},
    };
    for (const auto& [depth, switches] : visuals) {
        const X_Server server(depth);
        for (const std::string grey : {"0.2", "0.45", "0.7"}) {
            Preview preview(server, "background { rgb " + grey + " } sphere { -9*z, 1 }", "+P " + switches);
            const Pixel shown = mean_colour(final_window(server, preview));
            // The level comes from the file and not from the scene text, so that the comparison is
            // with what was really written.
            EXPECT_THAT(shown, Is_Grey(preview.file().centre()[0]))
                << depth << " " << switches << " " << grey;
        }
    }
}

// Rendering one field leaves the mosaic standing in the even rows.
TEST(Preview, TheMosaicRefinesItsBlocksAndTracesNoPixelTwice) {
    const X_Server server;
    Preview preview(server, STILL_LIFE, "+P +V +UF +UO +SP16 +EP4 +EC90");
    const Picture shown = final_window(server, preview);
    const Picture whole = Render_Picture(STILL_LIFE, "+W96 +H64");
    // Only the even rows are looked at, because the odd field has been rendered over the mosaic in
    // the others.
    for (int y = 0; y < 64; y += 2) {
        for (int x = 0; x < 96; ++x) {
            ASSERT_THAT(shown.at(x, y),
                        Is_Colour(x < 90 ? whole.at(x / 4 * 4, y / 4 * 4) : Pixel{}, SAME_LEVEL));
        }
    }
    // Up to column 90 there are 23 blocks across and 16 down, 368 pixels, and the odd rows add 90
    // * 32 = 2880, for 3248 in all. The pixels of the passes at 16 and 8 lie on the grid of 4 too,
    // so tracing any of them again would raise the total.
    EXPECT_THAT(preview.log(),
                ContainsRegex("at 16x16.*at 8x8.*at 4x4.*Pixels: +" + std::to_string(23 * 16 + 90 * 32)));
}

TEST(Preview, TheRadiosityPrepassSketchesThePicture) {
    const X_Server server;
    Preview preview(server, "background { rgb <1,0,1> } sphere { -9*z, 1 }", "+P +V +QR +UF +SP16 +EP8");
    // The picture has one colour throughout, so a pixel that the sketch or the later rows failed
    // to cover would stand out.
    EXPECT_THAT(final_window(server, preview).pixels, testing::Each(Pixel{1, 0, 1}));
    // With a window the sketch is refined, a pixel in every block of each pass; then every other row follows.
    const int pixels = 6 * 4 + 12 * 8 + 96 * 32;
    // The total is 24 + 96 + 3072 = 3192. Unlike in the mosaic, the pixels of the coarse pass are
    // not taken off the finer one.
    EXPECT_THAT(preview.log(), ContainsRegex("at 16x16.*at 8x8.*Pixels: +" + std::to_string(pixels)));
}

// Rendering one field leaves the pre-pass standing in the even rows. The sky brightens from left to right, so
// large blocks show as steps and small ones blend into a ramp without steps back.
TEST(Preview, ThePrepassFillsLargeBlocksAndBlendsSmallOnes) {
    const std::string ramp =
        "sky_sphere { pigment { gradient x color_map { [0.4 rgb 0] [0.6 rgb <1,0.5,0>] } scale 4 translate "
        "-2 * x "
        "} } sphere { -9*z, 1 }";
    for (const int size : {16, 8}) {
        const X_Server server;
        Preview preview(server, ramp, "+P +QR +UF +UO +SP16 +EP" + std::to_string(size));
        const Picture shown = final_window(server, preview);
        int changes_within_blocks = 0;
        for (int y = 0; y < 64; y += 2) {
            for (int x = 1; x < 96; ++x) {
                // The sky brightens to the right, so red may stay equal or rise but not fall. A
                // blend that overshoots at the border of a block would break this.
                ASSERT_LE(shown.at(x - 1, y)[0], shown.at(x, y)[0]) << size << " at " << x << ", " << y;
                if (x % size != 0 && shown.at(x, y) != shown.at(x - 1, y)) ++changes_within_blocks;
            }
        }
        // Blocks of 16 must be flat, with changes only where x is a multiple of 16. Blocks of 8
        // must show at least one change in their interior, which proves the blending.
        EXPECT_EQ(changes_within_blocks > 0, size == 8);
    }
}

TEST(Preview, AContinuedRenderShowsTheRowsItAlreadyHad) {
    const X_Server server;
    // The command runs first and leaves a file that stops at row 20, which +C then continues. The
    // window has to show those rows too, although this run only reads them back.
    Preview preview(server, STILL_LIFE, "+P +C 'Pre_Scene_Command=korvane +Iscene.kvn +FP +W96 +H64 +ER20'");
    const Picture shown = final_window(server, preview);
    // Without this check, a program that started again from the top would pass as well.
    EXPECT_THAT(preview.log(), HasSubstr("Resuming interrupted trace"));
    EXPECT_EQ(Different_Pixels(shown, Render_Picture(STILL_LIFE, "+W96 +H64"), SAME_LEVEL), 0);
}

TEST(Preview, VistaRectanglesStandUntilThePictureCoversThem) {
    const X_Server server;
    Preview preview(server, STILL_LIFE, "+P +UD +MB1 +ER24");
    const Picture shown = final_window(server, preview);
    // Pixels are stored row by row, so this is the start of the first row below the rendered part.
    // Above it the red lines must be painted over; below it they must still stand.
    const auto boundary = shown.pixels.begin() + 24 * shown.width;
    EXPECT_EQ(std::count(shown.pixels.begin(), boundary, Pixel{1, 0, 0}), 0);
    EXPECT_GT(std::count(boundary, shown.pixels.end(), Pixel{1, 0, 0}), 80);
}

TEST(Preview, KeysAndExposuresRedraw) {
    const X_Server server;
    Preview preview(server, STILL_LIFE, "+P");
    ASSERT_TRUE(preview.pauses());
    const auto comes_to_lack = [&](int rows) {
        // Counting whole rows works because a wiped pixel differs from the picture everywhere. The
        // wait is needed since the program redraws in its own time after a key or an exposure.
        return Wait_Until(
            [&] { return Different_Pixels(server.screenshot(), preview.file(), SAME_LEVEL) == rows * 96; });
    };
    // This wipe does not make the program redraw by itself: the first key brings back one row of
    // the 64, and 'r' brings back the rest.
    server.wipe(false);
    server.press_key('a');
    EXPECT_TRUE(comes_to_lack(63));
    server.press_key('r');
    EXPECT_TRUE(comes_to_lack(0));
    // Here the wipe itself must lead to a full redraw, with no key pressed.
    server.wipe(true);
    EXPECT_TRUE(comes_to_lack(0));
    server.press_key('q');
    EXPECT_EQ(preview.exit_code(), 0);
}

TEST(Preview, OneWindowServesAWholeAnimation) {
    const X_Server server;
    Preview preview(server, "background { rgb <clock,1,0> } sphere { -9*z, 1 }", "+P +KFF2");
    ASSERT_TRUE(preview.pauses());
    const auto window = server.window();
    EXPECT_THAT(server.screenshot().centre(), Is_Colour({0, 1, 0}));
    server.click();
    // The log already holds the prompt of the first frame, so the search has to begin at the
    // second. Clock has then gone from 0 to 1, which turns the green background yellow.
    ASSERT_TRUE(preview.pauses("Rendering frame 2"));
    EXPECT_EQ(server.window(), window);
    EXPECT_THAT(server.screenshot().centre(), Is_Colour({1, 1, 0}));
    server.request_close();
    EXPECT_EQ(preview.exit_code(), 0);
}

TEST(Preview, TheUserCanStopARenderFromTheWindow) {
    // The key counts only with +X, while closing or destroying the window must work without it.
    const std::pair<std::string, void (*)(const X_Server&)> ways[] = {
        {"+X", [](const X_Server& server) { server.press_key('q'); }},
        {"", [](const X_Server& server) { server.request_close(); }},
        {"", [](const X_Server& server) { server.destroy_window(); }},
    };
    for (const auto& [switches, stop] : ways) {
        const X_Server server;
        Preview preview(server, ENDLESS_SCENE, ENDLESS_SIZE + switches);
        // A white pixel in the window shows that rendering is under way, so the stop arrives in
        // the middle of it and not before the start.
        ASSERT_TRUE(Wait_Until([&] { return server.screenshot().at(15, 1) == Pixel{1, 1, 1}; }));
        stop(server);
        EXPECT_EQ(preview.exit_code(), 2);
        EXPECT_THAT(preview.log(), HasSubstr("User abort."));
        // An aborted render must leave the rows that it finished in the file.
        EXPECT_GE(preview.file().height, 1);
    }
}

TEST(Preview, StrayKeysAndClicksDoNotStopARender) {
    const X_Server server;
    Preview preview(server, ENDLESS_SCENE, ENDLESS_SIZE);
    server.press_key('q');
    server.click();
    // The height is read once, before the wait, so twelve more rows must arrive after the key and
    // the click. The scene has no end of its own, hence the signal that follows.
    EXPECT_TRUE(preview.has_rows(preview.file().height + 12));
    preview.signal(SIGTERM);
    EXPECT_EQ(preview.exit_code(), 2);
    EXPECT_THAT(preview.log(), HasSubstr("Got 1 SIGTERM."));
}

TEST(Preview, LosingTheServerIsAnErrorThatKeepsTheRows) {
    X_Server server;
    Preview preview(server, ENDLESS_SCENE, ENDLESS_SIZE);
    // Rows must be in the file before the server goes, or the last check could not tell whether
    // they were kept.
    ASSERT_TRUE(preview.has_rows(2));
    server.stop();
    // Losing the server counts as an error, with code 1, whereas a stop by the user gives 2.
    EXPECT_EQ(preview.exit_code(), 1);
    EXPECT_THAT(preview.log(), HasSubstr("Fatal X Windows error on " + server.name() + "."));
    EXPECT_GE(preview.file().height, 2);
}

TEST(DisplayOptions, PlaceAndNameTheWindow) {
    // The positions fit a screen of 400 by 300. By default the window is centred: (400 - 96 - 2 *
    // 4) / 2 = 148. Negative offsets count from the right and bottom edges with the border
    // included: 300 - 64 - 8 - 7 = 221.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"",
         {"Corners:  +148+114", "Border width: 4", "\"Korvane: scene\"", "\"korvane\", \"Korvane\"",
          "maximum size: 96 by 64", "bitmap id # of mask", "WM_DELETE_WINDOW", "Normal State"}},
        {"-geometry 280x20+10+30 -bw 2",
         {"Corners:  +10+30", "Width: 280", "Height: 20", "Border width: 2", "\"Zendrith: scene\"",
          "user specified size", "\"-bw\", \"2\""}},
        {"-geom -0-7 -title one -title 'two words' -name three -font fixed -iconic",
         {"Corners:  +296+221", "WM_NAME(STRING) = \"two words\"", "\"three\", \"Korvane\"", "Iconic State"}},
    };
    for (const auto& [switches, facts] : cases) {
        const X_Server server;
        // Nobody clicks here, so the program is still waiting when the test is done with it, and
        // the destructor ends it.
        const Preview preview(server, STILL_LIFE, "+P " + switches);
        const std::string description = server.describe();
        for (const std::string& fact : facts) EXPECT_THAT(description, HasSubstr(fact));
    }
}

TEST(DisplayOptions, MayLackTheirValue) {
    for (const char* last :
         {"-bw", "-borderwidth", "-visual", "-title", "-name", "-font", "-geometry", "-geom ?"}) {
        // The option comes last on the command line, so most of these have nothing after them to
        // take as a value. The render must go on regardless.
        const Outcome outcome = Render(STILL_LIFE, last);
        EXPECT_EQ(outcome.exit_code, 0) << last;
        EXPECT_EQ(outcome.picture.height, 32) << last;
    }
}

TEST(DisplayOptions, APictureLargerThanAnyWindowIsRefusedBeforeAServerIsSought) {
    // The second height is one more than 32767, the largest signed 16-bit number, which is what X
    // has for coordinates. No server is started here, so a complaint about the display would mean
    // that the size was checked too late.
    for (const std::string size : {"+W40000 +H2", "+W2 +H32768"}) {
        const Outcome outcome = Render(STILL_LIFE, "+D " + size);
        EXPECT_EQ(outcome.exit_code, 1) << size;
        EXPECT_THAT(outcome.messages, HasSubstr("The image is too large for a preview window.")) << size;
    }
}

TEST(DisplayOptions, WithoutADisplayThePreviewExplainsItself) {
    const std::string unset = "DISPLAY variable is not set, and you are not specifying\na display";
    // In `-disp +W8` the next switch must not be taken for the name of a display, so the message
    // is the same as when nothing follows.
    const std::pair<std::string, std::string> cases[] = {
        {"+D", unset},
        {"-display", unset},
        {"-disp +W8", unset},
        {"-display nonsense",
         "The display 'nonsense' is not a valid display,\nor you do not have permission"},
    };
    for (const auto& [switches, explanation] : cases) {
        const Outcome outcome = Render(STILL_LIFE, switches);
        EXPECT_EQ(outcome.exit_code, 1) << switches;
        EXPECT_THAT(outcome.messages, AllOf(HasSubstr(explanation), HasSubstr("Error opening X display.")));
    }
}

TEST(DisplayOptions, HelpComesBeforeAnythingElse) {
    // The help switch stands where -title would look for its value, and the INI file does not
    // exist. Neither may get in the way, and the empty messages show that the file was not
    // complained about.
    const Outcome outcome = Workspace().run("missing.ini -title --help");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_THAT(outcome.output,
                testing::StartsWith("usage: korvane [+/-option ...] [INI_file] +I input_file\n"));
    EXPECT_EQ(outcome.messages, "");
}

}  // namespace
