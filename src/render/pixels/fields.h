// Field rendering, for interlaced video: each frame is made from every other row, in turns.
#pragma once

#include "core/options.h"

// True for every row when fields are off.
inline bool Is_In_Field(int y) {
    if (!Is_On(Option::Field_Render)) return true;
    const bool skips_odd_rows = options.animation.frame_number % 2 == (Is_On(Option::Odd_Field) ? 1 : 0);
    return y % 2 != (skips_odd_rows ? 1 : 0);
}
