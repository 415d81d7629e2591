// Shell commands: their moments, their % codes and their return actions.
#include "support/program.h"

namespace {

const std::string SCENE = "sphere { <0, 0, 4>, 1 pigment { rgb 1 } }";

// Each command prints its moment and fails.
const std::string FAILING_COMMANDS = R"(
    Pre_Scene_Command=printf '['\;false
    Pre_Frame_Command=printf '<%n'\;false
    Post_Frame_Command=printf '>'\;false
    Post_Scene_Command=printf ']'\;false
    User_Abort_Command=printf abort\;false
    Fatal_Error_Command=printf fatal\;false
)";

TEST(Shellout, ReturnActions) {
    struct Case {
        std::string actions;
        std::string moments;
        int exit_code = 0;
    };
    const Workspace workspace;
    workspace.write("commands.ini", FAILING_COMMANDS);
    // The commands all fail, so a plain action is carried out, while "-" or "!" asks for success
    // and does nothing. S before a frame skips that frame and its closing command; A drops the
    // remaining frames but still runs the post-scene command; Q drops that as well. In the last
    // case Q does not hide the error: the code stays 1.
    for (const auto& [actions, moments, exit_code] : std::vector<Case>{
             {"", "[<1><2>]"},
             {"Pre_Scene_Return=-Q Pre_Frame_Return=!F", "[<1><2>]"},
             {"Pre_Scene_Return=S", "[]"},
             {"Pre_Scene_Return=A", "["},
             {"Pre_Frame_Return=s", "[<1<2]"},
             {"Pre_Frame_Return=A", "[<1]"},
             {"Post_Frame_Return=S", "[<1>]"},
             {"Post_Frame_Return=A", "[<1>]"},
             {"Post_Frame_Return=Q", "[<1>"},
             {"Post_Frame_Return=U User_Abort_Return=Q", "[<1>abort", 2},
             {"Pre_Scene_Return=U User_Abort_Return=F", "[abortfatal", 1},
             {"Post_Scene_Return=F Fatal_Error_Return=F", "[<1><2>]fatal", 1},
             {"+Igone Fatal_Error_Return=Q", "[<1fatal", 1},
         }) {
        const Outcome outcome = workspace.render(SCENE, "+W2 +H2 +KFF2 commands " + actions);
        EXPECT_EQ(outcome.output, moments) << actions;
        EXPECT_EQ(outcome.exit_code, exit_code) << actions;
    }
}

TEST(Shellout, PercentCodes) {
    // The clock at frame 21 of 101 is (21 - 1) / (101 - 1) = 0.2, and the frame number is padded
    // to the three digits of 101. The echo succeeds, so -Q stops after one frame. An unknown %x
    // and a lone % at the end disappear.
    const Outcome outcome = Workspace().run(
        "+Iglass.kvn +Oout/pic +W4 +H3 +KFF101 +SF21 Pre_Frame_Return=-Q "
        "'Pre_Frame_Command=echo %o %P%s.bak %wx%H %n %k 9%% %x.%'");
    EXPECT_EQ(outcome.output, "pic021.tga out/glass.bak 4x3 21 0.200000 9% .\n");
    EXPECT_THAT(outcome.messages, HasSubstr("\nPerforming pre-frame shell-out command"));
}

TEST(Shellout, NamesAreDataWhereverTheyStand) {
    // If the shell ever read this name as code, one of the touch commands would leave a file
    // behind, and the last check would list it.
    const std::string tail = R"(touch b  'q' "d" $(touch c) `touch d` \ * $HOME &)";
    const Workspace workspace;
    workspace.write("names.ini", "Input_File_Name=a\\;" + tail + ".kvn\nPre_Scene_Return=-Q");
    // The name is put into each kind of quoting, and into commands nested within quotes, since
    // each needs different escaping to give the same text.
    for (const std::string code : {"%s", "'%s'", R"("%s")", R"(\%s)", R"(''""%s)", R"x("$(printf %%s %s)")x",
                                   R"("`printf %%s '%s'`")"}) {
        workspace.write("command.ini", "Pre_Scene_Command=printf %%s " + code);
        EXPECT_EQ(workspace.run("names command").output, "a; " + tail) << code;
    }
    EXPECT_EQ(workspace.shell("ls").output, "command.ini\nnames.ini\n");
}

}  // namespace
