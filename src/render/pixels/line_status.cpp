// The line ends in a carriage return, so that each row writes over the last.
#include "render/pixels/line_status.h"

#include "core/messages.h"
#include "core/options.h"
#include "platform/timer.h"
#include "render/radiosity/radiosity.h"

namespace {

// Builds the progress line in two steps: Show_Line_Status starts it and notes the radiosity count,
// and Finish_Line_Status adds what the row took, measured from that note.
long Line_Radiosity_Base = 0;

void show_elapsed_time() {
    const double elapsed = Wall_Clock_Seconds() - trace_start_time;
    // As wide as the time it stands in for, so the text after it stays in place.
    if (elapsed == 0) return Status_Message("  -:--:-- ");
    const auto [hours, minutes, seconds] = Split_Time(elapsed);
    Status_Message("%3ld:%02ld:%02d ", hours, minutes, To_Int(seconds));
}

}  // namespace

void Show_Line_Status(int y, int block_size) {
    if (!Is_On(Option::Verbose)) return;
    show_elapsed_time();
    const Window_Range& rows = options.rows;
    // Counted from 1 within the window; the extra row traced above it shows as 0.
    Status_Message("Rendering line %4d of %4d", y - rows.first + 1, rows.end - rows.first);
    // The two spaces wipe what 16x16 leaves behind 8x8, and the backspaces return to the text's
    // end.
    if (block_size != 0) Status_Message(" at %dx%d  \b\b", block_size, block_size);
    if (!Is_On(Option::Antialias)) Status_Message(". ");
    Line_Radiosity_Base = radiosity_counts.calculated;
}

long Line_Radiosity_Samples() { return radiosity_counts.calculated - Line_Radiosity_Base; }

void Finish_Line_Status(int supersampled_pixels) {
    if (!Is_On(Option::Verbose)) return;
    const bool antialias = Is_On(Option::Antialias);
    const bool radiosity = Is_On(Option::Radiosity);
    if (antialias && radiosity) {
        Status_Message(" supersampled %d, %ld radiosity.", supersampled_pixels, Line_Radiosity_Samples());
    } else if (antialias) Status_Message(" supersampled %d times.", supersampled_pixels);
    else if (radiosity) Status_Message("  %ld radiosity samples.", Line_Radiosity_Samples());
    // The spaces cover the tail of a longer earlier line.
    Status_Message("       \r");
}
