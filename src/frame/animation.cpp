// A subset of an animation is a window on the whole: its frames get the very clocks of the full run.
#include "frame/animation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "frame/frame_driver.h"
#include "frame/shellout.h"
#include "frame/statistics_report.h"
#include "texture/noise.h"

namespace {

constexpr int NOT_GIVEN = Animation_Options::NOT_GIVEN;

// The longest that an output name may be up to its extension, frame number included.
constexpr int MAX_NUMBERED_STEM = 255;

// No run renders this many frames, so there is none whose rounding errors would have to be matched.
constexpr double MAX_REPLAYED_STEPS = 1e7;

Animation_Options& animation = options.animation;

// Frame numbers can lie further apart than an int can count.
double frames_between(int from, int to) { return static_cast<double>(to) - from; }

// A cyclic animation has one more step, which leads back to its first frame.
double count_steps() {
    return frames_between(animation.initial_frame, animation.final_frame) + Is_On(Option::Cyclic_Animation);
}

// Adds step by step as the frame loop does, so as to arrive at the same bits.
double clock_of_frame(int frame) {
    const double steps = frames_between(animation.initial_frame, frame);
    if (steps < 0 || steps > MAX_REPLAYED_STEPS) {
        return animation.initial_clock + steps * animation.clock_delta;
    }
    double clock = animation.initial_clock;
    for (int step = 0; step < steps; ++step) clock += animation.clock_delta;
    return clock;
}

void narrow_to_subset() {
    const double steps = count_steps();
    const auto frame_at = [&](double fraction, double origin) {
        return To_Int(origin + std::round(fraction * steps));
    };
    if (animation.subset_start_fraction != NOT_GIVEN) {
        animation.subset_start_frame = frame_at(animation.subset_start_fraction, animation.initial_frame);
    }
    if (animation.subset_end_fraction != NOT_GIVEN) {
        animation.subset_end_frame = frame_at(animation.subset_end_fraction, animation.final_frame - steps);
    }

    if (animation.subset_start_frame != NOT_GIVEN) {
        animation.initial_clock = clock_of_frame(animation.subset_start_frame);
        animation.initial_frame = animation.subset_start_frame;
    }
    if (animation.subset_end_frame != NOT_GIVEN) {
        animation.final_clock -=
            animation.clock_delta * frames_between(animation.subset_end_frame, animation.final_frame);
        animation.final_frame = animation.subset_end_frame;
    }
    if (animation.final_frame < animation.initial_frame) {
        Fatal_Error("Final frame %d is less than Start Frame %d\ndue to bad subset specification.\n",
                    animation.final_frame, animation.initial_frame);
    }
}

void settle_frame_range() {
    if (animation.clock != 0) {
        Warning_Message(
            0, "Attempted to set single clock value in multi frame\nanimation. Clock value overridden.\n");
    }
    if (animation.initial_frame == NOT_GIVEN) animation.initial_frame = 1;
    if (animation.final_frame < animation.initial_frame) {
        Fatal_Error("Final frame %d is less than Start Frame %d.\n", animation.final_frame,
                    animation.initial_frame);
    }

    const double steps = count_steps();
    animation.clock_delta = steps == 0 ? 0 : (animation.final_clock - animation.initial_clock) / steps;
    animation.frame_digits = static_cast<int>(std::to_string(std::llabs(animation.final_frame)).size());
    narrow_to_subset();
}

// The output name has had an extension since it was settled.
std::string numbered_output_name() {
    const std::string& name = options.output_file_name;
    const int stem_length = static_cast<int>(name.rfind('.'));
    const int kept = std::min(stem_length, MAX_NUMBERED_STEM - animation.frame_digits);
    if (kept < stem_length && animation.frame_number == animation.initial_frame) {
        Warning_Message(0, "Need to cut the output filename by %d characters.\n", stem_length - kept);
    }
    return name.substr(0, kept) + Format("%0*d", animation.frame_digits, animation.frame_number) +
           name.substr(stem_length);
}

void Make_Frame_Output_Name() {
    if (animation.active && !Is_On(Option::To_Stdout)) options.frame_output_name = numbered_output_name();
    if (options.output_directory.empty()) {
        std::error_code ignored;  // without a working directory the name stays relative
        options.output_directory = std::filesystem::current_path(ignored) / "";
    }
}

// False when a shell command has ended the animation.
bool run_frame() {
    Make_Frame_Output_Name();
    const Return_Action before = Run_Shellout(Shellout::Pre_Frame);
    if (before == Return_Action::Skip_All) return false;
    ++run_record.frames;
    if (before == Return_Action::Skip_One) return true;

    Render_Frame(options.output_directory + options.frame_output_name);
    if (animation.active) {
        Sum_Statistics(run_record.total_stats, frame_stats);
        frame_stats = {};
    }
    const Return_Action after = Run_Shellout(Shellout::Post_Frame);
    return after != Return_Action::Skip_One && after != Return_Action::Skip_All;
}

void run_frames() {
    while (animation.frame_number <= animation.final_frame && run_frame()) {
        if (animation.frame_number == std::numeric_limits<int>::max()) break;
        ++animation.frame_number;
        animation.clock += animation.clock_delta;
    }
    if (animation.active) {
        Statistics_Message("\nTotal Statistics");
        Print_Statistics(run_record.total_stats);
    }
}

}  // namespace

void Check_Animation_Options() {
    animation.active = animation.final_frame != NOT_GIVEN;
    if (animation.active) {
        settle_frame_range();
        animation.clock = animation.initial_clock;
    } else {
        animation.initial_frame = animation.final_frame = 0;
    }
    animation.frame_number = animation.initial_frame;
}

void Render_All_Frames() {
    Initialize_Noise();
    const Return_Action before = Run_Shellout(Shellout::Pre_Scene);
    if (before == Return_Action::Skip_All) return;
    if (before != Return_Action::Skip_One) run_frames();
    Run_Shellout(Shellout::Post_Scene);
}
