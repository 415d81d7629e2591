// The printers, the fatal-error path and the end of the process.
#include "core/messages.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/hooks.h"
#include "core/options.h"
#include "core/streams.h"

// Formats printf-style messages, sends them to the console or to a stream, and brings the run to
// an end. The printers build their text through Format_List before passing it on. Fatal_Error
// picks a heading from Current_Stage, reports, runs the hooks and finishes in Terminate_Program,
// which does not return. The flags in `ending` are shared by these two, so that an error raised by
// a hook on the way out cannot start the whole sequence again.
Stage Current_Stage = Stage::Startup;
volatile std::sig_atomic_t Stop_Flag = 0;

// Declares `text`, formatted from the arguments of the enclosing function; only a macro can reach those.
#define FORMAT_ARGUMENTS(text, format)                 \
    std::va_list arguments;                            \
    va_start(arguments, format);                       \
    std::string text = Format_List(format, arguments); \
    va_end(arguments)

namespace {

// Neither step is taken twice: an error on the way out is reported, and the run goes on ending.
struct Ending {
    // Set by the first Fatal_Error before it reports or calls a hook, so a second one goes
    // straight to the short path.
    bool failing = false;
    // Set before the shut-down hook is called, so an error inside that hook cannot call it again.
    bool shutting_down = false;
};

Ending ending;

void print_error_heading() {
    switch (Current_Stage) {
        case Stage::Startup: return Fatal_Message("\nStartup error.\n");
        case Stage::Banner: return Fatal_Message("\n Banner error.\n");
        case Stage::Init: return Fatal_Message("\nInit error.\n");
        case Stage::Environment: return Fatal_Message("\nEnvironment error.\n");
        case Stage::Command_Line: return Fatal_Message("\nCommand line error.\n");
        case Stage::File_Init: return Fatal_Message("\nFile init error.\n");
        case Stage::Continuing: return Fatal_Message("\nContinue trace error.\n");
        case Stage::Rendering: return Fatal_Message("\nRendering error.\n");
        case Stage::Shutdown: return Fatal_Message("\nShutdown error.\n");
        case Stage::INI_File: return Fatal_Message("\nINI file error.\n");
        case Stage::Cleanup_Parse: return Fatal_Message("\nCleanup parse error.\n");
        case Stage::Slab_Building: return Fatal_Message("\nSlab building error.\n");
        case Stage::Token_Init: return Fatal_Message("\nScene file parser initialization error.\n");
        case Stage::Parsing:
        // The hook supplies the scene context in place of a fixed heading. Include_Error differs
        // only later, when Fatal_Error adds the library hint below the message.
        case Stage::Include_Error: return hooks.show_error_context();
        case Stage::Found_Instead: return;  // the parser has shown the context itself
    }
}

void print_library_hint() {
    Fatal_Message(
        "Check that the file is in a directory specifed with a +L switch\n"
        "or 'Library_Path=' .INI item.  Standard include files are in the\n"
        "include directory or folder. Please read your documentation carefully.\n");
}

// Returns only when the user's command turns the abort into a failure.
void end_as_user_abort() {
    // The abort command runs before anything is printed, because its result decides between a
    // return to Fatal_Error and an exit with the user-abort code.
    if (hooks.run_user_abort_command()) return Fatal_Message("\nFatal error in User_Abort_Command.\n");
    Status_Message("\nUser abort.\n");
    hooks.close_scene_reader();
    Terminate_Program(Exit_Code::User_Abort);
}

}  // namespace

std::string Format_List(const char* format, std::va_list arguments) {
    std::va_list measured;
    // The first vsnprintf uses up the list it is given, so the measuring pass works on a copy and
    // leaves `arguments` for the second.
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    // A negative length, which reports a formatting error, becomes an empty string instead of a
    // huge size.
    std::string text(length > 0 ? length : 0, '\0');
    // The size includes the terminator: "%d px" with 640 measures 6 characters and allows 7, the
    // last landing on the string's own end mark.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string Format(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    return text;
}

void Banner_Message(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Write_Console(text);
}

void Status_Message(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Write_Console(text);
}

void Debug_Message(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Write_Stream(Stream::Debug, text);
}

void Fatal_Message(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Write_Stream(Stream::Fatal, text);
}

void Render_Message(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Write_Stream(Stream::Render, text);
}

void Statistics_Message(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Write_Stream(Stream::Statistics, text);
}

void Warning_Message(double level, const char* format, ...) {
    // At language version 3.1, a warning of level 3.0 is printed and one of level 3.1 is not.
    // Returning here also skips the formatting.
    if (level >= options.language_version) return;
    FORMAT_ARGUMENTS(text, format);
    Write_Stream(Stream::Warning, text);
}

void Fatal_Error(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    // The exchange stands first so that `failing` is set even during shutdown. A nested error
    // prints its text without heading, scene context or command, then ends the run.
    if (std::exchange(ending.failing, true) || ending.shutting_down) {
        Write_Stream(Stream::Fatal, "\n" + text);
        Terminate_Program(Exit_Code::Failed);
    }

    // This precedes the heading because a pending stop request normally ends the run here, leaving
    // the error unreported. If the abort command makes it a failure, control returns and the
    // original error is reported too.
    if (Stop_Flag != 0) end_as_user_abort();
    print_error_heading();
    Write_Stream(Stream::Fatal, text);
    if (Current_Stage == Stage::Include_Error) print_library_hint();
    hooks.close_scene_reader();
    hooks.run_fatal_error_command();
    Terminate_Program(Exit_Code::Failed);
}

void Terminate_Program(Exit_Code code) {
    // The flag is raised before the call. If the hook itself fails, Fatal_Error comes back here
    // with Failed, skips the hook and exits, whatever code was first asked for.
    if (!std::exchange(ending.shutting_down, true)) hooks.shut_down();
    if (code == Exit_Code::Done) std::exit(EXIT_SUCCESS);
    // An error can strike halfway through a change to any record, so no destructor may run after one.
    std::fflush(nullptr);
    // _Exit runs no static destructors or atexit handlers, unlike the std::exit of a successful
    // run, and need not flush stdio; hence the explicit flush above.
    std::_Exit(static_cast<int>(code));
}
