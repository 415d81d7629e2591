// The platform and the builder's name in the banner are settings of the build.
#include "frame/help.h"

#include <span>

#include "core/messages.h"

namespace {

// Holds the fixed texts and prints them through Banner_Message. The help screens sit in an array
// whose index is the number the user asks for, and the credits are plain name lists that one
// function lays out in columns. Print_Banner returns to its caller, whereas Print_Usage and
// Print_All_Help end the program with Exit_Code::Done once their text is out.
constexpr const char* VERSION = "3.1g";

// Each name takes a space and 18 columns, so four of them fill 76 columns and still fit a line of
// 80.
constexpr std::size_t CREDITS_PER_LINE = 4;

// Nothing sorts these names, so a new one must be put in its alphabetical place by hand to keep
// the promise of the title.
constexpr const char* PRIMARY_CREDITS[] = {"Animation", "Bounding", "Cameras",        "Image files",
                                           "Lighting",  "Options",  "Scene language", "Shapes",
                                           "Textures",  "Tracing"};

constexpr const char* CONTRIBUTING_CREDITS[] = {
    "Atmosphere", "Blobs",          "Documentation", "Fonts",        "Fractals", "Height fields",
    "Media",      "Preview window", "Radiosity",     "Root solvers", "Testing"};

// The index is the screen number, so the order must match the list on screen 0. The size is tied
// to LAST_HELP_SCREEN: one text too many does not compile, but one too few does, and leaves a null
// pointer at the end that would be printed as a string. Raising the constant and adding the text
// therefore belong together. Each raw string opens with a line break, which sets the screen off
// from what was printed before it.
constexpr const char* HELP_SCREENS[LAST_HELP_SCREEN + 1] = {
    R"(
Usage: KORVANE [+/-]Option1 [+/-]Option2 ... (-h or -? for help)

  Example: KORVANE scene.ini +Iscene.kvn +Oscene.tga +W320 +H200
  Example: KORVANE +Iscene.kvn +Oscene.tga +W160 +H200 +V -D +X

The help screen is divided into several parts. To access one part
just enter the number of the screen after the -h or -? option.

E.g. use -h5 to see the help screen about the tracing options.

  Number  Part
    1     Parsing Options
    2     Output Options
    3     Output Options - display related
    4     Output Options - file related
    5     Tracing Options
    6     Animation Options
    7     Redirecting Options
)",

    R"(
Parsing options

  I<name> = input file name
  L<name> = library path prefix
  MVn.n   = set compability to version n.n
  SU      = split bounded unions if children are finite
  UR      = remove unnecessary bounding objects
)",

    R"(
Output options

  Hnnn    = image height
  Wnnn    = image width

  SRnn    = start at row nn | SR0.nn start row at nn percent of screen
  ERnn    = end   at row nn | ER0.nn end   row at nn percent of screen
  SCnn    = start at col nn | SC0.nn start col at nn percent of screen
  ECnn    = end   at col nn | EC0.nn end   col at nn percent of screen

  C       = continue aborted trace
  P       = pause before exit
  V       = verbose messages on
  Xnnn    = enable early exit by key hit (every nnn pixels)
)",

    R"(
Output options - display related

  Dxy     = display in format x, using palette option y
  SPnnn   = Mosaic Preview display, Start grid size = 2, 4, 8, 16, ...
  EPnnn   = Mosaic Preview display, End grid size   = 2, 4, 8, 16, ...
  UD      = draw vista rectangles
)",

    R"(
Output options - file related

  Bnnn    = Use nnn KB for output file buffer
  Fx      = write output file in format x
            FC  - Compressed Targa with 24 or 32 bpp
            FNn - PNG (n bits/color, n = 5 to 16, default is 8)
            FP  - PPM
            FS  - System specific
            FT  - Uncompressed Targa with 24 or 32 bpp
  O<name> = output file name

  HTx     = write CPU utilization histogram in format x
            HTC - Comma separated values (CSV - spreadsheet)
            HTN - PNG grayscale
            HTP - PPM heightfield
            HTS - System specific
            HTT - Uncompressed TGA heightfield
            HTX - No histogram output
  HN<name>= histogram filename
  HSx.y   = histogram grid number of x, y divisions
)",

    R"(
Tracing options

  MBnnn   = use slabs if more than nnn objects
  Qn      = image quality (0 = rough, 9 = full, R = radiosity)
  QR      = enable radiosity calculations for ambient light

  A0.n    = perform antialiasing
  AMn     = use non-adaptive (n=1) or adaptive (n=2) supersampling
  Jn.n    = set antialiasing-jitter amount
  Rn      = set antialiasing-depth (use n X n rays/pixel)

  UL      = use light buffer
  UV      = use vista buffer
)",

    R"(
Animation options

  Kn.n      = set frame clock to n.n
  KFInnn    = Initial frame number
  KFFnnn    = Final frame number
  KInnn.nn  = Initial clock value
  KFnnn.nn  = Final clock value
  SFnn      = Start subset at frame nn
  SF0.nn    = Start subset nn percent into sequence
  EFnn      = End subset at frame nn
  EF0.n     = End subset nn percent into sequence
  KC        = Calculate clock value for cyclic animation

  UF        = use field rendering
  UO        = use odd lines in odd frames
)",

    R"(
Redirecting options

  GI<name>= write all .INI parameters to file name
  Gx<name>= write stream x to console and/or file name
            GA - All streams (except status)
            GD - Debug stream
            GF - Fatal stream
            GR - Render stream
            GS - Statistics stream
            GW - Warning stream
)",
};

// The names are padded to 18 characters but not cut, so a longer one would push the rest of its
// line to the right.
void print_credit_list(const char* title, std::span<const char* const> names) {
    Banner_Message("\n%s: (Alphabetically)\n", title);
    // Counting from 1 makes a multiple of CREDITS_PER_LINE mean a full line; hence the `count - 1`
    // for the index.
    for (std::size_t count = 1; count <= names.size(); ++count) {
        // The last name ends its line even if the line is not full: ten names break after 4, 8 and
        // 10. When the last line is full both conditions hold, and there is still only one line
        // break.
        const bool ends_line = count % CREDITS_PER_LINE == 0 || count == names.size();
        Banner_Message(" %-18s%s", names[count - 1], ends_line ? "\n" : "");
    }
}

void Print_Credits() {
    Banner_Message("\nKorvane owes its pictures to everyone who has worked on these parts of it.\n");
    print_credit_list("Primary Korvane 3 Developers", PRIMARY_CREDITS);
    print_credit_list("Major Contributing Authors", CONTRIBUTING_CREDITS);
    Banner_Message("\nOther contributors listed in the documentation.\n");
}

}  // namespace

void Print_Banner() {
    // Version and platform are printed with nothing between them, so KORVANE_PLATFORM has to bring
    // its own separator.
    Banner_Message("Zendrith(tm) Ray Tracer Version %s%s\n", VERSION, KORVANE_PLATFORM);
    Banner_Message("  This is an unofficial version compiled by:\n  %s\n", KORVANE_BUILDER);
    Banner_Message("  Questions about this build go to whoever compiled it.\n");
    Banner_Message("Korvane is made by its language, geometry, texture and rendering developers.\n");
}

// The number is used as an index just as it comes, so the caller must have checked its range.
void Print_Usage(int screen) {
    // Passed as an argument and not as the format, so that a percent sign in a screen would print
    // as itself.
    Banner_Message("%s", HELP_SCREENS[screen]);
    // Must not return, since the header declares this function [[noreturn]].
    Terminate_Program(Exit_Code::Done);
}

// Prints the credits, then the screens from 0 upwards. It also serves a run started without
// arguments.
void Print_All_Help() {
    Print_Credits();
    for (const char* screen : HELP_SCREENS) Banner_Message("%s", screen);
    Terminate_Program(Exit_Code::Done);
}
