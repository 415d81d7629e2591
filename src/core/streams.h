// The message streams: each can go to the console and to a log file of its own.
#pragma once

#include <string>

#include "core/files.h"

// `All` is a second log that receives a copy of the other five.
enum class Stream { Debug, Fatal, Render, Statistics, Warning, All };

struct Message_Stream {
    const char* default_name = "";
    std::string name;  // of the log file; empty for none
    bool to_console = true;
    File file;
};

Message_Stream& Get_Stream(Stream stream);

// Switching `All` switches every stream.
void Set_Stream_Console(Stream stream, bool on);

// Starts the log of every stream that has a name; a continued trace continues its logs too.
void Open_Stream_Files();

// The console is the standard error, which leaves the standard output free for the picture.
void Write_Console(const std::string& text);

// A log that cannot take the text is a fatal error.
void Write_Stream(Stream stream, const std::string& text);
