// The scene language as the rest of the program sees it.
#pragma once

// Reads the scene file named in the options into `scene`. Random streams, identifiers and files last only
// as long as this call. Every mistake in the scene ends the program.
void Parse_Scene();

// Echoes the last lines read, then "file:line: error: ". Silent while no scene is being read.
void Show_Error_Context();

// Closes the scene's files and drops its identifiers; harmless at any time, also from a fatal error.
void Tokenizer_End();
