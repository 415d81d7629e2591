// Long runs and long lists: memory that stays level from frame to frame, and a stack that stays level with a
// list.
#include <csignal>
#include <regex>

#include "support/program.h"
#include "support/running.h"

namespace {

const std::string SCENE = R"(
    camera { location <0, 0, -4> look_at 0 }
    light_source { <5, 5, -5>, rgb 1 }
)";

// The figure that the statistics give for the peak of the tracked memory.
long peak_memory(const Outcome& outcome) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(outcome.messages, match, std::regex("Peak memory used: +([0-9]+) bytes")))
        << outcome.messages;
    return match.empty() ? 0 : std::stol(match[1]);
}

TEST(Endurance, AnAnimationDoesNotGrowFromFrameToFrame) {
    const std::string scene = SCENE + R"(
        #declare Rows = array[40]
        #declare Ball = sphere { 0, 1 pigment { bozo colour_map { [0 rgb 0] [1 rgb 1] } } }
        union { object { Ball translate clock * x } object { Ball } text { ttf "DejaVuSans.ttf" "ab" 0.1, 0 } }
    )";
    const std::string switches = "+W8 +H6 +L/usr/share/fonts/truetype/dejavu +FN +KFF";
    const Workspace workspace;
    const Outcome short_run = workspace.render(scene, switches + "20");
    const Outcome long_run = workspace.render(scene, switches + "200");
    ASSERT_EQ(short_run.exit_code, 0) << short_run.messages;
    ASSERT_EQ(long_run.exit_code, 0) << long_run.messages;
    // The output name grows by a digit; a leak of one small block a frame would add more than this.
    EXPECT_LT(peak_memory(long_run) - peak_memory(short_run), 200);
}

TEST(Endurance, ALongUnionNeedsNoDeeperStackThanAShortOne) {
    const Workspace workspace;
    workspace.write("scene.kvn", SCENE + R"(
        #declare Many = union {
            #declare I = 0;
            #while (I < 300000)
                sphere { <mod(I, 500) / 250 - 1, div(I, 500) / 300 - 1, 0>, 0.004 }
                #declare I = I + 1;
            #end
            pigment { rgb 1 }
        }
        object { Many rotate 10 * y translate 0.1 * x }
        object { Many scale 0.5 }
    )");
    const Outcome outcome = workspace.shell("ulimit -s 512; exec korvane +Iscene +W8 +H6 +FP");
    EXPECT_EQ(outcome.exit_code, 0) << outcome.messages;
    EXPECT_EQ(Decode_Ppm(workspace.read("scene.ppm")).height, 6);
}

// Each stage leaves through the one fatal-error path; the fixture fails on any sanitizer report, leaks
// included.
TEST(Endurance, AFatalErrorOrAnInterruptAtAnyStageEndsCleanly) {
    const Workspace workspace;
    workspace.write("broken.inc", "#macro Broken(A) sphere { A, } #end");
    workspace.write("broken.png", "\x89PNG\r\n\x1a\n but nothing after it");
    const Scene_Message errors[] = {
        {"#include \"broken.inc\" union { sphere { 0, 1 } Broken(1) }", "error:"},
        {"union { sphere { 0, 1 } difference { box { -1, 1 } sphere { 0, 1 } box { 0 } } }", "error:"},
        {"height_field { png \"broken.png\" }", "broken.png"},
        {"sphere { 0, 1 finish { reflection 1 } } sphere { 0, 100 finish { reflection 1 } inverse }"
         "global_settings { max_trace_level 1e9 }",
         "max_trace_level"},
    };
    for (const auto& [scene_text, message] : errors) {
        const Outcome outcome = workspace.render(SCENE + scene_text);
        EXPECT_EQ(outcome.exit_code, 1) << scene_text;
        EXPECT_THAT(outcome.messages, HasSubstr(message)) << scene_text;
    }

    // A radiosity pre-pass that is stopped keeps its cache for a later +C.
    workspace.write("scene.kvn",
                    SCENE + "global_settings { radiosity { count 900 } } box { -1, 1 pigment { rgb 1 } }");
    const pid_t process = workspace.start("exec korvane +Iscene +FP +W640 +H480 +QR");
    EXPECT_TRUE(Wait_Until([&] { return workspace.exists("scene.rca"); }));
    kill(process, SIGINT);
    const Outcome stopped = workspace.finish(process);
    EXPECT_EQ(stopped.exit_code, 2) << stopped.messages;
    EXPECT_THAT(stopped.messages, HasSubstr("User abort."));
    EXPECT_TRUE(workspace.exists("scene.rca"));
}

}  // namespace
