// A ring of the stretches of text between the last jumps of the scanner.
#include "language/scanner/echo.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t ECHO_LINE_COUNT = 5;

// A longer source line takes several echo lines.
constexpr std::size_t ECHO_LINE_LENGTH = 181;

// The most that the echo lines can show, line feeds included.
constexpr std::size_t ECHO_CHARACTERS = ECHO_LINE_COUNT * ECHO_LINE_LENGTH;

// Every stretch kept shows a character at least, so this many hold the echo lines however often the scanner
// jumped within them.
constexpr std::size_t STRETCHES_KEPT = ECHO_CHARACTERS;

// NULs are read but never shown.
constexpr std::string_view HIDDEN = {"\0", 1};
constexpr std::string_view TRAILING_BLANKS = {" \t\r\n\0", 5};

struct Stretch {
    Shared<const Source_File> file;
    std::string_view text;
    std::size_t column = 0;  // of its first character on its echo line
};

struct Echo_Ring {
    std::array<Stretch, STRETCHES_KEPT> stretches;
    std::size_t oldest = 0;
    std::size_t column = 0;  // where the text after the newest stretch starts
};

Echo_Ring ring;

std::size_t shown_length(std::string_view text) { return text.size() - std::ranges::count(text, '\0'); }

// The column on its echo line after `text`, which starts at `column`.
std::size_t column_after(std::size_t column, std::string_view text) {
    // The forward search is the quick one; most stretches hold no line feed.
    if (text.find('\n') != std::string_view::npos) {
        column = 0;
        text.remove_prefix(text.rfind('\n') + 1);
    }
    return (column + shown_length(text)) % ECHO_LINE_LENGTH;
}

// The end of `stretch` that shows `count` characters.
Stretch tail(const Stretch& stretch, std::size_t count) {
    std::size_t start = stretch.text.size();
    for (; start > 0 && count > 0; --start) count -= stretch.text[start - 1] != '\0';
    const std::string_view dropped = stretch.text.substr(0, start);
    return {nullptr, stretch.text.substr(start), column_after(stretch.column, dropped)};
}

// The newest stretches, oldest first, and no more of them than fills the echo lines. At the end of the input
// the blanks behind the last text are left out.
Array<Stretch> last_pieces(std::string_view latest, bool at_end) {
    Array<Stretch> pieces;
    std::size_t shown = 0;
    bool trimming = at_end;
    const auto add = [&](const Stretch& stretch) {
        Stretch piece = {nullptr, stretch.text, stretch.column};
        if (trimming) {
            piece.text = piece.text.substr(0, piece.text.find_last_not_of(TRAILING_BLANKS) + 1);
            trimming = piece.text.empty();
        }
        shown += shown_length(piece.text);
        pieces.push_back(piece);
    };
    add({nullptr, latest, ring.column});
    for (std::size_t age = 1; age <= STRETCHES_KEPT && shown < ECHO_CHARACTERS; ++age) {
        const Stretch& stretch = ring.stretches[(ring.oldest + STRETCHES_KEPT - age) % STRETCHES_KEPT];
        if (stretch.text.empty()) break;  // never filled
        add(stretch);
    }
    if (shown > ECHO_CHARACTERS) {
        pieces.back() = tail(pieces.back(), shown_length(pieces.back().text) - (shown - ECHO_CHARACTERS));
    }
    std::ranges::reverse(pieces);
    return pieces;
}

}  // namespace

void Add_To_Echo(Shared<const Source_File> file, std::string_view text) {
    if (text.find_first_not_of(HIDDEN) == std::string_view::npos) return;
    ring.stretches[ring.oldest] = {std::move(file), text, ring.column};
    ring.oldest = (ring.oldest + 1) % STRETCHES_KEPT;
    ring.column = column_after(ring.column, text);
}

std::string Echoed_Lines(std::string_view latest, bool at_end) {
    const Array<Stretch> pieces = last_pieces(latest, at_end);
    std::string text;
    for (const Stretch& piece : pieces) text += piece.text;
    std::erase(text, '\0');

    Array<std::size_t> line_starts = {0};
    for (std::size_t i = 0, column = pieces.front().column; i < text.size(); ++i) {
        if (text[i] == '\n' || ++column == ECHO_LINE_LENGTH) {
            line_starts.push_back(i + 1);
            column = 0;
        }
    }
    return text.substr(line_starts[line_starts.size() - std::min(line_starts.size(), ECHO_LINE_COUNT)]);
}

void Clear_Echo() { ring = {}; }
