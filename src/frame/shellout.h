// The user's shell commands, run at fixed moments, and what their exit status makes the program do.
#pragma once

#include <string>
#include <string_view>

enum class Shellout { Pre_Scene, Pre_Frame, Post_Frame, Post_Scene, User_Abort, Fatal_Error };

// Each is known by its letter.
enum class Return_Action : char {
    Ignore = 'I',
    Quit = 'Q',
    User_Abort = 'U',
    Fatal = 'F',
    Skip_One = 'S',
    Skip_All = 'A',
};

struct Shellout_Command {
    const char* moment = "";  // as the status line names it
    std::string command;      // with its % codes; empty for none
    Return_Action action = Return_Action::Ignore;
    bool negate = false;  // act when the command succeeds, not when it fails
};

Shellout_Command& Get_Shellout(Shellout kind);

// The value is an action's letter, after "-" or "!" to negate.
void Parse_Return_Action(Shellout kind, std::string_view value);
std::string Return_Action_Text(Shellout kind);

// Returns the action that the command's status calls for. Those that end the run are carried out here,
// except for the two commands that run while it is already ending.
Return_Action Run_Shellout(Shellout kind);
