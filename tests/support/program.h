// The fixture that runs the real program in a temporary folder and hands back what it said and drew.
#pragma once

#include <gmock/gmock.h>
#include <sys/types.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::Not;

// Red, green and blue in [0, 1].
using Pixel = std::array<double, 3>;

// One step of an 8-bit channel, with room for rounding.
constexpr double ONE_LEVEL = 1.01 / 255;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // top row first

    const Pixel& at(int x, int y) const { return pixels.at(y * width + x); }
    // The pixel whose ray runs along the camera's axis, for an even width and height.
    const Pixel& centre() const { return at(width / 2, height / 2 - 1); }
};

// Decodes a binary PPM; the picture holds the complete rows only.
Picture Decode_Ppm(const std::string& bytes);

// The number of pixels in which a channel differs by more than `tolerance`; all of them for unequal sizes.
int Different_Pixels(const Picture& a, const Picture& b, double tolerance = 0);

testing::Matcher<const Pixel&> Is_Colour(const Pixel& expected, double tolerance = ONE_LEVEL);
testing::Matcher<const Pixel&> Is_Grey(double level, double tolerance = ONE_LEVEL);

struct Outcome {
    int exit_code = -1;    // 128 + n after signal n
    std::string messages;  // the standard error
    std::string output;    // the standard output
    Picture picture;       // filled by `render`
};

// A temporary folder that is the working and home directory of the commands run in it.
class Workspace {
public:
    Workspace();
    Workspace(const Workspace&) = delete;
    ~Workspace();

    std::filesystem::path path(const std::string& name) const { return folder / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;

    // Runs a shell command, with `korvane` on its path. A sanitizer report or a hang fails the test.
    Outcome shell(const std::string& command) const { return finish(start(command)); }
    Outcome run(const std::string& arguments) const { return shell("exec korvane " + arguments); }

    // Renders the text as scene.kvn into scene.ppm, 32 x 32 unless `switches` say otherwise.
    Outcome render(const std::string& scene_text, const std::string& switches = "") const;
    // The same for a scene that must render without an error.
    Picture picture(const std::string& scene_text, const std::string& switches = "") const;

    // For a command that is acted on while it runs. Begin it with `exec` to get the program's own id.
    pid_t start(const std::string& command) const;
    Outcome finish(pid_t process) const;

private:
    std::filesystem::path folder;
};

// The start of a shell command that loads the shared library at `path` into the program ahead of the others.
std::string Preloading(const std::string& path);

inline Outcome Render(const std::string& scene_text, const std::string& switches = "") {
    return Workspace().render(scene_text, switches);
}

inline Picture Render_Picture(const std::string& scene_text, const std::string& switches = "") {
    return Workspace().picture(scene_text, switches);
}

// A scene, and a piece of the message that it must give.
struct Scene_Message {
    std::string scene_text;
    std::string message;
};

// Each scene must end with its message and exit code 1.
void Expect_Errors(const std::vector<Scene_Message>& cases);

// Each scene must give its message and still render.
void Expect_Messages(const std::vector<Scene_Message>& cases);
