// Scene, include and data files, each held whole in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/ownership.h"

struct Source_File {
    static constexpr auto DESCRIPTION = "source file";

    std::string name;
    Array<std::uint8_t> bytes;  // the text, a line feed and a NUL, so that no scan needs a bounds check

    const char* begin() const { return reinterpret_cast<const char*>(bytes.data()); }
    const char* end() const { return begin() + bytes.size() - 1; }
};

// A place that reading can be continued from. It keeps its text alive.
struct Source_Position {
    Shared<const Source_File> file;
    const char* next = nullptr;
    int line = 1;
};

// The start of the rest of an open file. A read error is fatal.
Source_Position Load_Source_File(std::FILE* file, const std::string& name);

// The start of the scene file that the options name, or of the standard input.
Source_Position Load_Scene_File();
