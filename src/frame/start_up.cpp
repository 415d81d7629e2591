// Ties the lower layers to the higher ones.
#include "frame/start_up.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/hooks.h"
#include "core/memory.h"
#include "frame/shellout.h"
#include "frame/statistics_report.h"
#include "imagefiles/image_file_handle.h"
#include "language/scene_parser.h"
#include "platform/display.h"
#include "platform/signals.h"
#include "render/pixels/user_abort.h"
#include "texture/noise.h"

namespace {

// Were the console closed, the next file to be opened would take its place and receive its messages.
void occupy_standard_descriptors() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) == -1) open("/dev/null", O_RDONLY);
    }
}

bool run_user_abort_command() {
    Report_Signals();
    return Run_Shellout(Shellout::User_Abort) == Return_Action::Fatal;
}

// Ends what outlasts a frame. A frame that was cut short leaves its memory to the end of the process.
void Close_All() {
    Close_File(Output_File_Handle);
    Free_Noise_Tables();
    XDisplay_Close();
}

}  // namespace

void First_Time_Init() {
    occupy_standard_descriptors();
    Mem_Init();
    Catch_Broken_Pipe();
    hooks = {
        .show_error_context = Show_Error_Context,
        .close_scene_reader = Tokenizer_End,
        .run_user_abort_command = run_user_abort_command,
        .run_fatal_error_command = [] { Run_Shellout(Shellout::Fatal_Error); },
        .check_user_abort = Check_User_Abort,
        .print_frame_statistics = [] { Print_Statistics(frame_stats); },
        .shut_down = Close_All,
    };
}
