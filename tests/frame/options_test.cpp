// Keywords, switches and INI files, seen through the INI file that the program writes.
#include <sstream>

#include "support/program.h"

namespace {

// Ends the run once the options have been written and summarised.
const std::string STOP = " Pre_Scene_Command=false Pre_Scene_Return=Q";

// The INI file for these arguments. It starts with a newline, so that whole lines can be matched.
std::string written_ini(const Workspace& workspace, const std::string& arguments) {
    // Cases share a workspace, so a run that wrote no INI file would otherwise be judged by the
    // one left from the case before.
    std::filesystem::remove(workspace.path("written.ini"));
    const Outcome outcome = workspace.run(arguments + " +GIwritten.ini" + STOP);
    EXPECT_EQ(outcome.exit_code, 0) << arguments << outcome.messages;
    return "\n" + workspace.read("written.ini");
}

// `expected` has two readings: lines of the INI file in expect_settings, a piece of the messages
// in expect_messages. The arguments are shell text, so quotes and $(...) in them are worked out by
// the shell.
struct Arguments_Case {
    std::string arguments;
    std::string expected;
};

// `expected` holds lines of the INI file, separated by "|".
void expect_settings(const Workspace& workspace, const std::vector<Arguments_Case>& cases) {
    for (const auto& [arguments, expected] : cases) {
        const std::string ini = written_ini(workspace, arguments);
        std::istringstream lines(expected);
        // A newline inside a piece ties neighbouring lines together: Library_Path=lib,
        // Library_Path=more and Light_Buffer=On in one piece show that a repeated +Llib is listed
        // once.
        for (std::string line; std::getline(lines, line, '|');) {
            // The newlines on both sides keep Width=1 from matching Width=100.
            EXPECT_THAT(ini, HasSubstr("\n" + line + "\n")) << arguments;
        }
    }
}

// All the cases in one call must end with the same exit code. STOP ends each good run before its
// scene is rendered, so the scene files named here need not exist.
void expect_messages(const Workspace& workspace, int exit_code, const std::vector<Arguments_Case>& cases) {
    for (const auto& [arguments, expected] : cases) {
        const Outcome outcome = workspace.run(arguments + STOP);
        EXPECT_EQ(outcome.exit_code, exit_code) << arguments;
        EXPECT_THAT(outcome.messages, HasSubstr(expected)) << arguments;
    }
}

// Every switch that sets a keyword, each with a value that is not the default.
const std::vector<Arguments_Case> SWITCHES = {
    {"+A0.2 +am2 +R5 +J0.5",
     "Antialias=On|Antialias_Threshold=0.2|Sampling_Method=2|Antialias_Depth=5|Jitter_Amount=0.5"},
    {"+B16 +C +P +V +X7",
     "Buffer_Output=On|Buffer_Size=16|Continue_Trace=On|Pause_When_Done=On|Verbose=On|Test_Abort=On|Test_"
     "Abort_Count=7"},
    {"+dxg +SP8 +EP4", "Display=On|Video_Mode=X|Palette=G|Preview_Start_Size=8|Preview_End_Size=4"},
    {"-W320 +H200 +SC2 +EC0.75 +SR0.25 +ER9",
     "Width=320|Height=200|Start_Column=2|End_Column=0.75|Start_Row=0.25|End_Row=9"},
    {"-FN12 +Iin.kvn +Oout/pic +Llib +Llib +Lmore",
     "Output_to_File=Off|Output_File_Type=n|Bits_Per_Color=12|Input_File_Name=in.kvn|Output_File_Name=out/"
     "pic|Library_Path=lib\nLibrary_Path=more\nLight_Buffer=On"},
    {"-GAa +GDd +GFb +GRr +GSs +GWw",
     "All_Console=Off|All_File=a|Debug_Console=On|Debug_File=d|Fatal_File=b|Render_File=r|Statistic_File=s|"
     "Warning_File=w"},
    {"+HTn +HNheat +HS7.3", "Histogram_Type=N ; PNG|Histogram_Name=heat|Histogram_Grid_Size=7.3"},
    {"+K0.5 +KFI5 +KFF20 +KI1 +KF2.5 +KC +SF.25 +EF18",
     "Clock=0.5|Initial_Frame=5|Final_Frame=20|Initial_Clock=1|Final_Clock=2.5|Cyclic_Animation=On|Subset_"
     "Start_Frame=0.25|Subset_End_Frame=18"},
    {"-MB3 +MV2 +Q4 +QR +SU",
     "Bounding=Off|Bounding_Threshold=3|Version=2|Quality=4|Radiosity=On|Split_Unions=On"},
    {"+UA +UD +UF +UO -UL -UR -UV",
     "Output_Alpha=On|Draw_Vistas=On|Field_Render=On|Odd_Field=On|Light_Buffer=Off|Remove_Bounds=Off|Vista_"
     "Buffer=Off"},
};

// The temporary workspace lives until the call returns, so one folder serves all the cases.
TEST(Options, SwitchesSetTheirKeywords) { expect_settings(Workspace(), SWITCHES); }

TEST(Options, SwitchesWithoutAFittingValue) {
    expect_settings(Workspace(),
                    {
                        {"+A -A0.2", "Antialias=Off|Antialias_Threshold=0.2"},
                        {"+J0 +J +B", "Jitter=Off|Buffer_Output=Off"},
                        {"+FN16 +F", "Output_File_Type=n|Bits_Per_Color=8"},
                        {"+FN1", "Bits_Per_Color=5"},
                        {"+FN99", "Bits_Per_Color=16"},
                        {"+EF.5 +Hx +Qx +MB +Gx +Mx +Ux",
                         "Subset_End_Frame=-1|Height=100|Quality=9|Bounding_Threshold=25"},
                        {"+S3 +E7 +H3", "Start_Row=3|End_Row=7|Height=3"},
                        {"+I in.kvn +O +V", "Input_File_Name=in.kvn|Output_File_Name=|Verbose=On"},
                        {"+I STDIN +O -", "Input_File_Name=stdin|Output_File_Name=stdout"},
                    });
}

// Keywords for a switch read "onward" and "y" as on, an empty value as on, and "nope" and 0.5 as
// off. Keywords for a file are stricter: "on" gives the default name and "no" clears it, but
// notes.txt and 1.log are names in spite of how they begin.
TEST(Options, KeywordValues) {
    // Numbers out of range are drawn to the nearest limit: depth 12 becomes 9, and a buffer of
    // 99999999999 becomes 2097151, the largest count of KBytes whose bytes still fit in 31 bits.
    // In a return action "-" is written back as "!" and a plain letter gets a space in front.
    expect_settings(
        Workspace(),
        {
            {"'wIDTH # 320px ; a comment' '+V +H7 Clock = -1e2'", "Width=320|Verbose=On|Height=7|Clock=-100"},
            {"Display= Verbose=onward Radiosity=y Jitter=nope Bounding=0.5",
             "Display=On|Verbose=On|Radiosity=On|Jitter=Off|Bounding=Off"},
            {"Clock=x Final_Frame=x Display_Gamma=0 Version=nan Bounding_Threshold=x",
             "Clock=0|Final_Frame=-1|Display_Gamma=2.2|Version=3.1|Bounding_Threshold=0"},
            {"Antialias_Depth=12 Bits_Per_Colour=3 Buffer_Size=1",
             "Antialias_Depth=9|Bits_Per_Color=5|Buffer_Size=5"},
            {"Buffer_Size=99999999999 End_Row=1e30", "Buffer_Size=2097151|End_Row=2147483647"},
            {"Histogram_Type=p", "Histogram_Name=histgram.ppm"},
            {"Debug_File=on Debug_File= 'Render_File=YES ' Fatal_File=x Fatal_File=no",
             "Debug_File=debug.out|Render_File=render.out|Fatal_File="},
            {"Debug_File=notes.txt Render_File=1.log", "Debug_File=notes.txt|Render_File=1.log"},
            {"+Iszène.kvn Output_File_Name=été.tga", "Input_File_Name=szène.kvn|Output_File_Name=été.tga"},
            {"Post_Frame_Return=-sx User_Abort_Return=f", "Post_Frame_Return=!S|User_Abort_Return= F"},
            {"+L" + std::string(2000, 'x'), "Library_Path=" + std::string(2000, 'x')},
        });
}

// Since `first` is made from nearly every switch at a value that is not the default, a keyword
// that is written but not read back falls to its default and shows as a difference.
TEST(Options, AWrittenIniFileReadsBackTheSame) {
    const Workspace workspace;
    // A bare semicolon starts a comment in an INI file, so the command carries \; and the writer
    // has to put the backslashes back.
    std::string arguments = R"('Post_Scene_Command=echo a\;b\;' Post_Scene_Return=!A +EF0.98765432)";
    for (const Arguments_Case& each : SWITCHES) arguments += " " + each.arguments;
    const std::string first = written_ini(workspace, arguments);
    EXPECT_THAT(first, HasSubstr("\nPost_Scene_Command=echo a\\;b\\;\n"));
    EXPECT_THAT(first, HasSubstr("\nSubset_End_Frame=0.98765432\n"));
    // A newline of our own, 79 keywords and two library paths.
    EXPECT_EQ(std::ranges::count(first, '\n'), 1 + 79 + 2);

    // The file also holds the settings from STOP, so the second run ends in the same place as the
    // first.
    workspace.write("again.ini", first);
    EXPECT_EQ(written_ini(workspace, "again"), first);
}

// "on" names the file after the scene without its folder, so a/glass.kvn gives glass.ini here;
// "no" writes nothing; normal.ini is a name although it begins with "no".
TEST(Options, CreateIniNamesItsFile) {
    const Workspace workspace;
    // The inner brackets matter: they join a char pointer to a std::string first, where two char
    // pointers could not be added.
    for (const char* value : {"on", "no", "normal.ini"}) workspace.run("+Ia/glass.kvn +GI" + (value + STOP));
    EXPECT_EQ(workspace.shell("ls").output, "glass.ini\nnormal.ini\n");
}

TEST(Options, IniSectionsAndIncludes) {
    const Workspace workspace;
    // One file mixes both line endings, a remark after a section name, a comment, switches, and a
    // last line without a newline. [High] includes [Low] of its own file in another case of
    // letters and then sets Height itself.
    workspace.write(
        "lib/sizes.ini",
        "Width=1\r\n[Low] remark\r\n; comment\r\n+W2 +H2\r\n[High]\nInclude_Ini=sizes[low]\nHeight=3");
    // In the last case +W9 is overwritten because the file comes after it: [High] takes Width=2
    // and Height=2 from [Low], then sets Height=3. The +V behind the section name in the same
    // quoted word is still read.
    expect_settings(workspace, {
                                   {"+Llib sizes", "Width=1|Height=100"},
                                   {"lib/sizes.ini[LOW]", "Width=2|Height=2"},
                                   {"+Llib +W9 'sizes[high] +V'", "Width=2|Height=3|Verbose=On"},
                               });
}

// Each step adds a file that ranks above those before it, and sets only one dimension where it
// can. The other one falling back to 100 proves that the lower file was not read as well.
TEST(Options, OnlyTheFirstDefaultIniFileIsRead) {
    const Workspace workspace;
    // The environment text stands before the command name, so it can be an assignment or a wrapper
    // such as env -u HOME.
    const auto summary = [&](const std::string& environment) {
        return workspace.shell("X11ROOT=root " + environment + " korvane" + STOP).messages;
    };
    workspace.write("root/XFree86/lib/X11/korvane31/korvane.ini", "+W1 +H1");
    EXPECT_THAT(summary(""), HasSubstr("resolution 1 by 1 "));
    workspace.write(".korvanerc", "+W2");
    EXPECT_THAT(summary(""), HasSubstr("resolution 2 by 100 "));
    // Without HOME the .korvanerc cannot be found, and the search goes on to the file below
    // X11ROOT.
    EXPECT_THAT(summary("env -u HOME"), HasSubstr("resolution 1 by 1 "));
    workspace.write("korvane.ini", "+H3");
    // A KVNINI that names no file is reported but is not fatal: the search falls through to
    // korvane.ini, which gives 100 by 3.
    EXPECT_THAT(summary("KVNINI=gone"),
                HasSubstr("Could not find 'gone' as specified in KVNINI environment.\n"));
    EXPECT_THAT(summary("KVNINI=gone"), HasSubstr("resolution 100 by 3 "));
    workspace.write("mine.ini", "+W4");
    EXPECT_THAT(summary("KVNINI=mine"), HasSubstr("resolution 4 by 100 "));
}

TEST(Options, SettledValuesShowInTheSummary) {
    // With its digit each path has 30 characters. The heading and two paths would take 17 + 30 + 1
    // + 30 = 78 columns and are broken up, while the indented second line takes 4 + 30 + 1 + 30 =
    // 65 and stays whole.
    const std::string path(29, 'p');
    // A fraction is taken of the picture's size and outlives a later whole number: with +W640,
    // +SC0.5 gives column 320 in spite of +SC10. +SR1 is row 1, but +ER1 is the fraction 1.0 and
    // so row 100. Preview sizes settle on powers of 2, 10 to 8. In a.b/c the dot belongs to the
    // folder, so the output name is c.tga.
    expect_messages(
        Workspace(), 0,
        {
            {"+Iscenes/glass.kvn +FN", "  Output file: glass.png, 24 bpp PNG\n"},
            {"+Ia.b/c +FC +UA +B9", "  Output file: c.tga, 32 bpp RLE Targa with alpha, 9 KByte buffer\n"},
            {"+Oout/pic +FP", "  Output file: out/pic.ppm,"},
            {"+Opic.dat", "  Output file: pic.dat,"},
            {"+O- +Opic", "  Output file: pic.tga,"},
            {"+W640 +SC0.5 +SC10 +EC0.75 +SR1 +ER1", "(rows 1 to 100, columns 320 to 480).\n"},
            {"+EC0.5 +EC-5 +SR7 +ER500", "(rows 7 to 100, columns 1 to 100).\n"},
            {"+SP10 +EP1", "  Mosaic preview.......On  (pixel sizes 8 to 2)\n"},
            {"+SP1 +EP8", "  Mosaic preview......Off\n"},
            {"+W640 +HTC +HS7.0", "  CPU usage histogram..On  (name: histgram.csv type: CSV, grid: 6x100)\n"},
            {"+L1" + path + " +L2" + path + " +L3" + path,
             "  Library paths: 1" + path + "\n    2" + path + " 3" + path + "\n"},
            {"+D +A",
             "  Draw Vista Buffer...Off\n  Antialiasing.........On  (Method 1, Threshold 0.300, Depth 3, "
             "Jitter 1.00)\n"},
            {"-GDd.log", "  Debug Stream to console........Off  and file d.log\n"},
        });
}

TEST(Options, Warnings) {
    const Workspace workspace;
    // The file has to exist, so that a[none] fails on its section and not on its name.
    workspace.write("a.ini", "+V");
    expect_messages(
        workspace, 0,
        {
            {"+Y", "Invalid option: +Y.\n"},
            {"+@", "The +@ switch no longer supported."},
            {"-MS", "+MS or -MS switch no longer needed.\n"},
            {"+AM3", "Unknown antialiasing method."},
            {"+Q11", "Quality settings 10 and 11 are no longer valid."},
            {"+HTz", "Unknown histogram output type 'z'.\n"},
            {"+HS", "Error occurred scanning histogram grid size ''.\n"},
            {"+EP3", "Preview_End_Size must be a power of 2. Changing to 2.\n"},
            {"Pre_Frame_Return=Z", "Bad value in shellout return 'Z'. Only 'IQUFSA' are allowed.\n"},
            {"a[none]", "Never found section [none] in file a.\n"},
            {"+GIno/where.ini", "Error opening .INI output file 'no/where.ini' - no file written.\n"},
            {"+GDno/where.log", "Couldn't write stream to file no/where.log.\n"},
            {"-F", "  Rendering to nothing! No screen or file output.\n"},
        });
}

TEST(Options, Errors) {
    const Workspace workspace;
    workspace.write("a.ini", "+V");
    // self.ini names itself as a plain option and runs into the nesting limit, whereas Include_Ini
    // has a check of its own for loops.
    workspace.write("self.ini", "self");
    workspace.write("ping.ini", "Include_Ini=pong");
    // The other spelling, ./ping.ini, gets past a comparison with "ping", so the loop is reported
    // one step later, when pong comes round again.
    workspace.write("pong.ini", "Include_Ini=./ping.ini");
    // Writing a file below folder.ini makes folder.ini a folder, which must be refused like a file
    // that cannot be opened.
    workspace.write("folder.ini/file", "");
    // An unreadable +W gives 0 and is refused, while an unreadable +H leaves the height at 100.
    // The $(seq) case expands to 26 different library folders, +L1 to +L26.
    expect_messages(workspace, 1,
                    {
                        {"=1", "\nCommand line error.\n'=' or '#' must be preceded by a keyword."},
                        {"a 'Width 3'", "\nINI file error.\nMissing '=' or '#' after Width in option."},
                        {"Wdith=3", "Bad option syntax or error opening .INI/.DEF file 'Wdith'.\n"},
                        {"folder", "error opening .INI/.DEF file 'folder'.\n"},
                        {"'+V\x7f'", "Bad option syntax"},
                        {"a a a a a a a a a a a", "too many nested .INI/.DEF files."},
                        {"self", "too many nested .INI/.DEF files."},
                        {"ping", "Include_Ini='pong' includes itself.\n"},
                        {"Include_Ini=gone", "Could not open Include_Ini='gone'.\n"},
                        {"$(seq -f +L%g 26)", "Too many library directories specified."},
                        {"+Q12", "Illegal Quality setting."},
                        {"+FD", "Dump format no longer supported.\n"},
                        {"+FR", "Raw format no longer supported.\n"},
                        {"+FX", "Unrecognized output file format x.\n"},
                        {"+GI/dev/full", "Error writing .INI output file '/dev/full'.\n"},
                        {"+W0 +GIa.ini +GAa.ini", "must be at least 1, not 0 by 100.\n"},
                        {"+W +GIa.ini +GAa.ini", "must be at least 1, not 0 by 100.\n"},
                        {"+Wx +H +Hx", "must be at least 1, not 0 by 100.\n"},
                        {"Height=-4", "must be at least 1, not 100 by -4.\n"},
                    });
    // Two cases name a.ini both as the INI output and as a log. The size has to be refused before
    // either is opened, or the user's file would be emptied.
    EXPECT_EQ(workspace.read("a.ini"), "+V");
}

TEST(Options, HelpScreens) {
    const Workspace workspace;
    // The first two cases run the same command and look for the start and the end of one long
    // text. An unknown page such as -hx or -?8 falls back to the usage page; the quotes keep the
    // shell from expanding the question mark.
    for (const auto& [arguments, expected] : std::vector<Arguments_Case>{
             {"", "Other contributors listed in the documentation.\n\nUsage: KORVANE"},
             {"", "GW - Warning stream\n"},
             {"-h", "\nUsage: KORVANE"},
             {"-h3", "\nOutput options - display related\n"},
             {"-hx", "\nUsage: KORVANE"},
             {"+V '-?6'", "\nAnimation options\n"},
             {"'-?8'", "\nUsage: KORVANE"},
         }) {
        // STOP is left out because a help screen has to end the run by itself, with exit code 0.
        const Outcome outcome = workspace.run(arguments);
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_THAT(outcome.messages, testing::StartsWith("Zendrith(tm) Ray Tracer Version 3.1g"));
        EXPECT_THAT(outcome.messages, HasSubstr(expected)) << arguments;
    }
    // +H600 and +HTC begin like the help switch but set the height and the histogram type. The
    // match spans several lines, so the dot has to match newlines too.
    EXPECT_THAT(workspace.run("'+H600 +HTC'").messages, testing::ContainsRegex("100 by 600 .*histgram.csv"));
}

}  // namespace
