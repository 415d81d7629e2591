// The options of the run: defaults, overridden by INI files and switches, and for a few by the scene.
#pragma once

#include <string>

#include "core/flags.h"
#include "core/ownership.h"

enum class Option {
    Display = 1 << 0,
    Verbose = 1 << 1,
    Output_To_File = 1 << 2,
    Pause_When_Done = 1 << 3,
    Antialias = 1 << 4,
    Bounding = 1 << 5,
    Test_Abort = 1 << 6,
    Continue_Trace = 1 << 7,
    Buffer_Output = 1 << 8,
    Jitter = 1 << 9,
    Mosaic_Preview = 1 << 10,
    Split_Unions = 1 << 11,
    Vista_Buffer = 1 << 12,
    Light_Buffer = 1 << 13,
    Draw_Vistas = 1 << 14,
    Remove_Bounds = 1 << 15,
    Cyclic_Animation = 1 << 16,
    Output_Alpha = 1 << 17,
    Grey_16 = 1 << 18,  // the picture is written as height-field data
    Gamma_Correction = 1 << 19,
    Radiosity = 1 << 20,
    From_Stdin = 1 << 21,
    To_Stdout = 1 << 22,
    Field_Render = 1 << 23,
    Odd_Field = 1 << 24,
};

// What the quality level lets the renderer do.
enum class Quality {
    Pigment_Only = 1 << 0,  // no lighting at all
    Quick_Colour = 1 << 1,
    Shadows = 1 << 2,
    Area_Lights = 1 << 3,
    Refraction = 1 << 4,
    Reflection = 1 << 5,
    Normals = 1 << 6,
    Media = 1 << 7,
};

enum class Histogram_Type { CSV, System, PPM, Targa, PNG, Unset };

// The columns or the rows to render. Once settled, `first` is 0-based and `end` is one past the last.
struct Window_Range {
    static constexpr int BY_FRACTION = -1;

    int first = 0;
    int end = BY_FRACTION;
    double first_fraction = 0;
    double end_fraction = 1;
};

struct Animation_Options {
    static constexpr int NOT_GIVEN = -1;

    bool active = false;
    int frame_number = 0;
    int frame_digits = 0;
    int initial_frame = 1;
    int final_frame = NOT_GIVEN;
    int subset_start_frame = NOT_GIVEN;
    int subset_end_frame = NOT_GIVEN;
    double subset_start_fraction = NOT_GIVEN;
    double subset_end_fraction = NOT_GIVEN;
    double clock = 0;
    double clock_delta = 0;  // from one frame to the next
    double initial_clock = 0;
    double final_clock = 1;
};

struct Radiosity_Options {
    static constexpr int MAX_COUNT = 1600;
    static constexpr int MAX_NEAREST_COUNT = 10;

    double brightness = 3.3;
    int count = 100;
    double distance_maximum = 0;
    double error_bound = 0.4;
    double gray_threshold = 0.5;
    double low_error_factor = 0.8;
    double minimum_reuse = 0.015;
    int nearest_count = 6;
    int recursion_limit = 1;
    bool prepass_done = false;
};

struct Histogram_Options {
    bool wanted = false;
    Histogram_Type type = Histogram_Type::Unset;
    int cells_across = 0;
    int cells_down = 0;
    std::string name;
};

constexpr char GREY_PALETTE = 'G';
constexpr int KILOBYTE = 1024;

struct Render_Options {
    Flags<Option> flags = {Option::Output_To_File, Option::Bounding,     Option::Jitter,
                           Option::Vista_Buffer,   Option::Light_Buffer, Option::Remove_Bounds};
    int quality = 9;
    Flags<Quality> quality_flags = {Quality::Shadows,    Quality::Area_Lights, Quality::Refraction,
                                    Quality::Reflection, Quality::Normals,     Quality::Media};

    int width = 100;
    int height = 100;
    Window_Range columns;
    Window_Range rows;

    std::string input_file_name = "OBJECT.KVN";
    std::string scene_name;  // the input name without directory and extension
    Array<std::string> library_paths;
    double language_version = 3.1;
    bool parse_finished = false;

    std::string output_file_name;
    std::string output_directory;  // with its final separator
    std::string frame_output_name;
    char output_type = 't';
    int bits_per_colour = 8;
    int buffer_size = 0;  // bytes
    std::string create_ini;

    double display_gamma = 2.2;
    double gamma_factor = 1 / 2.2;  // the scene's assumed gamma over the display's

    int sampling_method = 1;
    int antialias_depth = 3;
    double antialias_threshold = 0.3;
    double jitter_amount = 1;
    int bounding_threshold = 25;

    char display_type = '0';
    char palette = '3';
    int preview_start_size = 1;
    int preview_end_size = 1;
    int test_abort_count = 1;  // pixels between two polls of the preview
    int abort_countdown = 0;   // pixels until the next

    Animation_Options animation;
    Radiosity_Options radiosity;
    Histogram_Options histogram;
};

inline Render_Options options;

inline bool Is_On(Option option) { return options.flags.has(option); }
inline bool Is_On(Quality feature) { return options.quality_flags.has(feature); }
