// Stops the run when the user asks for it, by a signal or in the preview window.
#pragma once

#include "core/messages.h"
#include "core/options.h"

// Ends the run as a user abort, whether or not one is pending.
[[noreturn]] void Abort_Render();

// Lets the preview window answer its events, on every Test_Abort_Count-th call.
void Poll_Preview();

// Cheap enough to call before every pixel.
inline void Check_User_Abort() {
    if (Is_On(Option::Display)) Poll_Preview();
    if (Stop_Flag != 0) Abort_Render();
}
