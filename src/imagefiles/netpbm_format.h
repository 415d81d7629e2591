// The text of PPM and PGM files: a magic word, then decimal numbers between blanks and comments.
#pragma once

#include <optional>

#include "core/byte_reader.h"

// The character after the "P" that begins the file, or 0 when there is none.
char Read_Netpbm_Magic(Byte_Reader& in);

// Also takes the one blank that ends the number, so that binary samples may follow.
std::optional<int> Read_Netpbm_Number(Byte_Reader& in);
