// Calls on each part of the program in turn. Nothing of a frame's scene is left for the next.
#include "frame/frame_driver.h"

#include "core/messages.h"
#include "core/options.h"
#include "frame/options/option_settling.h"
#include "frame/statistics_report.h"
#include "imagefiles/image_file_handle.h"
#include "language/scene_parser.h"
#include "objects/istack.h"
#include "platform/display.h"
#include "platform/signals.h"
#include "platform/timer.h"
#include "render/buffers/light_buffer.h"
#include "render/buffers/vista_buffer.h"
#include "render/media.h"
#include "render/pixels/continue_render.h"
#include "render/pixels/histogram.h"
#include "render/pixels/line_buffers.h"
#include "render/radiosity/radiosity.h"
#include "render/renderer.h"
#include "render/scene_hierarchy.h"
#include "render/shading/lighting.h"
#include "scene/scene_frame.h"
#include "shapes/text/text.h"

namespace {

// Turns one scene into one picture. Render_Frame sets the order: parse, clip the window, build the
// structures for tracing, open the output, trace, release the scene, then report. The steps hand
// nothing to each other directly but share the globals `options`, `scene` and `run_record`, so
// that moving one changes what the next finds there. Current_Stage is advanced along the way to
// tell the rest of the program how far the frame has come. A copy of the options taken after
// parsing undoes at the end what continuing an old picture has changed.
constexpr int ADAPTIVE_SAMPLING = 2;

void warn_of_experimental_features() {
    if (!Is_On(Option::Radiosity) && !scene.radiosity_settings_given) return;
    Warning_Message(0,
                    "Warning: This rendering uses the following experimental features:\n"
                    " radiosity.\n"
                    "The design and implementation of these features is likely to\n"
                    "change in future versions of Korvane.  Full backward compatibility\n"
                    "with the current implementation is NOT guaranteed.\n");
}

void read_scene() {
    Status_Message("\n\nParsing...");
    options.parse_finished = false;
    Parse_Scene();
    options.parse_finished = true;
    // Copied because release_scene takes the scene down before finish_picture prints the
    // statistics.
    run_record.max_trace_level = scene.max_trace_level;

    warn_of_experimental_features();
    if (Has_Focal_Blur(scene.camera)) {
        options.flags.clear(Option::Antialias);
        Warning_Message(0, "Focal blur is used. Standard antialiasing is switched off.\n");
    }
}

// Needs a parsed scene and a clipped render window, as the vista buffer depends on the size in
// pixels. The Bounding option decides only about the message here; Build_Bounding_Slabs is called
// either way.
void prepare_scene() {
    Current_Stage = Stage::Slab_Building;
    if (Is_On(Option::Bounding)) Status_Message("\nCreating bounding slabs.");
    Init_Lighting();
    Init_Radiosity();
    Build_Bounding_Slabs();
    Create_Vista_Buffer();
    Prepare_Light_Buffers();
}

void release_scene() {
    Release_Media_Sampler();
    Free_Lighting();
    Deinit_Radiosity();
    Release_Light_Buffers();
    Destroy_Vista_Buffer();
    Destroy_Bounding_Slabs();
    Destroy_Scene_Frame();
    Deinit_Renderer();
    Free_Font_Cache();
    Istack_Free_All();
}

// The unfinished picture dictates its own size, and the vista buffer is laid out in pixels.
bool reopen_output_file(const std::string& path) {
    Current_Stage = Stage::Continuing;
    // Taken before the file is opened, since Open_Rendered_Part may replace width and height. If
    // both come back the same, the vista buffer from prepare_scene is still right and is kept.
    const std::pair size(options.width, options.height);
    if (!Open_Rendered_Part(path)) return false;
    // The window was clipped to the size from the options, so it has to be fitted again to the
    // size from the file.
    Clip_Render_Window();
    if (size != std::pair(options.width, options.height)) {
        Destroy_Vista_Buffer();
        Create_Vista_Buffer();
    }
    return true;
}

void Open_Output_File(const std::string& path) {
    Current_Stage = Stage::File_Init;
    if (Is_On(Option::Continue_Trace)) {
        if (reopen_output_file(path)) return;
        Warning_Message(0, "Error opening continue trace output file.\n");
        Warning_Message(0, "Opening new output file %s.\n", path.c_str());
        // The flag stays off from here on: prepare_picture then reads no old lines for this frame,
        // and the frames after it start new files as well.
        options.flags.clear(Option::Continue_Trace);
    }
    if (!Open_File(Output_File_Handle, Picture_Destination(path), Picture_Layout())) {
        Fatal_Error("Error opening output file.");
    }
}

void prepare_picture(const std::string& path) {
    if (Is_On(Option::Output_To_File)) Open_Output_File(path);
    if (Is_On(Option::Display)) {
        Status_Message("\nDisplaying...");
        XDisplay_Init();
        Draw_Vista_Buffer();
    }
    Init_Renderer();
    // Continue_Trace has to be tested here and not earlier, because Open_Output_File clears it
    // when the old picture cannot be continued.
    if (Is_On(Option::Output_To_File) && Is_On(Option::Continue_Trace)) Read_Rendered_Part(Previous_Line());
}

// The parse total already includes this frame, while the trace total covers only the frames before
// it.
void announce_frame() {
    const Time_Parts spent = Split_Time(run_record.total.parse + run_record.total.trace);
    Render_Message("\n %02ld:%02ld:%02.0f so far, ", spent.hours, spent.minutes, spent.seconds);
    Render_Message("Rendering frame %d, going to %d.", options.animation.frame_number,
                   options.animation.final_frame);
}

void trace_picture() {
    Current_Stage = Stage::Rendering;
    Install_Signal_Handlers();
    Status_Message("\nRendering...\r");

    // Radiosity takes precedence over the mosaic preview, so a run with both gets only the
    // radiosity pass. Both passes go by the same preview sizes.
    if (!options.radiosity.prepass_done) {
        if (Is_On(Option::Radiosity)) {
            Trace_Radiosity_Preprocess(options.preview_start_size, options.preview_end_size);
        } else if (Is_On(Option::Display) && Is_On(Option::Mosaic_Preview)) {
            Trace_Mosaic_Preview(options.preview_start_size, options.preview_end_size);
        }
    }
    if (options.sampling_method == ADAPTIVE_SAMPLING) Trace_Adaptive();
    else Trace_Non_Adaptive();

    // Counts from the moment set in Render_Frame, so the preview or radiosity pass is included,
    // and closing the file is not.
    run_record.frame.trace = Wall_Clock_Seconds() - trace_start_time;
    run_record.total.trace += run_record.frame.trace;
    Close_File(Output_File_Handle);
    Current_Stage = Stage::Shutdown;
    Remove_Signal_Handlers();
}

void finish_picture() {
    XDisplay_Finished();
    XDisplay_Reset_Dither();
    if (options.histogram.wanted) Write_Histogram(options.histogram.name);
    Destroy_Histogram();
    Status_Message("\nDone Tracing");
    Print_Statistics(frame_stats);
}

// Continuing a picture takes these from its file; the next frame starts from the user's own again.
void restore_picture_options(const Render_Options& configured) {
    options.width = configured.width;
    options.height = configured.height;
    options.columns = configured.columns;
    options.rows = configured.rows;
    options.output_type = configured.output_type;
    options.bits_per_colour = configured.bits_per_colour;
    // Only these two flags are put back. Others that changed during the frame, such as a cleared
    // Continue_Trace, keep their new state.
    for (const Option option : {Option::Output_Alpha, Option::Grey_16}) {
        options.flags.set(option, configured.flags.has(option));
    }
}

}  // namespace

void Render_Frame(const std::string& output_path) {
    const double start_time = Wall_Clock_Seconds();

    read_scene();
    // Copied after parsing, so that what the parser has set in the options survives, and before
    // prepare_picture, where an unfinished file can overwrite the size and format.
    const Render_Options configured = options;
    Clip_Render_Window();
    prepare_scene();
    prepare_picture(output_path);

    // Ends the parse time and starts the trace time. Building the structures and opening the file
    // thus count as parsing: a start at 10.0 and a trace start at 12.5 give 2.5 seconds of
    // parsing.
    trace_start_time = Wall_Clock_Seconds();
    run_record.frame.parse = trace_start_time - start_time;
    run_record.total.parse += run_record.frame.parse;
    if (options.animation.active) announce_frame();

    trace_picture();
    release_scene();
    finish_picture();
    restore_picture_options(configured);
}
