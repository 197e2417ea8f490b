// Raw mode on the terminal at standard input, for the lifetime of a session,
// and the terminal put back on every way out: a normal end, an exception, the
// ending signals, and the signals of a crash.
#pragma once

#include <iterator>

#include <signal.h>

namespace pc {

// Exit status after Ctrl-C (the byte 03h in raw mode, or SIGINT).
constexpr int InterruptedStatus = 130;

// Thrown by a key read that finds Ctrl-C.
struct Interrupted {};

class TerminalSession {
public:
    // Whether the session also draws: the alternate screen, application
    // cursor keys and keypad. A session that only reads keys leaves the
    // screen and output processing as they were.
    enum class Screen { Alternate, Untouched };

    explicit TerminalSession(Screen screen);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

private:
    static constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction beforeEnding_[std::size(endingSignals)] {};
    struct sigaction beforeResize_ {};
    sigset_t maskBefore_{};
};

// Whether the terminal has changed its size since the last call.
bool terminalResizedSinceAsked();

// The signal mask for a key read's wait while a session runs (it lets the
// resize signal in), or null for none.
const sigset_t* terminalWaitMask();

}  // namespace pc
