// The `default` block, and the texture and camera that it changes.
#pragma once

// Reads the braces and items behind `default`.
void Parse_Default();

// Undoes all `default` blocks, so that the next parse starts afresh.
void Reset_Parse_Defaults();
