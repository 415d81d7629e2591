// The handler counts and takes a note; everything else is left to the main code.
#include "platform/signals.h"

#include <array>
#include <csignal>

#include "core/messages.h"

namespace {

constexpr std::array STOP_SIGNALS = {SIGINT, SIGTERM, SIGPIPE};

constexpr int MAX_REPORTED = 4;
// Past this count the program is taken to be stuck, and the next signal ends it at once.
constexpr int MAX_COUNTED = 10;

// Entry n is the signal that raised Stop_Flag to n + 1, until it has been reported.
std::array<volatile std::sig_atomic_t, MAX_REPORTED> unreported;

void set_action(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigfillset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

void restore_default_actions() {
    for (const int number : STOP_SIGNALS) set_action(number, SIG_DFL);
}

void Signal_Handler(int number) {
    const int count = Stop_Flag + 1;
    Stop_Flag = count;
    if (count <= MAX_REPORTED) unreported[count - 1] = number;
    if (count > MAX_COUNTED) restore_default_actions();
}

const char* signal_name(int number) {
    return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "SIGPIPE";
}

}  // namespace

void Catch_Broken_Pipe() { set_action(SIGPIPE, Signal_Handler); }

void Install_Signal_Handlers() {
    for (const int number : STOP_SIGNALS) set_action(number, Signal_Handler);
    set_action(SIGFPE, SIG_IGN);
}

void Remove_Signal_Handlers() {
    restore_default_actions();
    Catch_Broken_Pipe();
    Report_Signals();
}

void Report_Signals() {
    for (int i = 0; i < MAX_REPORTED; ++i) {
        const int number = unreported[i];
        if (number == 0) continue;
        unreported[i] = 0;
        Status_Message("\nGot %d %s.", i + 1, signal_name(number));
    }
}
