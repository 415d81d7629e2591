// The fixed texts: banner, credits and help screens.
#pragma once

constexpr int LAST_HELP_SCREEN = 7;

void Print_Banner();

// Shows a screen from 0 to LAST_HELP_SCREEN and ends the program.
[[noreturn]] void Print_Usage(int screen);

// The same for the credits and all the screens.
[[noreturn]] void Print_All_Help();
