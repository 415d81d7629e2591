// Takes the preview window's options out of the command line, turning a few into ordinary switches.
#include "platform/x11/display_options.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/messages.h"
#include "core/text.h"
#include "platform/display.h"

namespace {

using Arguments = std::vector<std::string>;

// Filled by XDisplay_Parse_Args; until then the defaults from the header hold.
Display_Options wanted;

// 0 when the word is not there.
std::size_t Find_Arg(const Arguments& arguments, std::string_view word) {
    // Starts after the program's name, which also frees 0 to mean that nothing was found.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == word) return i;
    }
    return 0;
}

// Returns what it removed: nothing past the end of the list.
std::optional<std::string> Remove_Arg(Arguments& arguments, std::size_t index) {
    // Reached when an option that takes a value is the last word on the command line.
    if (index >= arguments.size()) return {};
    std::string removed = std::move(arguments[index]);
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

// The index may equal the size, which appends. Readers pass the place of a removed word, so it is
// never larger.
void insert_switch(Arguments& arguments, std::size_t index, const std::string& text) {
    arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(index), text);
}

// Each reader is called with its option word removed; `at` is where the word stood.

void read_help(Arguments& arguments, std::size_t) {
    std::printf(
        "usage: %s [+/-option ...] [INI_file] +I input_file\n"
        "               [-display <display_name>] [-title <title>]\n"
        "               [-geometry <WIDTHxHEIGHT><+XOFF+YOFF>] [-iconic]\n"
        "               [-owncmap] [-visual <visual_type>]\n"
        "\nuse '%s -h' for a complete list of options.\n",
        arguments[0].c_str(), arguments[0].c_str());
    Terminate_Program(Exit_Code::Done);
}

void read_border_width(Arguments& arguments, std::size_t at) {
    const auto value = Remove_Arg(arguments, at);
    // Without a value the default width stays.
    if (!value) return;
    const long width = std::strtol(value->c_str(), nullptr, 10);
    // Text that is no number reads as 0, -3 is raised to 0, and 99999 is cut to 32767.
    wanted.border_width = static_cast<int>(std::clamp<long>(width, 0, SHRT_MAX));
}

void read_display(Arguments& arguments, std::size_t at) {
    // The name is optional: in "-display +w320" the next word is a switch, so it stays in the list
    // and DISPLAY chooses.
    const bool named =
        at < arguments.size() && !arguments[at].starts_with('+') && !arguments[at].starts_with('-');
    wanted.display_name = named ? Remove_Arg(arguments, at).value_or("") : "";
    insert_switch(arguments, at, "+d");
}

void read_geometry(Arguments& arguments, std::size_t at) {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    const int given = XParseGeometry(Remove_Arg(arguments, at).value_or("").c_str(), &x, &y, &width, &height);
    // The sign is kept apart from the number because "-0" is a real offset: it touches the far
    // edge, yet its value is 0.
    if (given & XValue) wanted.x = Window_Offset{x, (given & XNegative) != 0};
    if (given & YValue) wanted.y = Window_Offset{y, (given & YNegative) != 0};
    // Both switches go in at the same index, so the one inserted last stands first: "640x480"
    // becomes "+w640" and then "+h480".
    if (given & HeightValue) insert_switch(arguments, at, Format("+h%d", static_cast<int>(height)));
    if (given & WidthValue) insert_switch(arguments, at, Format("+w%d", static_cast<int>(width)));
    if (given & (WidthValue | HeightValue)) wanted.size_given = true;
}

void read_visual(Arguments& arguments, std::size_t at) {
    const std::string name = Remove_Arg(arguments, at).value_or("");
    // Clears an earlier choice, so after a repeated option with an unknown name no class is asked
    // for.
    wanted.visual_class.reset();
    for (int i = 0; i < std::ssize(VISUAL_CLASS_NAMES); ++i) {
        // The index in the table is the class number itself: "truecolor" stores 4.
        if (Equal_No_Case(name, VISUAL_CLASS_NAMES[i])) wanted.visual_class = i;
    }
}

// Accepted but without effect; its value is removed too, so that it is not left behind as an
// ordinary argument.
void read_font(Arguments& arguments, std::size_t at) { Remove_Arg(arguments, at); }
void read_iconic(Arguments&, std::size_t) { wanted.iconic = true; }
// With no word after the option this stores nothing, even over an earlier name.
void read_name(Arguments& arguments, std::size_t at) { wanted.resource_name = Remove_Arg(arguments, at); }
void read_own_colormap(Arguments&, std::size_t) { wanted.private_colormap = true; }
void read_title(Arguments& arguments, std::size_t at) { wanted.title = Remove_Arg(arguments, at); }

// Words are compared whole, so each short form needs an entry of its own.
struct Option_Reader {
    std::string_view word;
    void (*read)(Arguments&, std::size_t at);
};

// In the order in which they are looked for.
constexpr Option_Reader OPTION_READERS[] = {
    {"-help", read_help},
    {"--help", read_help},
    {"-bw", read_border_width},
    {"-borderwidth", read_border_width},
    {"-disp", read_display},
    {"-display", read_display},
    {"-font", read_font},
    {"-geom", read_geometry},
    {"-geometry", read_geometry},
    {"-icon", read_iconic},
    {"-iconic", read_iconic},
    {"-name", read_name},
    {"-owncmap", read_own_colormap},
    {"-title", read_title},
    {"-visual", read_visual},
};

}  // namespace

std::vector<std::string> XDisplay_Parse_Args(int argc, char** argv) {
    // Starts from the defaults again on every call. `command` only points into `argv`, which must
    // therefore outlive the options.
    wanted = {.command = {argv, static_cast<std::size_t>(argc)}};
    Arguments arguments(argv, argv + argc);
    // Options are taken in the order of the table, not of the command line. In "-title -iconic
    // scene" the -iconic goes first, and the title is then "scene".
    for (const auto& [word, read] : OPTION_READERS) {
        // Searches from the front after each removal, so of repeated options the last one wins. It
        // ends because each pass removes one match and the inserted switches begin with a plus
        // sign.
        while (const std::size_t at = Find_Arg(arguments, word)) {
            // Once the word is gone, `at` is the index of its value, if there is one.
            Remove_Arg(arguments, at);
            read(arguments, at);
        }
    }
    return arguments;
}

const Display_Options& Get_Display_Options() { return wanted; }

// The result may point into `wanted`, so it should not be kept across another parse.
const char* Display_Name() { return XDisplayName(wanted.display_name.c_str()); }
