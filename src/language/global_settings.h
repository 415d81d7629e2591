// The `global_settings` block, and the two settings that older scenes write outside it.
#pragma once

// Reads the braces and items behind the keyword.
void Parse_Global_Settings();

// Reads `max_trace_level` or `max_intersections` at the top level; false when neither comes next.
bool Accept_Loose_Setting();
