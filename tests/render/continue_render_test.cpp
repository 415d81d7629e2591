// Continuing a render must give the picture of an uninterrupted one, or refuse and leave the file alone.
#include <sys/wait.h>
#include <zlib.h>

#include <csignal>
#include <thread>

#include "core/byte_reader.h"
#include "support/program.h"
#include "support/running.h"

namespace {

// The transparent end of the colour map gives the alpha channel values other than 1, so that files
// with alpha differ from those without.
const std::string SCENE = R"(
    camera { location -3*z }
    light_source { <5, 5, -5> rgb 1 }
    sphere { 0, 1.2 pigment { granite color_map { [0 rgb <1, 0.6, 0.2>] [1 rgbt <0, 0.3, 1, 0.8>] } } }
)";

struct Output_Type {
    std::string switches;
    // Set for the type whose bytes depend on where its stream was flushed; such files are compared
    // after inflating, the others byte by byte.
    bool compressed = false;
};

// Other tests take the PNG as TYPES[3] and the first three by index too, so the order matters.
const Output_Type TYPES[] = {{"+FT"}, {"+FC"}, {"+FP"}, {"+FN", true}};

// The header and the inflated rows, which do not depend on where the stream was flushed. Other programs
// would refuse the file of a window, which has fewer rows than it announces.
std::string inflated(const std::string& png) {
    // A PNG chunk starts with four bytes of length before its name, hence the step back by 4.
    const std::size_t header_size = png.find("IDAT") - 4;
    Byte_Reader in({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, "broken PNG");
    std::vector<Bytef> data;
    // After the length, bytes() returns the name and the data, and the name is dropped by starting
    // at 4. The skip in the loop head passes the four bytes of checksum. Whatever follows the
    // header is taken as image data, which works because the closing IEND chunk is empty.
    for (in.skip(header_size); !in.at_end(); in.skip(4)) {
        const auto chunk = in.bytes(4 + in.u32_big());
        data.insert(data.end(), chunk.begin() + 4, chunk.end());
    }
    std::vector<char> rows(1 << 20);
    // On entry the size is the room in the buffer, on return the number of bytes inflated. Rows of
    // more than 1 MiB would not fit, and the expectation on Z_OK would fail.
    uLongf size = rows.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, data.data(), data.size()), Z_OK);
    return png.substr(0, header_size) + std::string(rows.data(), size);
}

class Continuing : public testing::Test {
protected:
    // The framework builds a new fixture for each test, so a test that rewrites the scene does not
    // disturb the next one.
    Continuing() { workspace.write("scene.kvn", SCENE); }

    static std::string command(const std::string& switches) {
        // With exec the renderer takes the place of the shell and keeps its process number, so the
        // signals sent by the tests reach the render itself. The caller's switches come last, so
        // that they can override the size given here.
        return "exec korvane +Iscene.kvn +Oa.out +W40 +H30 " + switches;
    }
    Outcome render(const std::string& switches) const { return workspace.shell(command(switches)); }
    std::string decoded(const Output_Type& type) const {
        return type.compressed ? inflated(workspace.read("a.out")) : workspace.read("a.out");
    }

    std::string uninterrupted(const Output_Type& type, const std::string& switches = "") const {
        EXPECT_EQ(render(type.switches + " " + switches).exit_code, 0);
        std::string picture = decoded(type);
        EXPECT_FALSE(picture.empty());
        // Removed so that the next render, which may carry +C, does not find a finished picture.
        std::filesystem::remove(workspace.path("a.out"));
        return picture;
    }

    // Sends the signal once the file has grown by some rows.
    Outcome interrupt(const std::string& switches, int signal) const {
        const auto size = [&] { return workspace.read("a.out").size(); };
        // The goal counts from the present size, so a continued render has to add 2000 bytes of
        // its own too. After about 20 seconds the signal is sent regardless, so a stuck render
        // cannot hang the test here.
        const std::size_t goal = size() + 2000;
        const pid_t process = workspace.start(command(switches));
        for (int waited = 0; waited < 20000 && size() < goal; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(process, signal);
        return workspace.finish(process);
    }

    Workspace workspace;
};

long pixels_traced(const Outcome& outcome) {
    // The last label in the text is the one that counts, and 7 is its length. A run that printed
    // no statistics gives 0.
    const std::size_t label = outcome.messages.rfind("Pixels:");
    return label == std::string::npos ? 0 : std::atol(outcome.messages.c_str() + label + 7);
}

TEST_F(Continuing, In_Several_Steps_Traces_Each_Row_Once) {
    for (const Output_Type& type : TYPES) {
        SCOPED_TRACE(type.switches);
        const std::string expected = uninterrupted(type);
        // With no file to continue, +C must start a new one, here with rows 1 to 7.
        EXPECT_THAT(render(type.switches + " +C +ER7").messages, HasSubstr("Opening new output file"));
        // Rows 8 to 19 are 12 rows of 40 pixels. The last run then has rows 20 to 30 left, which
        // are 11; a row traced twice or left out would change these counts.
        EXPECT_EQ(pixels_traced(render(type.switches + " +C +ER19")), 40 * 12);
        const Outcome last = render(type.switches + " +C");
        EXPECT_THAT(last.messages, HasSubstr("Resuming interrupted trace from"));
        EXPECT_EQ(pixels_traced(last), 40 * 11);
        EXPECT_EQ(decoded(type), expected);

        // With nothing left to do, nothing is added.
        EXPECT_EQ(render(type.switches + " +C").exit_code, 0);
        EXPECT_EQ(decoded(type), expected);
        EXPECT_FALSE(workspace.exists("scene.tpn"));
    }
}

TEST_F(Continuing, Windows_And_Fields) {
    for (const Output_Type& type : TYPES) {
        for (const std::string switches : {" +SR9 +SC5 +EC30", " +UF", " +UF +UO"}) {
            const std::string expected = uninterrupted(type, switches);
            // The first run stops after row 15 and the second goes on with the same window or
            // fields but without the early end.
            render(type.switches + switches + " +ER15");
            render(type.switches + switches + " +C");
            // Compared as a truth value so that a failure does not print whole binary files; the
            // switches name the case instead.
            EXPECT_TRUE(decoded(type) == expected) << type.switches << switches;
        }
    }
}

TEST_F(Continuing, The_File_Decides_Size_Alpha_And_Depth) {
    const Output_Type png = TYPES[3];
    // Each case holds the type, the switches that start the file and the contradicting ones that
    // continue it. In the third, a file of 40 by 30 is continued with +W20 +H10 and must still end
    // up as 40 by 30.
    const std::tuple<Output_Type, std::string, std::string> cases[] = {
        {TYPES[0], "", "+FC +UA"},
        {TYPES[1], "+UA", "+FT"},
        {TYPES[2], "", "+FP +W20 +H10"},
        {png, "+FN12 +UA", "+FN"},
        {png, "+FN5", "+FN16 +UA +W80 +H70"},
    };
    for (const auto& [type, first, second] : cases) {
        const std::string expected = uninterrupted(type, first);
        render(type.switches + " +ER7 " + first);
        render("+C " + second);
        EXPECT_EQ(decoded(type), expected) << first << " then " << second;
    }

    const std::string grey_scene = SCENE + "global_settings { hf_gray_16 }";
    // The scene text is swapped between the two runs, in both directions, so that the depth asked
    // for by hf_gray_16 contradicts the file already begun.
    for (const auto& [first, second] : {std::pair(SCENE, grey_scene), std::pair(grey_scene, SCENE)}) {
        workspace.write("scene.kvn", first);
        const std::string expected = uninterrupted(png);
        render("+FN +ER7");
        workspace.write("scene.kvn", second);
        render("+FN +C");
        EXPECT_EQ(decoded(png), expected);
    }
}

TEST_F(Continuing, After_An_Interrupt_And_A_Kill) {
    for (const Output_Type& type : TYPES) {
        SCOPED_TRACE(type.switches);
        // A larger picture than in the other tests, so that both signals can come before the
        // render is done.
        const std::string switches = type.switches + " +W200 +H300";
        const std::string expected = uninterrupted(type, switches);
        interrupt(switches, SIGINT);
        interrupt(switches + " +C", SIGKILL);
        const Outcome last = render(switches + " +C");
        // The kill may fall into a write.
        if (last.exit_code != 0) EXPECT_THAT(last.messages, HasSubstr("Error reading aborted data file."));
        else EXPECT_TRUE(decoded(type) == expected);
        // Less than the full 60000 pixels means that the last run did not start over.
        EXPECT_LT(pixels_traced(last), 200 * 300);
    }
}

// The line that a verbose render says it is on, counted from 1 at the first row it renders.
int line_in_progress(const std::string& messages) {
    const std::string label = "Rendering line";
    const std::size_t place = messages.rfind(label);
    return place == std::string::npos ? 0 : std::atoi(messages.c_str() + place + label.size());
}

// A render that is stopped in the middle gives up no finished row to an interrupt, and to a kill no more
// than the rows that the type holds back. How many the file kept shows in what is left to trace.
TEST_F(Continuing, Keeps_The_Finished_Rows) {
    // The PNG writer flushes after each 6400 pixels, which at a width of 200 is 32 rows. A kill
    // can lose that many.
    constexpr int PNG_ROWS_PER_FLUSH = 6400 / 200;
    // +SR21 leaves out rows 1 to 20, and +SC3 leaves columns 3 to 200, which are 198. These
    // constants must change along with the switches below.
    constexpr int FIRST_ROW = 20;
    constexpr int COLUMNS = 198;
    const std::string size = " +W200 +H30000 +SR21 +SC3 ";
    for (const Output_Type& type : TYPES) {
        SCOPED_TRACE(type.switches);
        const int rows_held_back = type.compressed ? PNG_ROWS_PER_FLUSH : 1;
        // Continues up to last_row and works back from the pixels that this took. If the file had
        // kept 50 rows and last_row is 60, ten rows or 1980 pixels are traced, and 60 - 10 gives
        // 50. It changes the file, which then ends at last_row.
        const auto rows_kept = [&](int last_row) {
            const Outcome outcome = render(type.switches + size + "+C +ER" + std::to_string(last_row));
            EXPECT_EQ(outcome.exit_code, 0) << outcome.messages;
            return last_row - pixels_traced(outcome) / COLUMNS;
        };

        const Outcome interrupted = interrupt(type.switches + size, SIGINT);
        EXPECT_EQ(interrupted.exit_code, 2);
        // The integer division drops the pixels of the row that the interrupt cut short, which
        // leaves the last finished row.
        const int finished = FIRST_ROW + static_cast<int>(pixels_traced(interrupted) / COLUMNS);
        const int continued_from = finished + 10;
        // An interrupt may lose no finished row, whatever the type holds back. The call also
        // leaves a file that ends at continued_from, where the next render takes over.
        EXPECT_EQ(rows_kept(continued_from), finished);

        // Stopped first, it cannot die inside a write.
        const pid_t process = workspace.start(command(type.switches + size + "+C +V"));
        const std::string messages = "." + std::to_string(process) + ".err";  // where the fixture puts them
        // Over 100 rows must have begun, several times the 32 that a PNG may hold back, so the
        // bounds below can tell a file that was flushed from one that was not.
        ASSERT_TRUE(Wait_Until([&] { return line_in_progress(workspace.read(messages)) > 100; }));
        kill(process, SIGSTOP);
        int status = 0;
        // Returns once the process has really stopped. From then on neither the messages nor the
        // picture can change, so the line read next belongs to the state in which it is killed.
        waitpid(process, &status, WUNTRACED);
        const int line = continued_from + line_in_progress(workspace.read(messages));
        kill(process, SIGKILL);
        workspace.finish(process);
        const int kept = rows_kept(line + 10);
        EXPECT_GE(kept, line - rows_held_back);
        EXPECT_LE(kept, line);

        const std::string continued = decoded(type);
        std::filesystem::remove(workspace.path("a.out"));
        EXPECT_TRUE(continued == uninterrupted(type, size + "+ER" + std::to_string(line + 10)));
    }
}

TEST_F(Continuing, A_Cut_Off_Png_Keeps_Its_Flushed_Rows) {
    const Output_Type png = {"+FN +W640", true};
    render(png.switches);
    const std::string whole = workspace.read("a.out");
    const std::string expected = decoded(png);
    const std::size_t first_chunk = whole.find("IDAT") - 4;
    // The search starts 8 bytes on, behind the first chunk's length and name, or it would find the
    // same label again.
    const std::size_t second_chunk = whole.find("IDAT", first_chunk + 8) - 4;
    // At a width of 640 a flush comes after 6400 / 640 = 10 rows, so the first chunk holds 10. A
    // cut before it leaves nothing, and a cut 50 bytes into the second still leaves 10, with 640 *
    // 20 pixels to trace.
    for (const auto& [size, rows_kept] :
         {std::pair(first_chunk, 0), {second_chunk, 10}, {second_chunk + 50, 10}}) {
        workspace.write("a.out", whole.substr(0, size));
        EXPECT_EQ(pixels_traced(render(png.switches + " +C")), 640 * (30 - rows_kept));
        EXPECT_TRUE(decoded(png) == expected);
    }
}

TEST_F(Continuing, A_Damaged_File_Is_Refused_And_Kept) {
    for (const Output_Type& type : TYPES) {
        render(type.switches + " +ER20");
        std::string damaged = workspace.read("a.out");
        // One changed bit in the middle spoils the check on a PNG, while the types without one
        // lose their last byte and so end in an incomplete row.
        if (type.compressed) damaged[damaged.size() / 2] ^= 1;
        else damaged.pop_back();
        workspace.write("a.out", damaged);
        const Outcome outcome = render(type.switches + " +C");
        EXPECT_EQ(outcome.exit_code, 1) << type.switches;
        EXPECT_THAT(outcome.messages, HasSubstr("Error reading aborted data file."));
        // The refusal must leave the file exactly as it was, so that the user loses nothing.
        EXPECT_EQ(workspace.read("a.out"), damaged);
    }
    // The header promises rows of 400000000 pixels, or 1.2 GB each, but only three bytes follow.
    // The width of a damaged file must end in the same message.
    workspace.write("a.out", "P6 400000000 30 255\nabc");
    EXPECT_THAT(render("+FP +C").messages, HasSubstr("Error reading aborted data file."));
}

// A file named like the standard output is no partial picture of it.
TEST_F(Continuing, Not_On_The_Standard_Output) {
    for (const Output_Type& type : TYPES) {
        render(type.switches + " +ER10");
        workspace.shell("mv a.out stdout");
        const std::string partial = workspace.read("stdout");
        const Outcome outcome = workspace.shell("exec korvane +Iscene.kvn +W40 +H30 +C +O- " + type.switches);
        EXPECT_EQ(outcome.exit_code, 0) << type.switches;
        EXPECT_THAT(outcome.messages, HasSubstr("Error opening continue trace output file."));
        // The render goes on after the message, from the first row, and traces all 1200 pixels.
        EXPECT_EQ(pixels_traced(outcome), 40 * 30);
        EXPECT_EQ(workspace.read("stdout"), partial);
    }
}

TEST_F(Continuing, A_Png_That_Cannot_Be_Continued_Is_Set_Aside_For_A_Fresh_Start) {
    const std::string expected = uninterrupted(TYPES[3]);
    // Four colours are few enough for pnmtopng to write a palette, a kind of PNG that the renderer
    // does not write itself.
    workspace.write("four.ppm", "P3 2 2 255  255 0 0  0 255 0  0 0 255  255 255 0\n");
    const std::string palette = workspace.shell("pnmtopng four.ppm").output;
    ASSERT_FALSE(palette.empty());
    for (const std::string& other : {palette, std::string("not a picture")}) {
        workspace.write("a.out", other);
        EXPECT_EQ(pixels_traced(render("+FN +C")), 40 * 30);
        EXPECT_EQ(decoded(TYPES[3]), expected);
        EXPECT_EQ(workspace.read("scene.tpn"), other);
        // A leftover scene.tpn beside a.out would stop the next pass, as the test below shows for
        // two such files.
        std::filesystem::remove(workspace.path("scene.tpn"));
    }
}

TEST_F(Continuing, A_Png_Left_Under_Its_Temporary_Name) {
    const std::string expected = uninterrupted(TYPES[3]);
    render("+FN +ER20");
    workspace.shell("cp a.out scene.tpn");
    // Both names now hold the same picture, and the render stops instead of choosing one.
    const Outcome both = render("+FN +C");
    EXPECT_EQ(both.exit_code, 1);
    EXPECT_THAT(both.messages, HasSubstr("Please delete either"));

    workspace.shell("rm a.out");
    // With only scene.tpn left, the 20 rows in it are taken up and 10 are traced. The result ends
    // up under the proper name.
    EXPECT_EQ(pixels_traced(render("+FN +C")), 40 * 10);
    EXPECT_EQ(decoded(TYPES[3]), expected);
    EXPECT_FALSE(workspace.exists("scene.tpn"));
}

}  // namespace
