// Everything the program says, and the two ways it ends: Fatal_Error and Terminate_Program.
#pragma once

#include <csignal>
#include <cstdarg>
#include <string>

// The phase of the run, which chooses the heading of a fatal error.
enum class Stage {
    Startup,
    Banner,
    Init,
    Environment,
    Command_Line,
    File_Init,
    Parsing,
    Continuing,
    Rendering,
    Shutdown,
    INI_File,
    Cleanup_Parse,
    Slab_Building,
    Token_Init,
    Include_Error,
    Found_Instead,
};

enum class Exit_Code { Done = 0, Failed = 1, User_Abort = 2 };

extern Stage Current_Stage;

// Counts the user's requests to stop; signal handlers write it.
extern volatile std::sig_atomic_t Stop_Flag;

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string Format_List(const char* format, std::va_list arguments);

// These two reach the console only.
[[gnu::format(printf, 1, 2)]] void Banner_Message(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Status_Message(const char* format, ...);

// These reach their stream's log file, the log of all streams and, unless switched off, the console.
[[gnu::format(printf, 1, 2)]] void Debug_Message(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Fatal_Message(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Render_Message(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Statistics_Message(const char* format, ...);

// Silent unless the language version is above `level`.
[[gnu::format(printf, 2, 3)]] void Warning_Message(double level, const char* format, ...);

// Reports under the heading of the current stage and ends the run; a pending abort makes it a user abort.
[[noreturn, gnu::format(printf, 1, 2)]] void Fatal_Error(const char* format, ...);

// Nothing on the stack is unwound: what must reach the disk is closed by the shutdown hook.
[[noreturn]] void Terminate_Program(Exit_Code code);
