// Expands the % codes of a command and hands it to the shell.
#include "frame/shellout.h"

#include <array>
#include <cstdlib>

#include "core/messages.h"
#include "core/options.h"
#include "core/text.h"
#include "frame/shell_line.h"
#include "render/pixels/user_abort.h"

namespace {

// These are the values of the Return_Action enumerators, which lets Parse_Return_Action cast a
// letter found here straight to an action. A new action needs its letter in both places.
constexpr std::string_view ACTION_LETTERS = "IQUFSA";

// In the order of `Shellout`.
std::array<Shellout_Command, 6> shellouts = {
    {{"pre-scene"}, {"pre-frame"}, {"post-frame"}, {"post-scene"}, {"user about"}, {"fatal error"}}};

// An unknown code stands for nothing.
void expand_code(char code, Shell_Line& line) {
    // Numbers and the literal percent sign go in as syntax. Names can hold characters that the
    // shell would act on, so they go through add_data, each with a variable of its own.
    switch (Upper_Case(code)) {
        case '%': return line.add_syntax("%");
        case 'H': return line.add_syntax(std::to_string(options.height));
        case 'K': return line.add_syntax(Format("%f", options.animation.clock));
        case 'N': return line.add_syntax(std::to_string(options.animation.frame_number));
        case 'O': return line.add_data(options.frame_output_name, "KORVANE_OUTPUT_NAME");
        case 'P': return line.add_data(options.output_directory, "KORVANE_OUTPUT_DIRECTORY");
        case 'S': return line.add_data(options.scene_name, "KORVANE_SCENE_NAME");
        case 'W': return line.add_syntax(std::to_string(options.width));
        default: return;
    }
}

std::string expand_command(std::string_view command) {
    Shell_Line line;
    // Syntax is passed on one character at a time, so the line knows its quoting when a code is
    // reached. In frame 7, "show %n.png" becomes "show 7.png". A lone '%' at the end is dropped.
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] != '%') line.add_syntax(command.substr(i, 1));
        else if (++i < command.size()) expand_code(command[i], line);
    }
    return line.text();
}

// The only place where the program starts another.
bool command_succeeds(const std::string& line) { return std::system(line.c_str()) == 0; }

// Ignore and the two skip actions match nothing here and are left to the caller of Run_Shellout.
void end_run_if_asked(Return_Action action) {
    if (action == Return_Action::Quit) Terminate_Program(Exit_Code::Done);
    if (action == Return_Action::User_Abort) Abort_Render();
    if (action == Return_Action::Fatal) Fatal_Error("Fatal error returned from shellout command.");
}

}  // namespace

// The kind is the index, so the table and the enumeration must keep the same order. The reference
// gives access to the stored entry itself.
Shellout_Command& Get_Shellout(Shellout kind) { return shellouts[static_cast<std::size_t>(kind)]; }

void Parse_Return_Action(Shellout kind, std::string_view value) {
    Shellout_Command& shellout = Get_Shellout(kind);
    // The old setting is cleared first, so an empty or unknown value leaves the action at Ignore.
    // For example, "!q" gives Quit with negation.
    shellout.action = Return_Action::Ignore;
    shellout.negate = value.starts_with('-') || value.starts_with('!');
    if (shellout.negate) value.remove_prefix(1);
    if (value.empty()) return;

    const char letter = Upper_Case(value.front());
    if (ACTION_LETTERS.find(letter) != ACTION_LETTERS.npos) {
        shellout.action = static_cast<Return_Action>(letter);
    } else {
        Warning_Message(0, "Bad value in shellout return '%c'. Only '%s' are allowed.\n", value.front(),
                        ACTION_LETTERS.data());
    }
}

// Two characters, with a blank where there is no negation: " Q" or "!Q".
std::string Return_Action_Text(Shellout kind) {
    const Shellout_Command& shellout = Get_Shellout(kind);
    return {shellout.negate ? '!' : ' ', static_cast<char>(shellout.action)};
}

Return_Action Run_Shellout(Shellout kind) {
    const Shellout_Command& shellout = Get_Shellout(kind);
    if (shellout.command.empty()) return Return_Action::Ignore;

    Status_Message("\nPerforming %s shell-out command", shellout.moment);
    // Without negation, success is ignored and failure acts. With it, success compares equal to
    // `negate` and acts, while failure is ignored.
    if (command_succeeds(expand_command(shellout.command)) != shellout.negate) return Return_Action::Ignore;
    // For the other two kinds the action is only returned; the hook for a user abort, for
    // instance, compares it with Fatal.
    if (kind != Shellout::User_Abort && kind != Shellout::Fatal_Error) end_run_if_asked(shellout.action);
    return shellout.action;
}
