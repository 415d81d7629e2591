// Most switches are one row of a table: the keyword that their sign sets, and the one that takes their value.
#include "frame/options/switches.h"

#include <string>

#include "core/messages.h"
#include "core/options.h"
#include "core/text.h"
#include "frame/help.h"
#include "frame/options/option_keywords.h"
#include "frame/options/option_values.h"

namespace {

using Text = std::string_view;

// Used when no number follows the letter of the output format.
constexpr Text DEFAULT_BITS_PER_COLOUR = "8";

// One row can use several of these fields at once, and apply() works through them. A row with a
// code alone, such as "G" or "U", makes the switch known but without effect, so that it raises no
// warning.
struct Switch {
    Text code;
    Text by_sign;                           // the keyword that is switched on or off, if any
    Text by_value;                          // the keyword that is given the text behind the code, if any
    bool (*accepts)(Text value) = nullptr;  // a value that fails this test is ignored
    void (*special)(Text value) = nullptr;
};

// Only the beginning has to be a number: "5x" passes, while an empty text fails.
bool is_whole_number(Text value) { return Scan_Whole_Number(value).has_value(); }

bool is_help_screen(int number) { return number >= 0 && number <= LAST_HELP_SCREEN; }

void show_help(Text value) {
    // A missing number and one outside the range both lead to screen 0.
    const int screen = Scan_Whole_Number(value).value_or(0);
    Print_Usage(is_help_screen(screen) ? screen : 0);
}

// A value that starts with neither 1 nor 2, or no value at all, draws the warning and then sets
// method 1.
void set_sampling_method(Text value) {
    const char method = First_Letter(value);
    if (method != '1' && method != '2') {
        Warning_Message(0, "Unknown antialiasing method. Standard method used.\n");
    }
    Set_INI_Option("Sampling_Method", method == '2' ? "2" : "1");
}

// The first letter stands for the video mode and the rest for the palette, but the mode option is
// given the whole text: "GHT" sets Video_Mode to "GHT" and Palette to "HT". With one letter the
// palette is left alone.
void set_display_letters(Text value) {
    if (!value.empty()) Set_INI_Option("Video_Mode", value);
    if (value.size() > 1) Set_INI_Option("Palette", value.substr(1));
}

// "N16" sets the file type to "N16" and the bits to "16"; "N" alone sets the bits to "8". With no
// value the file type is left alone, but the bits are still set to the default.
void set_output_format(Text value) {
    if (!value.empty()) {
        Set_INI_Option("Output_File_Type", value);
        // Only the local view is shortened, so that the number behind the letter can be tested
        // below.
        value.remove_prefix(1);
    }
    Set_INI_Option("Bits_Per_Color", is_whole_number(value) ? value : DEFAULT_BITS_PER_COLOUR);
}

void warn_of_statistics_switch(Text) { Warning_Message(0, "The +@ switch no longer supported. Use +GS.\n"); }

void warn_of_symbols_switch(Text) { Warning_Message(0, "+MS or -MS switch no longer needed.\n"); }

// The first code that a word begins with is taken, so a code stands before its own beginnings.
constexpr Switch SWITCHES[] = {
    {.code = "?", .special = show_help},
    {.code = "@", .special = warn_of_statistics_switch},
    {.code = "AM", .special = set_sampling_method},
    {"A", "Antialias", "Antialias_Threshold"},
    {"B", "Buffer_Output", "Buffer_Size"},
    {"C", "Continue_Trace"},
    {.code = "D", .by_sign = "Display", .special = set_display_letters},
    {"EC", "", "End_Column"},
    {"EF", "", "Subset_End_Frame", Starts_With_Digit},
    {"EP", "", "Preview_End_Size"},
    {"ER", "", "End_Row"},
    {"E", "", "End_Row"},
    {.code = "F", .by_sign = "Output_to_File", .special = set_output_format},
    {"GA", "All_Console", "All_File"},
    {"GD", "Debug_Console", "Debug_File"},
    {"GF", "Fatal_Console", "Fatal_File"},
    {"GI", "", "Create_Ini"},
    {"GR", "Render_Console", "Render_File"},
    {"GS", "Statistic_Console", "Statistic_File"},
    {"GW", "Warning_Console", "Warning_File"},
    {"G"},
    {"HN", "", "Histogram_Name"},
    {"HS", "", "Histogram_Grid_Size"},
    {"HT", "", "Histogram_Type"},
    {"H", "", "Height", Starts_With_Digit},
    {"I", "", "Input_File_Name"},
    {"J", "Jitter", "Jitter_Amount"},
    {"KC", "Cyclic_Animation"},
    {"KFF", "", "Final_Frame"},
    {"KFI", "", "Initial_Frame"},
    {"KF", "", "Final_Clock"},
    {"KI", "", "Initial_Clock"},
    {"K", "", "Clock"},
    {"L", "", "Library_Path"},
    {"MB", "Bounding", "Bounding_Threshold", is_whole_number},
    {.code = "MS", .special = warn_of_symbols_switch},
    {"MV", "", "Version"},
    {"M"},
    {"O", "", "Output_File_Name"},
    {"P", "Pause_When_Done"},
    {"QR", "Radiosity"},
    {"Q", "", "Quality", Starts_With_Digit},
    {"R", "", "Antialias_Depth"},
    {"SC", "", "Start_Column"},
    {"SF", "", "Subset_Start_Frame"},
    {"SP", "", "Preview_Start_Size"},
    {"SR", "", "Start_Row"},
    {"SU", "Split_Unions"},
    {"S", "", "Start_Row"},
    {"UA", "Output_Alpha"},
    {"UD", "Draw_Vistas"},
    {"UF", "Field_Render"},
    {"UL", "Light_Buffer"},
    {"UO", "Odd_Field"},
    {"UR", "Remove_Bounds"},
    {"UV", "Vista_Buffer"},
    {"U"},
    {"V", "Verbose"},
    {"W", "", "Width"},
    {"X", "Test_Abort", "Test_Abort_Count"},
};

// The sign acts first and does not depend on the value: "+MBx" switches Bounding on, although its
// threshold is then rejected. The value does not depend on the sign either: "-A0.3" switches
// Antialias off and still sets the threshold to 0.3.
void apply(const Switch& entry, bool on, Text value) {
    if (!entry.by_sign.empty()) Set_INI_Option(entry.by_sign, on ? "On" : "Off");
    // Without a test, any text is passed on, even an empty one, as for a plain "+A".
    if (!entry.by_value.empty() && (!entry.accepts || entry.accepts(value))) {
        Set_INI_Option(entry.by_value, value);
    }
    if (entry.special) entry.special(value);
}

}  // namespace

// The word must not be empty, since substr(1) throws for an empty text. The sign is not checked
// here: '+' means on and any other first character means off.
void Read_Command_Switch(std::string_view word, bool h_means_help) {
    const Text body = word.substr(1);
    for (const Switch& entry : SWITCHES) {
        // The first match ends the search, so "+EC5" is taken by "EC" with the value "5"; were "E"
        // earlier in the table, it would get "C5".
        if (!Starts_With_No_Case(body, entry.code)) continue;
        const Text value = body.substr(entry.code.size());
        // This tests the code of the row, not the word, so "+HN", "+HS" and "+HT" have already
        // been taken by their own rows and keep their meaning.
        if (h_means_help && entry.code == "H") {
            // The height as its keyword reads it: text without digits is 0.
            Set_INI_Option("Height", value);
            // The height is read back from the options after it was set: "+H3" shows screen 3,
            // while "+H480" just sets the height. The digit test in the row for "H" is not applied
            // on this path.
            if (is_help_screen(options.height)) Print_Usage(options.height);
            return;
        }
        return apply(entry, word.front() == '+', value);
    }
    // A string_view need not end in a null character, which %s requires, hence the copy.
    Warning_Message(0, "Invalid option: %s.\n", std::string(word).c_str());
}
