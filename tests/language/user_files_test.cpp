// The files that a scene reads and writes itself.
#include "support/scene_output.h"

namespace {

// Ends in a space so that the scene's own directives can follow directly.
const std::string OPEN_DATA = "#fopen In \"data.txt\" read ";

// Each call gets a workspace of its own, so no file from an earlier check can be read by mistake.
// The result is what the scene wrote to Out, which the scene texts use without opening it.
std::string after_reading(const std::string& data, const std::string& scene_text) {
    const Workspace workspace;
    workspace.write("data.txt", data);
    return Written_By(OPEN_DATA + scene_text, workspace);
}

}  // namespace

TEST(UserFiles, GiveValuesOfEveryKind) {
    const std::string data = R"(-1.5, ++2, "a \"b\"", /* note */ <1 -2>, <1,2,3>, <1,2,3,4>, <1,2,3,4,5>)";
    // Numbers and strings are written with nothing between them, so -1.5, 2 and the string run
    // together, while each vector is followed by a space. The data also shows what reading allows:
    // a doubled plus sign, a comment between values, and a vector whose components have no comma,
    // where <1 -2> is two numbers and not a difference.
    EXPECT_EQ(after_reading(data, "#read(In, A, B, C, D, E, F, G) #write(Out, A, B, C, D, E, F, (G))"),
              "-1.52a \"b\"<1,-2> <1,2,3> <1,2,3,4> <1,2,3,4,5> ");
    // Array elements can be targets too and are filled in the order listed: L[1] gets 1 and L[0]
    // gets 2, hence "21".
    EXPECT_EQ(after_reading("1, 2", "#declare L = array[2] #read(In, L[1], L[0]) #write(Out, L[0], L[1])"),
              "21");
}

TEST(UserFiles, CloseWithTheirLastValue) {
    // The loop relies on the file identifier vanishing together with the last value. If the file
    // closed only at the next attempt to read, the body would run once more with nothing to read.
    const std::string loop = "#while (defined(In)) #read(In, A) #write(Out, A) #end";
    EXPECT_EQ(after_reading("1, 2, 3\n", loop), "123");
    EXPECT_EQ(after_reading("1 -2\n3 4", loop), "1-234");
    // Only A finds a value. B keeps the 7 it had, C stays undefined, and In is closed, which gives
    // 1, 7, 0, 0.
    EXPECT_EQ(
        after_reading("1", "#declare B = 7; #read(In, A, B, C) #write(Out, A, B, defined(C), defined(In))"),
        "1700");
    EXPECT_EQ(after_reading("", "#read(In, A) #write(Out, defined(A), defined(In))"), "00");
}

TEST(UserFiles, ReadBackWhatWasWrittenAndAppended) {
    // The second opening for writing discards the 9, and the one for appending keeps x and y.
    // #undef must finish the file just as #fclose does, or the later steps would not find the
    // vectors. Closing an unknown name does nothing. The weights 1, 2 and 3 show that x, y and z
    // come back in the order they were written.
    EXPECT_EQ(Written_By(R"(
        #fopen F "data.txt" write #write(F, 9) #fclose F
        #fopen F "data.txt" write #write(F, x, y) #undef F
        #fopen F "data.txt" append #write(F, z) #fclose Unknown
        #fopen In "data.txt" read #read(In, A, B, C) #write(Out, A + 2 * B + 3 * C))"),
              "<1,2,3> ");
}

TEST(UserFiles, ReportBadDataWithItsOwnLine) {
    // Bad data is reported with the name and line of the data file. The last case differs: both
    // values are sound, but A is read twice and cannot turn from a float into a string, so the
    // error belongs to the scene.
    const Scene_Message cases[] = {
        {"1,\n\nword", "word <----ERROR\n\ndata.txt:3: error: float, vector, or string literal expected"},
        {"#error \"\"", "float, vector, or string literal expected but # found"},
        {"--1", "float constant expected but - found"},
        {"<1>", "float constant expected but > found"},
        {"<1, 2", "vector expected but End of File found"},
        {"<1,2,3,4,5,6>", "Vector data too long"},
        {"1, \"a\"", "scene.kvn:1: error: Attempted to redefine float identifier as string identifier."},
    };
    const Workspace workspace;
    for (const auto& [data, message] : cases) {
        workspace.write("data.txt", data);
        EXPECT_THAT(workspace.render(OPEN_DATA + "#read(In, A, A)").messages, HasSubstr(message));
    }
}

TEST(UserFiles, RefuseMisuse) {
    // The scene file itself serves as a file that is sure to exist.
    const std::string reading = "#fopen F \"scene.kvn\" read ";
    const std::string writing = "#fopen F \"new.txt\" write ";
    // Two cases close F from inside the arguments of a #write or an array index of a #read. The
    // file is open when the directive starts but gone when it is used, so checking it once at the
    // start would not be enough.
    Expect_Errors({
        {"#fopen F \"none.txt\" read", "Cannot open user file none.txt.\n"},
        {"#fopen F \"no/folder\" write", "Cannot open user file no/folder.\n"},
        {"#fopen F \"a\" open", "read or write expected"},
        {writing + writing, "undeclared identifier expected but file identifier found"},
        {"#write(F, 1)", "file identifier expected"},
        {writing + "#write(F, rgb 1)", "string or expression expected"},
        {writing + "#write(F, 1 2)", "comma or right paren expected"},
        {writing + "#write(F, #fclose F 1)", "Cannot write to user file new.txt.\n"},
        {writing + "#read(F, A)", "Cannot read from user file new.txt.\n"},
        {reading + "#write(F, 1)", "Cannot write to user file scene.kvn.\n"},
        {reading + "#read(F, box)", "undeclared identifier expected but box found"},
        {reading + "#declare L = array[1] #read(F, L[#fclose F 0])",
         "float, vector, or string literal expected"},
    });
}

TEST(UserFiles, FailOnAFullDisk) {
    // On Linux /dev/full opens normally but fails every write for lack of space. A short output
    // can sit in a buffer, so the failure may show only when the buffer is emptied: at the end of
    // the scene, at #fclose, at #undef, or when a long loop fills it. Each of these moments must
    // report it.
    const std::string started = ANY_OBJECT + "#fopen F \"/dev/full\" write #write(F, 1) ";
    const std::string message = "Cannot write to user file /dev/full.\n";
    Expect_Errors({{started, message},
                   {started + "#fclose F", message},
                   {started + "#undef F", message},
                   {started + "#while (1) #write(F, 1) #end", message}});
}
