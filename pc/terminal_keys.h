// Keys typed at the terminal on standard input (in raw mode, see
// terminal_session.h), decoded into BIOS key codes.
#pragma once

#include <optional>
#include <string>

#include "pc/key_forms.h"

namespace pc {

class TerminalKeys {
public:
    // The next key, or nothing when the wait ends first: a signal (a
    // resize), or the timeout (-1 waits for ever, 0 only takes what is
    // there). Throws Interrupted on Ctrl-C, RunStopped when the terminal
    // goes away or cannot be read.
    std::optional<KeyCode> read(int timeoutMs);

private:
    bool readMore(int timeoutMs);

    std::string pending_;  // bytes read that make no whole key yet
};

}  // namespace pc
