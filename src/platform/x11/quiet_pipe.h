// A server that has gone away must show as a failed write. As a SIGPIPE it would count as a user abort.
#pragma once

#include <csignal>

// Ignores SIGPIPE for the length of a scope that talks to the server.
class [[nodiscard]] Quiet_Pipe {
public:
    Quiet_Pipe() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &saved);
    }
    Quiet_Pipe(const Quiet_Pipe&) = delete;
    ~Quiet_Pipe() { sigaction(SIGPIPE, &saved, nullptr); }

private:
    struct sigaction saved = {};
};
