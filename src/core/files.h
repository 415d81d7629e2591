// Open files, the search along the library paths, and file names.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ownership.h"

struct File_Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Closes silently; a file that was written ends with Close_Written_File instead.
using File = std::unique_ptr<std::FILE, File_Closer>;

// False when anything written to the file failed to reach it.
[[nodiscard]] bool Close_Written_File(File file);

struct Located_File {
    File file;
    std::string name;  // as it was opened
};

enum class If_Missing { Report, Stay_Silent };

// Opens `name` for reading, where it points or else in a library directory. A name without an extension
// is first tried with `extension` (".kvn", or empty) in lower and in upper case.
std::optional<Located_File> Locate_File(const std::string& name, std::string_view extension,
                                        If_Missing if_missing = If_Missing::Report);

// Everything from the current position on; nothing after a read error.
std::optional<Array<std::uint8_t>> Read_Whole_File(std::FILE* file);

// True when a dot is followed by at most three characters.
bool Has_Extension(std::string_view name);

struct Path_Parts {
    std::string directory;  // with its final separator
    std::string file;
};

Path_Parts Split_Path(std::string_view path);
