// The few calls that go from a lower layer to a higher one. frame/ installs them all at start-up.
#pragma once

struct Hooks {
    // Echoes the scene lines that led to a parse error, then "file:line: error: ".
    void (*show_error_context)() = [] {};
    // Closes the files that the scene has open.
    void (*close_scene_reader)() = [] {};
    // Runs the user-abort command; true when its result turns the abort into a fatal error.
    bool (*run_user_abort_command)() = [] { return false; };
    void (*run_fatal_error_command)() = [] {};
    // Polls for a request to stop; does not return when there is one.
    void (*check_user_abort)() = [] {};
    // Prints the report of the frame that is being aborted.
    void (*print_frame_statistics)() = [] {};
    // Closes and releases whatever is open.
    void (*shut_down)() = [] {};
};

inline Hooks hooks;
