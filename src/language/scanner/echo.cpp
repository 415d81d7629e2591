// A ring of the stretches of text between the last jumps of the scanner.
#include "language/scanner/echo.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::size_t ECHO_LINE_COUNT = 5;

// A longer source line takes several echo lines.
constexpr std::size_t ECHO_LINE_LENGTH = 181;

// Both are ample to fill the echo lines.
constexpr std::size_t STRETCHES_KEPT = 64;
constexpr std::size_t CHARACTERS_USED = 4096;

struct Stretch {
    Shared<const Source_File> file;
    std::string_view text;
};

struct Echo_Ring {
    std::array<Stretch, STRETCHES_KEPT> stretches;
    std::size_t oldest = 0;
};

Echo_Ring ring;

std::string_view tail(std::string_view text) {
    return text.substr(text.size() - std::min(text.size(), CHARACTERS_USED));
}

}  // namespace

void Add_To_Echo(Shared<const Source_File> file, std::string_view text) {
    ring.stretches[ring.oldest] = {std::move(file), text};
    ring.oldest = (ring.oldest + 1) % STRETCHES_KEPT;
}

std::string Echoed_Lines(std::string_view latest, bool at_end) {
    std::string text;
    for (std::size_t age = 0; age < STRETCHES_KEPT; ++age) {
        text += tail(ring.stretches[(ring.oldest + age) % STRETCHES_KEPT].text);
    }
    text += tail(latest);
    std::erase(text, '\0');
    if (at_end) text.erase(text.find_last_not_of(" \t\r\n") + 1);

    std::vector<std::size_t> line_starts = {0};
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (text[i - 1] == '\n' || i - line_starts.back() == ECHO_LINE_LENGTH) line_starts.push_back(i);
    }
    return text.substr(line_starts[line_starts.size() - std::min(line_starts.size(), ECHO_LINE_COUNT)]);
}

void Clear_Echo() { ring = {}; }
