// The frame loop: numbers, clocks, file names, subsets, and what one frame leaves to the next.
#include "support/program.h"

namespace {

// Runs the program in scratch workspaces and checks which frames it makes, with which clocks and
// under which names. The scene writes its clock to the debug stream and moves a sphere by it, so
// both logs and pictures tell frames apart. Tests of numbering alone use `frames`, which has a
// shell command print each frame instead.
const std::string SCENE = R"(
    #debug concat(str(clock, 0, 17), " ", str(clock_delta, 0, 17), "\n")
    background { rgb <0.2, 0.4, 0.6> }
    sphere { <clock - 0.5, 0, 4>, 1 pigment { rgb 1 } finish { ambient 1 } })";

// "number=clock" for each frame, without rendering any.
std::string frames(const std::string& switches) {
    // The doubled percent signs reach the shell as single ones, while `%n` and `%k` are replaced
    // by the frame's number and clock.
    return Workspace()
        .run(switches + R"( 'Pre_Frame_Command=printf "%%s=%%g " %n %k' Pre_Frame_Return=-S)")
        .output;
}

TEST(Animation, FramesAndTheirClocks) {
    EXPECT_EQ(frames("+K0.5"), "0=0.5 ");
    EXPECT_EQ(frames("+KFF3 +K0.7"), "1=0 2=0.5 3=1 ");
    // A cyclic clock divides by the number of frames, 4, and not by the 3 steps between them, so
    // it stops short of 1.
    EXPECT_EQ(frames("+KFF4 +KC"), "1=0 2=0.25 3=0.5 4=0.75 ");
    EXPECT_EQ(frames("+KFI8 +KFF10 +KI4 +KF-2"), "8=4 9=1 10=-2 ");
    // A single frame has no steps to divide by and takes the initial clock.
    EXPECT_EQ(frames("+KFI3 +KFF3 +KI2"), "3=2 ");
    EXPECT_EQ(frames("+KFF11 +SF0.5 +EF0.7"), "6=0.5 7=0.6 8=0.7 ");
    // Frame 8 would have the clock 0.7, yet the subset ends at 7: the end fraction is not simply
    // compared with the clock.
    EXPECT_EQ(frames("+KFF10 +KC +SF0.5 +EF0.7"), "6=0.5 7=0.6 ");
    // The span of this range does not fit in 32 bits. The clock before the last is just below 1
    // and `%g` rounds it.
    EXPECT_EQ(frames("+KFI-2147483648 +KFF2147483647 +SF2147483646"), "2147483646=1 2147483647=1 ");
}

TEST(Animation, BadRanges) {
    const Workspace workspace;
    EXPECT_THAT(workspace.run("+KFI5 +KFF2").messages,
                HasSubstr("Final frame 2 is less than Start Frame 5.\n"));
    EXPECT_THAT(workspace.run("+KFF9 +SF8 +EF5").messages,
                HasSubstr("Final frame 5 is less than Start Frame 8\ndue to bad subset specification.\n"));
    EXPECT_THAT(workspace.run("+KFF9 +K0.5").messages, HasSubstr("Clock value overridden.\n"));
}

TEST(Animation, FrameNumbersGoIntoTheFileName) {
    const Workspace workspace;
    workspace.write("out/keep", "");
    workspace.render(SCENE, "+Oout/a.b.ppm +KFF120 +SF7 +EF8");
    // The number is padded to the width of the final frame, 120, and not of the subset's last, 8.
    EXPECT_EQ(workspace.shell("ls out").output, "a.b007.ppm\na.b008.ppm\nkeep\n");

    const Outcome long_name = workspace.run("+KFF10 +O" + std::string(260, 'n') +
                                            " 'Pre_Frame_Command=echo %o' Pre_Frame_Return=-A");
    EXPECT_THAT(long_name.messages, HasSubstr("Need to cut the output filename by 7 characters.\n"));
    // 260 - 7 leaves 253 letters, followed by two digits for a run of 10 frames.
    EXPECT_EQ(long_name.output, std::string(253, 'n') + "01.tga\n");
}

TEST(Animation, SubsetsGiveTheClocksAndPicturesOfTheWholeRun) {
    for (const std::string range : {"+KFF7 +KI0.1 ", "+KFF7 +KC "}) {
        const Workspace workspace;
        workspace.render(SCENE, range + "+Owhole +GDwhole.log");
        std::string clocks;
        for (const char* subset : {"+EF3", "+SF4 +EF4", "+SF5"}) {
            workspace.render(SCENE, range + "+Opart +GDpart.log " + subset);
            clocks += workspace.read("part.log");
        }
        EXPECT_EQ(clocks, workspace.read("whole.log"));
        // Guards the comparison below, which would mean little if the clock left the picture
        // unchanged.
        EXPECT_NE(workspace.read("whole1.ppm"), workspace.read("whole7.ppm"));
        EXPECT_EQ(workspace.shell("cat part?.ppm").output, workspace.shell("cat whole?.ppm").output);
    }
}

TEST(Animation, AContinuedFrameLeavesTheOptionsAsConfigured) {
    const Workspace workspace;
    workspace.render(SCENE, "+KFF2 +Owhole");
    workspace.render(SCENE, "+KFF2 +EF1 +W8 +H6 +Osmall");
    const std::string small = workspace.read("small1.ppm");
    // Cuts off the last two rows of 8 pixels at 3 bytes each, which leaves frame 1 looking
    // interrupted.
    workspace.write("scene1.ppm", small.substr(0, small.size() - 2 * 8 * 3));

    EXPECT_THAT(workspace.render(SCENE, "+KFF2 +C").messages, HasSubstr("Opening new output file"));
    EXPECT_EQ(workspace.read("scene1.ppm"), small);
    // Frame 1 was continued at its own 8 by 6; frame 2 must be back at the configured size.
    EXPECT_EQ(workspace.read("scene2.ppm"), workspace.read("whole2.ppm"));
}

TEST(Animation, AllFramesGoToTheStandardOutput) {
    const Workspace workspace;
    workspace.render(SCENE, "+KFF2");
    EXPECT_EQ(workspace.render(SCENE, "+KFF2 +O-").output,
              workspace.read("scene1.ppm") + workspace.read("scene2.ppm"));
}

}  // namespace
