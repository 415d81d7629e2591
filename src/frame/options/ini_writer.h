// Saves the options of a run as an INI file that gives the same run again.
#pragma once

// Does nothing unless Create_Ini asks. Call it before the options are settled, so that they stand as given.
void Write_INI();
