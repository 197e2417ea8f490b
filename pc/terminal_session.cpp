#include "pc/terminal_session.h"

#include <csignal>
#include <iterator>
#include <string_view>

#include <termios.h>
#include <unistd.h>

#include "pc/fd_stream.h"

namespace pc {

namespace {

// Alternate screen, application cursor keys and keypad (so that the keypad
// Enter sends ESC O M), cursor hidden until a frame places it.
constexpr std::string_view enterSequence = "\x1b[?1049h\x1b[?1h\x1b=\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view leaveSequence = "\x1b[0m\x1b[?25h\x1b>\x1b[?1l\x1b[?1049l";

constexpr cc_t ctrlC = 0x03;

// What the signal handlers need to put the terminal back.
termios savedTermios{};
volatile std::sig_atomic_t terminalActive = 0;
volatile std::sig_atomic_t screenTaken = 0;
volatile std::sig_atomic_t terminalResized = 0;

// SIGWINCH is held back except while a key read waits: a resize that comes
// between drawing and the wait then wakes the wait instead of being lost.
sigset_t waitMask;
bool waitMaskSet = false;

// Async-signal-safe: write() and tcsetattr() only.
void RestoreTerminal() {
    if (!terminalActive) return;
    terminalActive = 0;
    if (screenTaken) writeAll(STDOUT_FILENO, leaveSequence);
    screenTaken = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTermios);
}

extern "C" void OnEndingSignal(int signal) {
    RestoreTerminal();
    ::_exit(128 + signal);
}

// The signals of a crash or an abort: the terminal is put back, then the
// signal is sent again, to take its course with the disposition it had
// before (a core dump, or a sanitizer's report) once the handler returns.
constexpr int crashSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction beforeCrash[std::size(crashSignals)]{};

extern "C" void OnCrashSignal(int signal) {
    RestoreTerminal();
    for (std::size_t i = 0; i < std::size(crashSignals); ++i)
        if (crashSignals[i] == signal) ::sigaction(signal, &beforeCrash[i], nullptr);
    ::raise(signal);
}

extern "C" void OnResize(int) {
    terminalResized = 1;
}

// Installs a handler, keeping the disposition it replaces. No SA_RESTART,
// so that a SIGWINCH wakes poll() to redraw.
void HandleSignal(int signal, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, &previous);
}

}  // namespace

TerminalSession::TerminalSession(Screen screen) {
    ::tcgetattr(STDIN_FILENO, &savedTermios);
    termios raw = savedTermios;
    ::cfmakeraw(&raw);
    // Output that is not drawn (messages, or a terminal that only types the
    // keys) keeps its line endings.
    if (screen == Screen::Untouched) raw.c_oflag = savedTermios.c_oflag;
    // Ctrl-C stays a signal, so that it ends the run even while the program
    // computes; the other signal keys become plain bytes.
    raw.c_lflag |= ISIG;
    raw.c_cc[VINTR] = ctrlC;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // A full screen starts afresh; keys typed ahead for one that only reads
    // keys are its input.
    ::tcsetattr(STDIN_FILENO, screen == Screen::Alternate ? TCSAFLUSH : TCSANOW, &raw);
    screenTaken = screen == Screen::Alternate;
    terminalActive = 1;
    for (std::size_t i = 0; i < std::size(endingSignals); ++i)
        HandleSignal(endingSignals[i], OnEndingSignal, beforeEnding_[i]);
    for (std::size_t i = 0; i < std::size(crashSignals); ++i)
        HandleSignal(crashSignals[i], OnCrashSignal, beforeCrash[i]);
    HandleSignal(SIGWINCH, OnResize, beforeResize_);
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    ::pthread_sigmask(SIG_BLOCK, &resize, &maskBefore_);
    waitMask = maskBefore_;
    sigdelset(&waitMask, SIGWINCH);
    waitMaskSet = true;
    if (screenTaken) writeAll(STDOUT_FILENO, enterSequence);
}

TerminalSession::~TerminalSession() {
    RestoreTerminal();
    for (std::size_t i = 0; i < std::size(endingSignals); ++i)
        ::sigaction(endingSignals[i], &beforeEnding_[i], nullptr);
    for (std::size_t i = 0; i < std::size(crashSignals); ++i)
        ::sigaction(crashSignals[i], &beforeCrash[i], nullptr);
    ::sigaction(SIGWINCH, &beforeResize_, nullptr);
    waitMaskSet = false;
    ::pthread_sigmask(SIG_SETMASK, &maskBefore_, nullptr);
}

const sigset_t* terminalWaitMask() {
    return waitMaskSet ? &waitMask : nullptr;
}

bool terminalResizedSinceAsked() {
    if (!terminalResized) return false;
    terminalResized = 0;
    return true;
}

}  // namespace pc
