// #include. A file is read from the disk once, unless the scene may have written it since.
#pragma once

// Reads the name behind #include; the next token is the first of that file.
void Parse_Include();

void Forget_Include_Files();
