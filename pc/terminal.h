// The front-end for a person at a terminal: the text screen drawn in the
// alternate screen, keys read in raw mode, the terminal put back on every
// way out.
#pragma once

#include <string_view>

#include "pc/host.h"
#include "pc/terminal_session.h"

namespace pc {

// Runs the entry on a fresh machine with standard input and output as the
// terminal; gives the DOS return code, InterruptedStatus, or 1 (with a
// message on standard error) when the user gives up on a too small window
// or the terminal goes away.
int runInTerminal(ProgramEntry entry, std::string_view programName);

}  // namespace pc
