// Labels are padded with dots, so that their "On" and "Off" line up.
#include "frame/options/option_summary.h"

#include "core/messages.h"
#include "core/options.h"
#include "core/streams.h"
#include "frame/options/histogram_kinds.h"

namespace {

// Applied only to the list of library paths, the one line here that is wrapped.
constexpr std::size_t LINE_WIDTH = 77;

// Both words are three characters wide, the dot of ".On" continuing the padding of the label. The
// state is returned so that a caller can print it and, in the same condition, decide whether
// details follow.
bool print_state(const char* label, bool on) {
    Render_Message("%s%s", label, on ? ".On" : "Off");
    return on;
}

bool print_state(const char* label, Option option) { return print_state(label, Is_On(option)); }

void end_line() { Render_Message("\n"); }

void print_library_paths() {
    const std::string label = "  Library paths:";
    const std::string indent = "   ";
    Render_Message("%s", label.c_str());
    // An estimate of the column reached, starting at 17 for the 16 characters of the label.
    std::size_t column = label.size() + 1;
    for (const std::string& path : options.library_paths) {
        const std::size_t width = path.size() + 2;
        column += width;
        // Two paths of 30 characters count 32 each: the first brings the column to 49, the second
        // would bring it to 81, so it moves to a new line and the column restarts at 35. A path
        // too long for any line is still printed whole.
        if (column > LINE_WIDTH) {
            Render_Message("\n%s", indent.c_str());
            column = indent.size() + width;
        }
        Render_Message(" %s", path.c_str());
    }
    end_line();
}

void print_parsing_options() {
    Render_Message("Parsing Options\n");
    Render_Message("  Input file: %s (compatible to version %.1f)\n", options.input_file_name.c_str(),
                   options.language_version);
    print_state("  Remove bounds.......", Option::Remove_Bounds);
    print_state("  Split unions........", Option::Split_Unions);
    end_line();
    print_library_paths();
}

// The zero type, which output_extension accepts as Targa, gets an empty name here.
const char* output_type_name() {
    switch (options.output_type) {
        case 'c': return "RLE Targa";
        case 'n': return "PNG";
        case 'p': return "PPM";
        case 's': return "(system format)";
        case 't': return "Targa";
        default: return "";
    }
}

void print_output_file() {
    const bool alpha = Is_On(Option::Output_Alpha);
    // The depth covers the whole pixel: 8 bits per colour print as 24 bpp, or as 32 with alpha.
    // Directory and name are printed with nothing between them.
    Render_Message("  Output file: %s%s, %d bpp %s%s", options.output_directory.c_str(),
                   options.output_file_name.c_str(), options.bits_per_colour * (alpha ? 4 : 3),
                   output_type_name(), alpha ? " with alpha" : "");
    // The buffer is mentioned only if it is both switched on and of a size other than zero.
    if (Is_On(Option::Buffer_Output) && options.buffer_size != 0) {
        Render_Message(", %d KByte buffer", options.buffer_size / KILOBYTE);
    }
    end_line();
}

// For runs without an output file. The display and the histogram are what can remain, which gives
// four wordings.
const char* destination_without_file() {
    const bool histogram = options.histogram.wanted;
    if (Is_On(Option::Display)) {
        return histogram ? "screen and histogram file only." : "screen only. No file output.";
    }
    return histogram ? "histogram file only." : "nothing! No screen or file output.";
}

void print_preview_and_histogram() {
    // The details follow on the same line and only when the state is on, so the line is ended
    // separately, after the condition.
    if (print_state("  Graphic display.....", Option::Display)) {
        Render_Message("  (type: %c, palette: %c, gamma: %4.2g)", options.display_type, options.palette,
                       options.display_gamma);
    }
    end_line();
    if (print_state("  Mosaic preview......", Option::Mosaic_Preview)) {
        Render_Message("  (pixel sizes %d to %d)", options.preview_start_size, options.preview_end_size);
    }
    end_line();
    // The histogram is named in the condition to serve both the test and the details. The grid
    // shown is the fitted one once Check_Render_Window has run, and may be coarser than the one
    // asked for.
    if (const Histogram_Options& histogram = options.histogram;
        print_state("  CPU usage histogram.", histogram.wanted)) {
        Render_Message("  (name: %s type: %s, grid: %dx%d)", histogram.name.c_str(),
                       Get_Histogram_Kind(histogram.type).summary_name, histogram.cells_across,
                       histogram.cells_down);
    }
    end_line();
}

void print_output_options() {
    Render_Message("Output Options\n");
    // Turns the settled window back into pixels counted from 1. Only the first row and column need
    // the added 1: a stored 10 and 20 print as "11 to 20". An empty window shows a start beyond
    // its end, as in "51 to 50".
    Render_Message("  Image resolution %d by %d (rows %d to %d, columns %d to %d).\n", options.width,
                   options.height, options.rows.first + 1, options.rows.end, options.columns.first + 1,
                   options.columns.end);
    // Without an output file the line goes out as a warning, not as a render message, so it
    // follows the warning stream.
    if (Is_On(Option::Output_To_File)) print_output_file();
    else Warning_Message(0, "  Rendering to %s\n", destination_without_file());
    print_preview_and_histogram();
    print_state("  Continued trace.....", Option::Continue_Trace);
    print_state("  Allow interruption..", Option::Test_Abort);
    print_state("  Pause when done.....", Option::Pause_When_Done);
    end_line();
    print_state("  Verbose messages....", Option::Verbose);
    end_line();
}

void print_tracing_options() {
    Render_Message("Tracing Options\n  Quality: %2d\n", options.quality);
    if (print_state("  Bounding boxes......", Option::Bounding)) {
        Render_Message("  Bounding threshold: %d ", options.bounding_threshold);
    }
    end_line();
    print_state("  Light Buffer........", Option::Light_Buffer);
    // print_state stands on the left so that the Vista Buffer line is printed even without a
    // display. The line on drawing needs both, as there is nothing to draw on otherwise.
    if (print_state("  Vista Buffer........", Option::Vista_Buffer) && Is_On(Option::Display)) {
        print_state("  Draw Vista Buffer...", Option::Draw_Vistas);
    }
    end_line();
    if (print_state("  Antialiasing........", Option::Antialias)) {
        Render_Message("  (Method %d, Threshold %.3f, Depth %d, Jitter %.2f)", options.sampling_method,
                       options.antialias_threshold, options.antialias_depth, options.jitter_amount);
    }
    end_line();
    print_state("  Radiosity...........", Option::Radiosity);
    end_line();
}

void print_animation_options() {
    const Animation_Options& animation = options.animation;
    Render_Message("Animation Options\n");
    // A still picture has just one clock value, so the frame range and the cyclic and field
    // settings are left out.
    if (!animation.active) {
        return Render_Message("  Clock value....%8.3f  (Animation off)\n", animation.clock);
    }
    Render_Message("  Initial Frame..%8d  Final Frame....%8d\n", animation.initial_frame,
                   animation.final_frame);
    Render_Message("  Initial Clock..%8.3f  Final Clock....%8.3f\n", animation.initial_clock,
                   animation.final_clock);
    print_state("  Cyclic Animation....", Option::Cyclic_Animation);
    print_state("  Field render........", Option::Field_Render);
    print_state("  Odd lines/frames....", Option::Odd_Field);
    end_line();
}

// Console and file are independent: a stream may go to both, to either or to neither. An empty
// name stands for no file.
void print_stream(const char* label, Stream which) {
    const Message_Stream& stream = Get_Stream(which);
    print_state(label, stream.to_console);
    if (!stream.name.empty()) Render_Message("  and file %s", stream.name.c_str());
    end_line();
}

void print_redirecting_options() {
    Render_Message("Redirecting Options\n");
    // These labels are wider than those of the other groups, and padded to a common width of their
    // own. A new stream needs a line here to show up in the summary.
    print_stream("  All Streams to console.........", Stream::All);
    print_stream("  Debug Stream to console........", Stream::Debug);
    print_stream("  Fatal Stream to console........", Stream::Fatal);
    print_stream("  Render Stream to console.......", Stream::Render);
    print_stream("  Statistics Stream to console...", Stream::Statistics);
    print_stream("  Warning Stream to console......", Stream::Warning);
}

}  // namespace

// Only reads the options, so it has to come after they are settled: before that the window is
// still counted from 1 or held as fractions, and the rows, columns, preview sizes and output name
// would be shown wrongly.
void Print_Options() {
    print_parsing_options();
    print_output_options();
    print_tracing_options();
    print_animation_options();
    print_redirecting_options();
}
