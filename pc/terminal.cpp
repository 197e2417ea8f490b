#include "pc/terminal.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include <sys/ioctl.h>
#include <unistd.h>

#include "pc/fd_stream.h"
#include "pc/frame.h"
#include "pc/key_forms.h"
#include "pc/terminal_keys.h"
#include "pc/terminal_session.h"

namespace pc {

namespace {

struct WindowTooSmall {
    unsigned columns, rows, needColumns, needRows;
};

struct TerminalSize {
    unsigned columns = 0, rows = 0;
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
            const std::optional<KeyCode> key = keys_.read(-1);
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
        if (const std::optional<KeyCode> key = keys_.read(0)) take(m, *key);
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
        if (terminalResizedSinceAsked()) last_.reset();
        Frame next = frameOf(m);
        const TerminalSize size = QuerySize();
        std::string out;
        if (m.bells != bells_) out += '\a';
        bells_ = m.bells;
        if (size.columns && (size.columns < next.columns || size.rows < next.rows)) {
            tooSmall_ = {size.columns, size.rows, next.columns, next.rows};
            out += renderSizeNotice(size.columns, size.rows, next.columns, next.rows);
            last_.reset();
            writeAll(STDOUT_FILENO, out);
            return false;
        }
        out += renderFrame(next, last_ ? &*last_ : nullptr);
        writeAll(STDOUT_FILENO, out);
        last_ = std::move(next);
        return true;
    }

    std::optional<Frame> last_;
    TerminalKeys keys_;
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
        TerminalSession session(TerminalSession::Screen::Alternate);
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
