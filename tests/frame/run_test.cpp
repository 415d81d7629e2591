// A whole run from outside: its streams, its report, and the ways in which it ends.
#include <csignal>

#include "frame/statistics_report.h"
#include "platform/timer.h"
#include "support/program.h"
#include "support/running.h"

namespace {

using testing::ContainsRegex;
using testing::EndsWith;

const std::string SPHERE = "sphere { <0, 0, 4>, 1 pigment { rgb 1 } }\n";
// In the raw string \n stays two characters, for the scene parser to turn into a newline. The %s
// shows that a message is not used as a format string.
const std::string TALKING_SCENE = SPHERE + R"(#debug "100%s sure\n" #warning "careful\n")";

TEST(Streams, EachGoesToItsOwnLogAndToTheCommonOne) {
    const Workspace workspace;
    // -GAon takes every stream off the console and +GDon puts the debug stream back, so only that
    // text of the scene may appear in the messages.
    const Outcome outcome = workspace.render(TALKING_SCENE, "-GAon +GDon -GWon -GRon -GSon");
    EXPECT_EQ(workspace.read("debug.out"), "100%s sure\n");
    EXPECT_THAT(workspace.read("warning.out"), HasSubstr("careful"));
    EXPECT_THAT(workspace.read("render.out"), testing::StartsWith("Parsing Options\n"));
    EXPECT_THAT(workspace.read("stats.out"), HasSubstr("Pixels:"));
    // Sorting removes the order in which the streams were interleaved: the common log must hold
    // the same lines as the four others together, with none lost or doubled.
    EXPECT_EQ(workspace.shell("sort alltext.out").output,
              workspace.shell("sort render.out debug.out warning.out stats.out").output);
    EXPECT_THAT(outcome.messages, HasSubstr("\n\nParsing...100%s sure\n"));
    EXPECT_THAT(outcome.messages, Not(ContainsRegex("careful|Options|Statistics")));
}

TEST(Streams, LogsStartAnewUnlessTheTraceIsContinued) {
    const Workspace workspace;
    // The second run replaces the log of the first and the third adds to it, which leaves two
    // copies of the line, not one or three.
    for (const char* switches : {"+GDlog", "+GDlog", "+GDlog +C"}) workspace.render(TALKING_SCENE, switches);
    EXPECT_EQ(workspace.read("log"), "100%s sure\n100%s sure\n");
}

TEST(Streams, TwoMayShareAFile) {
    const Workspace workspace;
    workspace.render(TALKING_SCENE, "+GDlog +GWlog");
    // The debug line must survive the opening of the same file for the warning stream.
    EXPECT_THAT(workspace.read("log"), ContainsRegex("^100%s sure\n.*careful"));
}

TEST(Streams, AFailedWriteEndsTheRun) {
    // /dev/full can be opened but refuses every write. The fatal stream has nothing to write until
    // something goes wrong, hence the scene that does not exist.
    for (const char* switches : {"+GD/dev/full", "-GA/dev/full", "-GF/dev/full +Igone"}) {
        const Outcome outcome = Render(TALKING_SCENE, switches);
        EXPECT_EQ(outcome.exit_code, 1) << switches;
        EXPECT_THAT(outcome.messages, HasSubstr("Error writing stream to file /dev/full.\n")) << switches;
    }
}

TEST(Run, FilesAreFoundAlongTheLibraryPaths) {
    const Workspace workspace;
    // Files from earlier calls stay in place, so each new name has to win against all those before
    // it.
    const auto found = [&](const std::string& name) {
        workspace.write(name, SPHERE);
        return workspace.run("+Iglass +Lone +Ltwo +W1 +H1").messages;
    };
    // A folder with the right name must be passed over in the search.
    workspace.write("glass.kvn/file", "");
    EXPECT_THAT(found("other.kvn"), HasSubstr("Could not find file 'glass.kvn'\n"));
    // The names run from the weakest match to the strongest: the folder given first beats the
    // second, .kvn beats .KVN, which beats no extension, and the current folder beats them all.
    for (const std::string name : {"two/glass.kvn", "one/glass", "one/glass.KVN", "one/glass.kvn", "glass"}) {
        EXPECT_THAT(found(name), HasSubstr("\n" + name + " Statistics"));
    }
}

TEST(Run, AnInsideOutWindowIsEmpty) {
    // Each window ends before it starts or lies far outside the picture; 1e30 does not even fit an
    // int. With no pixels the samples per pixel have no value, and the report prints a dash
    // instead of dividing by zero.
    for (const char* window : {"+SR20 +ER5", "+ER-5", "+SC20 +EC5", "+SC1e30 +SR1e30 +A"}) {
        const Outcome outcome = Render(SPHERE, window);
        EXPECT_EQ(outcome.exit_code, 0) << window;
        EXPECT_THAT(outcome.messages, ContainsRegex("Partial Image Rendered.*Pixels: +0 .*Smpls/Pxl: -\n"))
            << window;
    }
}

TEST(Run, APictureThatCannotBeWrittenIsAFailure) {
    const Workspace workspace;
    // The link lets an ordinary output name with its usual extension lead to a device that refuses
    // every write.
    std::filesystem::create_symlink("/dev/full", workspace.path("full.ppm"));
    const Outcome no_folder = workspace.render(SPHERE, "+Ono/where");
    EXPECT_EQ(no_folder.exit_code, 1);
    EXPECT_THAT(no_folder.messages, EndsWith("\nFile init error.\nError opening output file."));
    // A buffer can put the failure off until it is emptied, and standard output takes a path of
    // its own, so both are tried beside a plain file.
    for (const char* switches : {"+Ofull", "+Ofull +B64", "+O- >/dev/full"}) {
        const Outcome outcome = workspace.render(SPHERE, switches);
        EXPECT_EQ(outcome.exit_code, 1) << switches;
        EXPECT_THAT(outcome.messages, HasSubstr("Error writing")) << switches;
    }
}

TEST(Run, AClosedPipeIsReported) {
    const Workspace workspace;
    workspace.write("scene.kvn", SPHERE);
    // One reader leaves without reading, the other in the middle of the picture.
    for (const std::string reader : {"true", "head -c 999"}) {
        const Outcome outcome =
            workspace.shell("(korvane +Iscene +O- +W500 +H500; echo code $? >&2) | " + reader);
        EXPECT_THAT(outcome.messages, ContainsRegex("Got 1 SIGPIPE.*code 2\n")) << reader;
    }
}

TEST(Run, AClosedConsoleDoesNotEndUpInThePicture) {
    const Workspace workspace;
    // A newly opened file gets the lowest free descriptor. With stderr closed that can be number
    // 2, and messages sent there would land among the pixels.
    EXPECT_EQ(Different_Pixels(workspace.picture(SPHERE, "2>&-"), workspace.picture(SPHERE)), 0);
}

// The sanitizers reserve more address space than any useful limit allows.
#ifndef __SANITIZE_ADDRESS__
TEST(Run, ExhaustedMemoryIsReported) {
    const Workspace workspace;
    // The string doubles, so it fails on a single large request, at the latest by 2^27 characters;
    // the spheres use up the memory in small pieces.
    for (const std::string growth : {"#declare S = concat(S, S)", "sphere { 0, 1 pigment { rgb 1 } }"}) {
        workspace.write("scene.kvn", "#declare S = \"x\" #while (1) " + growth + " #end");
        const Outcome outcome = workspace.shell("ulimit -v 100000; korvane +Iscene");
        EXPECT_EQ(outcome.exit_code, 1) << growth;
        EXPECT_THAT(outcome.messages, HasSubstr("Out of memory.  Cannot allocate ")) << growth;
    }
}
#endif

TEST(Run, ASignalAbortsTheRenderAndKeepsTheFinishedRows) {
    for (const auto& [number, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
        const Workspace workspace;
        workspace.write("scene.kvn", SPHERE);
        // exec puts the program in the place of the shell, so that the signal reaches it. The
        // 60000 rows keep it busy until then.
        const pid_t process = workspace.start("exec korvane +Iscene +FP +W64 +H60000 +A0 +R9 +GFfatal.log");
        // A row takes 64 * 3 = 192 bytes, so 1000 bytes hold the short header and five whole rows,
        // enough for the height check below.
        EXPECT_TRUE(Wait_Until([&] { return workspace.read("scene.ppm").size() >= 1000; }));
        kill(process, number);

        const Outcome outcome = workspace.finish(process);
        EXPECT_EQ(outcome.exit_code, 2);
        EXPECT_THAT(outcome.messages, HasSubstr("\nGot 1 " + std::string(name) + ".\nAborting render...\n"));
        EXPECT_THAT(outcome.messages, ContainsRegex("Partial Image Rendered.*\nUser abort.\n$"));
        // A user abort is not a fatal error and leaves the fatal stream empty.
        EXPECT_EQ(workspace.read("fatal.log"), "");
        EXPECT_GT(Decode_Ppm(workspace.read("scene.ppm")).height, 3);
    }
}

TEST(Report, CountsAFrameAndTotalsAnAnimation) {
    const Workspace workspace;
    // Three frames of 10 by 10 pixels, each with one ray that hits the plane and goes no further,
    // give 300 in the totals and level 1 of 7.
    workspace.render("global_settings { max_trace_level 7 } plane { z, 1 }", "+W10 +H10 +KFF3 +GSreport");
    const std::string rule = std::string(76, '-') + "\n";
    const std::string report = workspace.read("report");
    EXPECT_THAT(report,
                HasSubstr("\nTotal Statistics\nscene.kvn Statistics, Resolution 10 x 10\n" + rule +
                          "Pixels:             300   Samples:             300   Smpls/Pxl: 1.00\n"
                          "Rays:               300   Saved:                 0   Max Level: 1/7\n" +
                          rule + "Ray->Shape Intersection          Tests       Succeeded  Percentage\n" +
                          rule + "Plane                              300             300    100.00\n" + rule +
                          "Calls to Noise:                  0   Calls to DNoise:              0\n" + rule +
                          rule + "Smallest Alloc: "));
    EXPECT_THAT(report, ContainsRegex("(Pixels: +100 .*){3}"));
}

TEST(Report, LongCountsAndTimes) {
    EXPECT_EQ(Format_Counter(999'999'999'999'999), "999999999999999");
    // A count of sixteen digits is given in whole millions with an "m", the rest being cut off.
    EXPECT_EQ(Format_Counter(1'234'567'890'123'456), "   1234567890m");
    const Time_Parts parts = Split_Time(3725.5);
    EXPECT_EQ(std::tuple(parts.hours, parts.minutes, parts.seconds), std::tuple(1, 2, 5.5));
}

}  // namespace
