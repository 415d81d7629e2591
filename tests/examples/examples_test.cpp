// Renders the example scenes and the examples in the manual, so that neither goes stale.
#include <fstream>
#include <sstream>

#include "support/bounding.h"

namespace {

namespace fs = std::filesystem;

// Turns the files found in the source tree into test parameters, so a new scene or page is covered
// without a change here. Each scene is rendered at a tiny size, checked for warnings and
// blankness, and compared with and without bounding. Each manual page has its code examples
// rendered and its local links looked up. Both suites pass the same library paths to the renderer.
const fs::path SOURCE = KORVANE_SOURCE_DIR;
const std::string LIBRARIES =
    "+L/usr/share/fonts/truetype/dejavu \"+L" + (SOURCE / "scenes").string() + "\" ";

std::string contents(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

std::vector<fs::path> files_in(const char* folder, const char* extension, std::vector<fs::path> files = {}) {
    for (const auto& entry : fs::directory_iterator(SOURCE / folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    // The order in which a directory is read is unspecified; sorting keeps the order of the tests
    // steady.
    std::ranges::sort(files);
    return files;
}

// Each stretch of `text` that lies between the two marks.
std::vector<std::string> between(const std::string& text, const std::string& opening,
                                 const std::string& closing) {
    std::vector<std::string> found;
    for (auto start = text.find(opening); start != std::string::npos; start = text.find(opening, start)) {
        start += opening.size();
        // Without a closing mark the count becomes huge and `substr` takes the rest of the text.
        found.push_back(text.substr(start, text.find(closing, start) - start));
    }
    return found;
}

// GoogleTest wants unique names made of letters, digits and underscores, so the file stems must be
// like that within each suite.
std::string test_name(const testing::TestParamInfo<fs::path>& info) { return info.param.stem(); }

using ExampleScene = testing::TestWithParam<fs::path>;

TEST_P(ExampleScene, RendersCleanlyAndTheSameWithoutBounding) {
    const std::string text = contents(GetParam());
    std::string switches = LIBRARIES + "+W24 +H18 ";
    // A scene can carry its own switches in such a comment; they follow the common ones.
    for (const std::string& own : between(text, "// Switches: ", "\n")) switches += own;

    const Outcome outcome = Render(text, switches);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.messages;
    EXPECT_THAT(outcome.messages, Not(HasSubstr("warning:")));
    const auto [darkest, brightest] = std::ranges::minmax(outcome.picture.pixels);
    // A picture of one single colour fails, since it would make the comparisons below prove
    // little.
    EXPECT_NE(darkest, brightest);

    // Random numbers are drawn pixel by pixel in the same order whatever finds the hits, so scenes that draw
    // them must not change either.
    for (const char* camera :
         {"", "camera { orthographic location <3, 9, -12> right 12 * x up 9 * y look_at 0 }"}) {
        // The empty string keeps the scene's own camera. With the second set of switches this
        // makes four comparisons for each scene.
        Expect_Bounding_To_Be_Invisible(text + camera, switches);
        Expect_Bounding_To_Be_Invisible(text + camera, switches + " +A +R2");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExampleScene, testing::ValuesIn(files_in("scenes", ".kvn")), test_name);

using ManualPage = testing::TestWithParam<fs::path>;

TEST_P(ManualPage, ExamplesRenderAndLinksLeadSomewhere) {
    const std::string page = contents(GetParam());
    for (const std::string& example : between(page, "```kvn\n", "```")) {
        // The light is added here so that the examples in the manual need not contain one.
        const Outcome outcome =
            Render(example + "light_source { <20, 30, -40>, rgb 1 }", LIBRARIES + "+W8 +H6");
        EXPECT_EQ(outcome.exit_code, 0) << example << outcome.messages;
    }
    for (const std::string& target : between(page, "](", ")")) {
        if (target.starts_with("https:")) continue;
        // The part from `#` on is dropped and only the file is checked. A link within the page
        // leaves an empty name, which checks the page's folder.
        EXPECT_TRUE(fs::exists(GetParam().parent_path() / target.substr(0, target.find('#')))) << target;
    }
}

INSTANTIATE_TEST_SUITE_P(Manual, ManualPage,
                         testing::ValuesIn(files_in("docs", ".md", {SOURCE / "README.md"})), test_name);

}  // namespace
