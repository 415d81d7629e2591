// The kinds of value that keywords take, the few keywords with rules of their own, and the table.
#include "frame/options/option_keywords.h"

#include <algorithm>
#include <limits>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/streams.h"
#include "core/text.h"
#include "frame/options/histogram_kinds.h"
#include "frame/options/option_reader.h"
#include "frame/options/option_values.h"
#include "frame/shellout.h"

namespace {

using Text = std::string_view;
using Values = Option_Access::Values;

// Ties INI keywords to the options behind them. Each keyword has a pair of functions, one that
// sets the option from text and one that gives its present value as text, so reading and writing
// go through the same table. Small factories build these pairs for flags, numbers, texts, streams
// and shell commands, and `then` adds a check that runs after the setter. Setters act at once on
// the global state, so the order in which options are given matters. Set_INI_Option finds a
// keyword and calls its setter, while Write_INI walks the table and calls the getters.
constexpr int MAX_ANTIALIAS_DEPTH = 9;
constexpr int MIN_BITS_PER_COLOUR = 5;
constexpr int MAX_BITS_PER_COLOUR = 16;
constexpr int MIN_BUFFER_KILOBYTES = 5;
// The size is stored in bytes as an int, and this is the largest number of kilobytes whose product
// still fits.
constexpr int MAX_BUFFER_KILOBYTES = std::numeric_limits<int>::max() / KILOBYTE;
constexpr std::size_t MAX_LIBRARY_PATHS = 25;
constexpr int BEST_QUALITY = 9;
// Levels above BEST_QUALITY up to this one are still accepted, but lowered with a warning.
constexpr int LAST_RETIRED_QUALITY = 11;

Values on_or_off(bool on) { return {on ? "On" : "Off"}; }

// The getter for keywords that must not appear in a written INI file: no values, no line.
Values nothing() { return {}; }

// The reader turns "\;" into "; ", and that is the only way for a semicolon to get into a value.
std::string escape_semicolons(std::string value) {
    // Both forms are two characters long, so the exchange is made in place: "a; b" becomes "a\;b".
    // The search goes on behind the pair just written.
    for (std::size_t at = 0; (at = value.find("; ", at)) != value.npos; at += 2) {
        value[at] = '\\';
        value[at + 1] = ';';
    }
    return value;
}

// The option is captured by value, because the parameter is gone when the functions are called
// later.
Option_Access flag(Option option) {
    return {[=](Text value) { options.flags.set(option, Is_True_Value(value)); },
            [=] { return on_or_off(Is_On(option)); }};
}

// A value without a number changes nothing.
Option_Access number(double& field) {
    // Capturing a reference parameter by reference binds to the option's own field, so these
    // functions remain valid after the factory has returned. The field itself must live as long as
    // the table.
    return {[&](Text value) { field = Scan_Number(value).value_or(field); },
            [&] { return Values{Format("%g", field)}; }};
}

Option_Access whole_number(int& field) {
    return {[&](Text value) { field = Scan_Whole_Number(value).value_or(field); },
            [&] { return Values{std::to_string(field)}; }};
}

// A value without a number counts as 0.
Option_Access integer(int& field) {
    // Differs from whole_number only in setting, so the getter is borrowed from there.
    return {[&](Text value) { field = Scan_Whole_Number(value).value_or(0); }, whole_number(field).get};
}

Option_Access text(std::string& field) {
    return {[&](Text value) { field = value; }, [&] { return Values{escape_semicolons(field)}; }};
}

Option_Access letter(char& field, char (*to_case)(char)) {
    // An unset letter is written as an empty value and not as a string that holds a zero byte.
    return {[&field, to_case](Text value) { field = to_case(First_Letter(value)); },
            [&] { return Values{std::string(field == '\0' ? 0 : 1, field)}; }};
}

// Has `settle` look over every value that `access` has set.
Option_Access then(const Option_Access& access, void (*settle)()) {
    // The setter is copied, as `access` is often a temporary that is gone once the table is built.
    return {[set = access.set, settle](Text value) {
                set(value);
                // Runs even if the setter has changed nothing, so `settle` must cope with a value
                // that it has seen before. Antialias_Depth=12 is first stored as 12 and then cut
                // to 9.
                settle();
            },
            access.get};
}

// A file name, for which "-" or `standard_name` mean the standard input or output.
Option_Access file_or_standard(std::string& field, Option use_standard, Text standard_name) {
    return {[&field, use_standard, standard_name](Text value) {
                const bool standard = value == "-" || value == standard_name;
                // Set both ways, so that a real file name given later cancels an earlier "-".
                options.flags.set(use_standard, standard);
                // The standard name is stored in place of "-", so a saved INI file reads back to
                // the same choice. The comparison is exact: "STDIN" in capitals is an ordinary
                // file name.
                field = standard ? standard_name : value;
            },
            text(field).get};
}

Option_Access console(Stream stream) {
    // For `Stream::All` the setter switches each stream, but the getter reports only the switch of
    // `All` itself.
    return {[=](Text value) { Set_Stream_Console(stream, Is_True_Value(value)); },
            [=] { return on_or_off(Get_Stream(stream).to_console); }};
}

void Set_Stream_File(Message_Stream& stream, Text value) {
    if (value.empty()) return;
    // A true word selects the stream's default, such as debug.out for Debug, and a false word
    // turns the log off. This only records the name; Open_Stream_Files opens the file later.
    stream.name = Is_True_Word(value) ? stream.default_name : Is_False_Word(value) ? "" : value;
}

Option_Access log_file(Stream stream) {
    return {[=](Text value) { Set_Stream_File(Get_Stream(stream), value); },
            text(Get_Stream(stream).name).get};
}

Option_Access command(Shellout kind) { return text(Get_Shellout(kind).command); }

Option_Access return_action(Shellout kind) {
    return {[=](Text value) { Parse_Return_Action(kind, value); },
            [=] { return Values{Return_Action_Text(kind)}; }};
}

// A pixel, or a fraction of the image. Only at the end of a range does 1 stand for the whole image.
Option_Access window_edge(int& pixel, double& fraction, bool one_is_fraction) {
    return {[&pixel, &fraction, one_is_fraction](Text value) {
                const std::optional<double> edge = Scan_Number(value);
                if (!edge) return;
                // 0.5 is a fraction at either end. 1 is pixel 1 at a start but the whole image at
                // an end, and zero or less is a pixel at both.
                const bool is_fraction = *edge > 0 && (one_is_fraction ? *edge <= 1 : *edge < 1);
                // The marker in `pixel` tells which of the two fields counts. A pixel given later
                // overwrites the marker, so the old fraction is left in place but no longer used.
                pixel = is_fraction ? Window_Range::BY_FRACTION : To_Int(*edge);
                if (is_fraction) fraction = *edge;
            },
            [&] { return (pixel == Window_Range::BY_FRACTION ? number(fraction) : integer(pixel)).get(); }};
}

Option_Access window_start(Window_Range& range) {
    return window_edge(range.first, range.first_fraction, false);
}

Option_Access window_end(Window_Range& range) { return window_edge(range.end, range.end_fraction, true); }

// A frame, or a fraction of the animation; a fraction, once given, prevails.
Option_Access subset_edge(int& frame, double& fraction) {
    return {[&](Text value) {
                const std::optional<double> edge = Scan_Number(value);
                if (!edge) return;
                // 0.25 goes to the fraction and 25 to the frame; 1 is a frame here, at the end of
                // the subset too.
                if (*edge > 0 && *edge < 1) fraction = *edge;
                else frame = To_Int(*edge);
            },
            [&] { return Values{Format("%.15g", fraction > 0 ? fraction : frame)}; }};
}

void limit_antialias_depth() {
    options.antialias_depth = std::clamp(options.antialias_depth, 1, MAX_ANTIALIAS_DEPTH);
}

// A value without a number arrives here as 0 and is raised to 5.
void limit_bits_per_colour() {
    options.bits_per_colour = std::clamp(options.bits_per_colour, MIN_BITS_PER_COLOUR, MAX_BITS_PER_COLOUR);
}

// Runs only when Jitter_Amount is set, so a Jitter option that comes later can switch the flag on
// again.
void drop_needless_jitter() {
    if (options.jitter_amount <= 0) options.flags.clear(Option::Jitter);
}

// A new count also starts the countdown afresh. The table writes Test_Abort_Count from this
// countdown.
void restart_abort_countdown() { options.abort_countdown = options.test_abort_count; }

void set_buffer_size(Text value) {
    if (const std::optional<int> size = Scan_Whole_Number(value)) {
        // Given in kilobytes and kept in bytes. A size of 3 is raised to 5, and zero or less is
        // stored as 0, which switches buffering off below.
        options.buffer_size =
            *size > 0 ? std::clamp(*size, MIN_BUFFER_KILOBYTES, MAX_BUFFER_KILOBYTES) * KILOBYTE : 0;
    }
    if (options.buffer_size == 0) options.flags.clear(Option::Buffer_Output);
}

Values get_buffer_size() { return {std::to_string(options.buffer_size / KILOBYTE)}; }

void set_display_gamma(Text value) {
    // A value without a number becomes 0 and so fails the test below, as negative values do; the
    // old gamma then stays.
    const double gamma = Scan_Number(value).value_or(0);
    if (gamma > 0) options.display_gamma = gamma;
}

// Called after the name and after the type, so the two keywords can come in either order. Type N
// with no name gives "histgram.png", while a name that is already there is left alone.
void name_histogram_by_default() {
    Histogram_Options& histogram = options.histogram;
    if (histogram.wanted && histogram.name.empty()) {
        histogram.name = std::string("histgram") + Get_Histogram_Kind(histogram.type).extension;
    }
}

// Keeps `wanted` in step with the type; set them here together and not one by one.
void choose_histogram(Histogram_Type type) {
    options.histogram.type = type;
    options.histogram.wanted = type != Histogram_Type::Unset;
    name_histogram_by_default();
}

void set_histogram_type(Text value) {
    // The letter X is in the table as `Unset`, so asking for no histogram finds an entry and gives
    // no warning.
    for (const Histogram_Kind& kind : HISTOGRAM_KINDS) {
        if (kind.letter == Upper_Case(First_Letter(value))) return choose_histogram(kind.type);
    }
    // The copy supplies the terminating zero that a string_view need not have.
    Warning_Message(0, "Unknown histogram output type '%.1s'.\n", std::string(value).c_str());
    choose_histogram(Histogram_Type::Unset);
}

Values get_histogram_type() {
    const Histogram_Kind& kind = Get_Histogram_Kind(options.histogram.type);
    // Gives, for example, "N ; PNG". The setter looks only at the first letter, so the rest is
    // there for the human reader.
    return {Format("%c ; %s", kind.letter, kind.ini_comment)};
}

void set_histogram_grid(Text value) {
    if (value.empty()) {
        Warning_Message(0, "Error occurred scanning histogram grid size ''.\n");
        return choose_histogram(Histogram_Type::Unset);
    }
    // In "40.30" the part behind the point, "30", sets cells_down. Without a point cells_down
    // keeps its value.
    whole_number(options.histogram.cells_across).set(value);
    if (const std::size_t point = value.find('.'); point != value.npos) {
        whole_number(options.histogram.cells_down).set(value.substr(point + 1));
    }
}

Values get_histogram_grid() {
    return {Format("%d.%d", options.histogram.cells_across, options.histogram.cells_down)};
}

void add_library_path(Text value) {
    Array<std::string>& paths = options.library_paths;
    if (paths.size() == MAX_LIBRARY_PATHS) Fatal_Error("Too many library directories specified.");
    // A path that is already listed is not added again and keeps its earlier place.
    if (std::ranges::find(paths, value) == paths.end()) paths.emplace_back(value);
}

Values get_library_paths() {
    Values values;
    for (const std::string& path : options.library_paths) values.push_back(escape_semicolons(path));
    return values;
}

// The first two features are simplifications that drop out as the level rises, and the others come
// in. Level 5 gives Quick_Colour, Shadows and Area_Lights; level 9 gives all but the first two.
// Some neighbours are alike: 2 equals 3, and 6 equals 7.
Flags<Quality> features_of_quality(int level) {
    Flags<Quality> features;
    features.set(Quality::Pigment_Only, level <= 1);
    features.set(Quality::Quick_Colour, level <= 5);
    features.set(Quality::Shadows, level >= 4);
    features.set(Quality::Area_Lights, level >= 5);
    features.set(Quality::Refraction, level >= 6);
    features.set(Quality::Reflection, level >= 8);
    features.set(Quality::Normals, level >= 8);
    features.set(Quality::Media, level >= 9);
    return features;
}

void settle_quality() {
    // A value without a number has become 0 by now and passes as the lowest quality.
    if (options.quality < 0 || options.quality > LAST_RETIRED_QUALITY) {
        Fatal_Error("Illegal Quality setting.");
    }
    if (options.quality > BEST_QUALITY) {
        Warning_Message(0,
                        "Quality settings 10 and 11 are no longer valid.\nUse +QR if you need radiosity.\n");
        options.quality = BEST_QUALITY;
    }
    // The flags are derived from the level, so code that changes options.quality directly must
    // renew them too.
    options.quality_flags = features_of_quality(options.quality);
}

// Shared by both spellings of the keyword; the second has `nothing` as its getter, so the value is
// saved once. It must stand above KEYWORDS, because objects in one file are initialised in the
// order of their definitions.
const Option_Access BITS_PER_COLOUR = then(integer(options.bits_per_colour), limit_bits_per_colour);

Animation_Options& animation = options.animation;

// Write_INI saves the keywords in this order. All_Console has to precede the other console
// keywords, because setting it switches each stream and would undo the single settings if it were
// applied after them. Names are compared whole, so Antialias and Antialias_Depth cannot be
// confused, whichever comes first.
const INI_Keyword KEYWORDS[] = {
    {"All_Console", console(Stream::All)},
    {"All_File", log_file(Stream::All)},
    {"Antialias_Depth", then(whole_number(options.antialias_depth), limit_antialias_depth)},
    {"Antialias", flag(Option::Antialias)},
    {"Antialias_Threshold", number(options.antialias_threshold)},
    {"Bounding", flag(Option::Bounding)},
    {"Bounding_Threshold", integer(options.bounding_threshold)},
    {"Buffer_Output", flag(Option::Buffer_Output)},
    {"Buffer_Size", {set_buffer_size, get_buffer_size}},
    {"Clock", number(animation.clock)},
    {"Continue_Trace", flag(Option::Continue_Trace)},
    {"Create_Ini", text(options.create_ini)},
    {"Cyclic_Animation", flag(Option::Cyclic_Animation)},
    {"Debug_Console", console(Stream::Debug)},
    {"Debug_File", log_file(Stream::Debug)},
    {"Display", flag(Option::Display)},
    {"Display_Gamma", {set_display_gamma, number(options.display_gamma).get}},
    {"Draw_Vistas", flag(Option::Draw_Vistas)},
    {"End_Column", window_end(options.columns)},
    {"End_Row", window_end(options.rows)},
    {"Fatal_Console", console(Stream::Fatal)},
    {"Fatal_Error_Command", command(Shellout::Fatal_Error)},
    {"Fatal_Error_Return", return_action(Shellout::Fatal_Error)},
    {"Fatal_File", log_file(Stream::Fatal)},
    {"Field_Render", flag(Option::Field_Render)},
    {"Output_to_File", flag(Option::Output_To_File)},
    {"Output_File_Type", letter(options.output_type, Lower_Case)},
    {"Final_Clock", number(animation.final_clock)},
    {"Final_Frame", whole_number(animation.final_frame)},
    {"Height", integer(options.height)},
    {"Histogram_Name", then(text(options.histogram.name), name_histogram_by_default)},
    {"Histogram_Grid_Size", {set_histogram_grid, get_histogram_grid}},
    {"Histogram_Type", {set_histogram_type, get_histogram_type}},
    {"Initial_Clock", number(animation.initial_clock)},
    {"Initial_Frame", whole_number(animation.initial_frame)},
    {"Input_File_Name", file_or_standard(options.input_file_name, Option::From_Stdin, "stdin")},
    {"Jitter_Amount", then(number(options.jitter_amount), drop_needless_jitter)},
    {"Jitter", flag(Option::Jitter)},
    {"Library_Path", {add_library_path, get_library_paths}},
    {"Light_Buffer", flag(Option::Light_Buffer)},
    {"Odd_Field", flag(Option::Odd_Field)},
    {"Output_Alpha", flag(Option::Output_Alpha)},
    {"Output_File_Name", file_or_standard(options.output_file_name, Option::To_Stdout, "stdout")},
    {"Palette", letter(options.palette, Upper_Case)},
    {"Pause_When_Done", flag(Option::Pause_When_Done)},
    {"Post_Frame_Command", command(Shellout::Post_Frame)},
    {"Post_Frame_Return", return_action(Shellout::Post_Frame)},
    {"Post_Scene_Command", command(Shellout::Post_Scene)},
    {"Post_Scene_Return", return_action(Shellout::Post_Scene)},
    {"Preview_End_Size", integer(options.preview_end_size)},
    {"Preview_Start_Size", integer(options.preview_start_size)},
    {"Pre_Frame_Command", command(Shellout::Pre_Frame)},
    {"Pre_Frame_Return", return_action(Shellout::Pre_Frame)},
    {"Pre_Scene_command", command(Shellout::Pre_Scene)},
    {"Pre_Scene_Return", return_action(Shellout::Pre_Scene)},
    {"Quality", then(integer(options.quality), settle_quality)},
    {"Radiosity", flag(Option::Radiosity)},
    {"Remove_Bounds", flag(Option::Remove_Bounds)},
    {"Render_Console", console(Stream::Render)},
    {"Render_File", log_file(Stream::Render)},
    {"Sampling_Method", integer(options.sampling_method)},
    {"Split_Unions", flag(Option::Split_Unions)},
    {"Start_Column", window_start(options.columns)},
    {"Start_Row", window_start(options.rows)},
    {"Statistic_Console", console(Stream::Statistics)},
    {"Statistic_File", log_file(Stream::Statistics)},
    {"Subset_End_Frame", subset_edge(animation.subset_end_frame, animation.subset_end_fraction)},
    {"Subset_Start_Frame", subset_edge(animation.subset_start_frame, animation.subset_start_fraction)},
    {"Test_Abort_Count",
     then({whole_number(options.test_abort_count).set, integer(options.abort_countdown).get},
          restart_abort_countdown)},
    {"Test_Abort", flag(Option::Test_Abort)},
    {"User_Abort_Command", command(Shellout::User_Abort)},
    {"User_Abort_Return", return_action(Shellout::User_Abort)},
    {"Verbose", flag(Option::Verbose)},
    {"Version", number(options.language_version)},
    {"Video_Mode", letter(options.display_type, Upper_Case)},
    {"Vista_Buffer", flag(Option::Vista_Buffer)},
    {"Warning_Console", console(Stream::Warning)},
    {"Warning_File", log_file(Stream::Warning)},
    {"Width", integer(options.width)},
    {"Bits_Per_Color", BITS_PER_COLOUR},
    {"Bits_Per_Colour", {BITS_PER_COLOUR.set, nothing}},
    {"Include_Ini", {Include_INI_File, nothing}},
};

}  // namespace

std::span<const INI_Keyword> INI_Keyword_Table() { return KEYWORDS; }

// The result points into the table, which lasts for the whole run, so callers may keep it. Null
// means that the word is not a keyword.
const INI_Keyword* Find_INI_Keyword(std::string_view word) {
    for (const INI_Keyword& keyword : KEYWORDS) {
        if (Equal_No_Case(word, keyword.name)) return &keyword;
    }
    return nullptr;
}

void Set_INI_Option(std::string_view keyword, std::string_view value) {
    // The result is used without a test for null, so the keyword must be one from the table; check
    // text from the user with Find_INI_Keyword first.
    Find_INI_Keyword(keyword)->access.set(value);
}
