// What must be in place before anything can go wrong.
#pragma once

// Readies the process and the heap wrappers, and installs every hook of core/hooks.h.
void First_Time_Init();
