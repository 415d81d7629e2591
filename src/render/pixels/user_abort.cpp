// An abort leaves through the fatal-error path, which sees Stop_Flag and ends the run as a user abort.
#include "render/pixels/user_abort.h"

#include "core/hooks.h"
#include "platform/display.h"
#include "platform/signals.h"

void Abort_Render() {
    if (Stop_Flag == 0) Stop_Flag = 1;
    Report_Signals();
    Render_Message("\nAborting render...\n");
    if (options.parse_finished) hooks.print_frame_statistics();
    Fatal_Error("User abort.\n");
}

void Poll_Preview() {
    if (options.abort_countdown > 1) {
        --options.abort_countdown;
        return;
    }
    options.abort_countdown = options.test_abort_count;
    if (XDisplay_Poll_Events()) Abort_Render();
}
