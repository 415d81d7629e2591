// Runs commands through the shell and reads their pictures back.
#include "support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr unsigned HANG_SECONDS = 240;

// The process number keeps the captures of several commands in one folder apart.
std::string capture_name(pid_t process, const char* stream) { return "." + std::to_string(process) + stream; }

void expect_each(const std::vector<Scene_Message>& cases, int exit_code) {
    const Workspace workspace;
    for (const auto& [scene_text, message] : cases) {
        const Outcome outcome = workspace.render(scene_text, "+W4 +H4");
        EXPECT_EQ(outcome.exit_code, exit_code) << scene_text.substr(0, 500);
        EXPECT_THAT(outcome.messages, HasSubstr(message)) << scene_text.substr(0, 500);
    }
}

}  // namespace

// Gives an empty picture for anything without a P6 header. The height is recounted from the pixels
// present, so a picture cut short keeps its full rows: 100 pixels at width 32 become 3 rows.
Picture Decode_Ppm(const std::string& bytes) {
    std::istringstream in(bytes);
    Picture picture;
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    if (!in || magic != "P6" || picture.width < 1) return {};
    in.get();
    while (true) {
        Pixel pixel;
        for (double& channel : pixel) {
            // Above 255 a channel takes two bytes, the high one first: 1, 0 is 256.
            const int high = maximum > 255 ? in.get() : 0;
            channel = (high * 256.0 + in.get()) / maximum;
        }
        // Reading past the end sets the stream's failure state, so a partial pixel is dropped.
        if (!in) break;
        picture.pixels.push_back(pixel);
    }
    picture.height = static_cast<int>(picture.pixels.size()) / picture.width;
    picture.pixels.resize(picture.width * picture.height);
    return picture;
}

int Different_Pixels(const Picture& a, const Picture& b, double tolerance) {
    if (a.width != b.width || a.height != b.height) {
        // Pictures of different sizes count as different in all pixels of both.
        return static_cast<int>(a.pixels.size() + b.pixels.size());
    }
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const auto differs = [&](int c) { return std::abs(a.pixels[i][c] - b.pixels[i][c]) > tolerance; };
        count += differs(0) || differs(1) || differs(2);
    }
    return count;
}

testing::Matcher<const Pixel&> Is_Colour(const Pixel& expected, double tolerance) {
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

testing::Matcher<const Pixel&> Is_Grey(double level, double tolerance) {
    return Is_Colour({level, level, level}, tolerance);
}

std::string Preloading(const std::string& path) {
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer's runtime would rather come first, but these libraries only count or refuse a few calls.
    const std::string order = "ASAN_OPTIONS=verify_asan_link_order=0 ";
#else
    const std::string order;
#endif
    return order + "LD_PRELOAD=" + path + " ";
}

Workspace::Workspace() {
    // mkdtemp replaces the six X in place, so it needs a writable string that ends in them.
    std::string name = std::filesystem::temp_directory_path() / "korvane-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    folder = name;
}

Workspace::~Workspace() { std::filesystem::remove_all(folder); }

void Workspace::write(const std::string& name, const std::string& contents) const {
    std::filesystem::create_directories(path(name).parent_path());
    std::ofstream(path(name), std::ios::binary) << contents;
}

// A missing file reads as empty text, which Decode_Ppm turns into an empty picture.
std::string Workspace::read(const std::string& name) const {
    std::ostringstream contents;
    contents << std::ifstream(path(name), std::ios::binary).rdbuf();
    return contents.str();
}

pid_t Workspace::start(const std::string& command) const {
    // Without this the child would inherit unwritten output, which could then be written twice.
    std::fflush(nullptr);
    const pid_t process = fork();
    if (process != 0) return process;

    const std::string program_folder = std::filesystem::path(KORVANE_PROGRAM).parent_path();
    setenv("PATH", (program_folder + ":" + std::getenv("PATH")).c_str(), 1);
    // Keeps settings in the user's real home folder out of the tests.
    setenv("HOME", folder.c_str(), 1);
    for (const char* name : {"KVNINI", "DISPLAY", "X11ROOT"}) unsetenv(name);
    // The alarm outlives execl, so SIGALRM ends a command that hangs, and finish reports it.
    alarm(HANG_SECONDS);
    // getpid here is the number that fork gave the parent, so finish reads the same files.
    if (chdir(folder.c_str()) == 0 && std::freopen("/dev/null", "r", stdin) &&
        std::freopen(capture_name(getpid(), ".out").c_str(), "w", stdout) &&
        std::freopen(capture_name(getpid(), ".err").c_str(), "w", stderr)) {
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    }
    // Reached if a step above failed. _exit skips the exit handlers that the child copied from the
    // test program.
    _exit(127);
}

Outcome Workspace::finish(pid_t process) const {
    int status = 0;
    waitpid(process, &status, 0);
    // A command ended by a signal gets 128 plus the signal's number, as in a shell: 139 for signal
    // 11.
    const Outcome outcome = {.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                             .messages = read(capture_name(process, ".err")),
                             .output = read(capture_name(process, ".out"))};
    EXPECT_NE(outcome.exit_code, 128 + SIGALRM) << "the command hung";
    EXPECT_THAT(outcome.messages, Not(testing::AnyOf(HasSubstr("Sanitizer"), HasSubstr("runtime error:"))));
    return outcome;
}

Outcome Workspace::render(const std::string& scene_text, const std::string& switches) const {
    write("scene.kvn", scene_text);
    // A render that fails must not be credited with the picture of the one before.
    std::filesystem::remove(path("scene.ppm"));
    // The caller's switches come last and override these, which is how expect_each gets 4 by 4
    // pixels.
    Outcome outcome = run("+Iscene.kvn +FP +W32 +H32 " + switches);
    outcome.picture = Decode_Ppm(read("scene.ppm"));
    return outcome;
}

Picture Workspace::picture(const std::string& scene_text, const std::string& switches) const {
    const Outcome outcome = render(scene_text, switches);
    // EXPECT lets the test go on, so after a failure the caller may get an empty picture.
    EXPECT_EQ(outcome.exit_code, 0) << outcome.messages;
    EXPECT_FALSE(outcome.picture.pixels.empty());
    return outcome.picture;
}

void Expect_Errors(const std::vector<Scene_Message>& cases) { expect_each(cases, 1); }

void Expect_Messages(const std::vector<Scene_Message>& cases) { expect_each(cases, 0); }
