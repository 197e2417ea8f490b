#include "pc/terminal.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "pc/frame.h"
#include "pc/key_decoder.h"
#include "pc/key_forms.h"

namespace pc {

namespace {

// Alternate screen, application cursor keys and keypad (so that the keypad
// Enter sends ESC O M), cursor hidden until a frame places it.
constexpr std::string_view enterSequence = "\x1b[?1049h\x1b[?1h\x1b=\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view leaveSequence = "\x1b[0m\x1b[?25h\x1b>\x1b[?1l\x1b[?1049l";

// How long the rest of an escape sequence may take before a lone ESC is Esc.
constexpr int escapeTimeoutMs = 50;
constexpr std::uint8_t ctrlC = 0x03;

// What the signal handlers need to put the terminal back.
termios savedTermios{};
volatile std::sig_atomic_t terminalActive = 0;
volatile std::sig_atomic_t terminalResized = 0;

void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Async-signal-safe: write() and tcsetattr() only.
void RestoreTerminal() {
    if (!terminalActive) return;
    terminalActive = 0;
    WriteAll(leaveSequence);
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

struct Interrupted {};

struct WindowTooSmall {
    unsigned columns, rows, needColumns, needRows;
};

struct TerminalSize {
    unsigned columns = 0, rows = 0;
};

// Raw mode, the alternate screen and the signal handlers, for the lifetime
// of the object.
class TerminalSession {
public:
    TerminalSession() {
        ::tcgetattr(STDIN_FILENO, &savedTermios);
        termios raw = savedTermios;
        ::cfmakeraw(&raw);
        // Ctrl-C stays a signal, so that it ends the run even while the
        // program computes; the other signal keys become plain bytes.
        raw.c_lflag |= ISIG;
        raw.c_cc[VINTR] = ctrlC;
        raw.c_cc[VQUIT] = _POSIX_VDISABLE;
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
        terminalActive = 1;
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            HandleSignal(endingSignals[i], OnEndingSignal, beforeEnding_[i]);
        for (std::size_t i = 0; i < std::size(crashSignals); ++i)
            HandleSignal(crashSignals[i], OnCrashSignal, beforeCrash[i]);
        HandleSignal(SIGWINCH, OnResize, beforeResize_);
        WriteAll(enterSequence);
    }

    ~TerminalSession() {
        RestoreTerminal();
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            ::sigaction(endingSignals[i], &beforeEnding_[i], nullptr);
        for (std::size_t i = 0; i < std::size(crashSignals); ++i)
            ::sigaction(crashSignals[i], &beforeCrash[i], nullptr);
        ::sigaction(SIGWINCH, &beforeResize_, nullptr);
    }

    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

private:
    static constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction beforeEnding_[std::size(endingSignals)] {};
    struct sigaction beforeResize_ {};
};

TerminalSize QuerySize() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return {};
    return {ws.ws_col, ws.ws_row};
}

// The screen as the terminal shows it, and the keys it sends.
class TerminalFrontEnd {
public:
    // At a key wait: draws the screen and reads until a key arrives.
    void waitForKey(Machine& m) {
        for (;;) {
            fits_ = draw(m);
            const std::optional<KeyCode> key = readKey(-1);
            if (!key) continue;  // resized: draw again
            if (take(m, *key)) return;
        }
    }

    // At a check for a key: draws now and then, and queues what has come.
    void pollKeys(Machine& m) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPollDraw_ > std::chrono::milliseconds(20)) {
            lastPollDraw_ = now;
            fits_ = draw(m);
        }
        if (const std::optional<KeyCode> key = readKey(0)) take(m, *key);
    }

private:
    // A key goes to the program while its screen can be seen; otherwise only
    // Esc counts, and gives up. Gives whether the program got the key.
    bool take(Machine& m, KeyCode key) {
        if (fits_) {
            m.keys.push_back(key);
            return true;
        }
        if (key == key::Esc) throw tooSmall_;
        return false;
    }

    // Gives whether the window is large enough to show the screen.
    bool draw(const Machine& m) {
        if (terminalResized) {
            terminalResized = 0;
            last_.reset();
        }
        Frame next = frameOf(m);
        const TerminalSize size = QuerySize();
        std::string out;
        if (m.bells != bells_) out += '\a';
        bells_ = m.bells;
        if (size.columns && (size.columns < next.columns || size.rows < next.rows)) {
            tooSmall_ = {size.columns, size.rows, next.columns, next.rows};
            out += renderSizeNotice(size.columns, size.rows, next.columns, next.rows);
            last_.reset();
            WriteAll(out);
            return false;
        }
        out += renderFrame(next, last_ ? &*last_ : nullptr);
        WriteAll(out);
        last_ = std::move(next);
        return true;
    }

    // The next key, or nothing when the wait ends first (a resize, or the
    // timeout: -1 waits for ever, 0 only takes what is there).
    std::optional<KeyCode> readKey(int timeoutMs) {
        for (;;) {
            if (!pending_.empty()) {
                if (static_cast<std::uint8_t>(pending_[0]) == ctrlC) throw Interrupted{};
                DecodedKey decoded = decodeKey(pending_, true);
                if (decoded.kind == DecodedKey::Kind::Incomplete && !readMore(escapeTimeoutMs))
                    decoded = decodeKey(pending_, false);
                if (decoded.kind == DecodedKey::Kind::Incomplete) continue;
                pending_.erase(0, decoded.length);
                if (decoded.kind == DecodedKey::Kind::Key) return decoded.key;
                continue;
            }
            if (!readMore(timeoutMs)) return std::nullopt;
        }
    }

    // Reads what the terminal has sent; false when nothing came in time.
    bool readMore(int timeoutMs) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, timeoutMs);
        if (ready <= 0) return false;
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
        if (got <= 0) throw RunStopped{};  // the terminal went away, or cannot be read
        pending_.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

    std::optional<Frame> last_;
    std::string pending_;
    unsigned bells_ = 0;
    WindowTooSmall tooSmall_{};
    bool fits_ = true;  // as the last draw found the window
    std::chrono::steady_clock::time_point lastPollDraw_{};
};

}  // namespace

int runInTerminal(ProgramEntry entry, std::string_view programName) {
    std::optional<WindowTooSmall> gaveUp;
    bool inputClosed = false;
    int status = 0;
    {
        TerminalSession session;
        TerminalFrontEnd frontEnd;
        Machine m;
        m.onKeyWait = [&](Machine& machine) { frontEnd.waitForKey(machine); };
        m.onKeyPoll = [&](Machine& machine) { frontEnd.pollKeys(machine); };
        try {
            status = runProgram(m, entry);
        } catch (const Interrupted&) {
            status = InterruptedStatus;
        } catch (const WindowTooSmall& small) {
            gaveUp = small;
            status = 1;
        } catch (const RunStopped&) {
            inputClosed = true;
            status = 1;
        }
    }
    if (gaveUp)
        std::cerr << programName << ": the terminal is " << gaveUp->columns << " x " << gaveUp->rows
                  << "; the screen needs " << gaveUp->needColumns << " x " << gaveUp->needRows << '\n';
    if (inputClosed) std::cerr << programName << ": the terminal closed its input\n";
    return status;
}

}  // namespace pc
