// The front-end for pipes: keys are the bytes of the input, and every key
// wait writes the whole text screen to the output, ended by a line holding a
// form feed. The end of the input ends the run instead of waiting for ever.
#pragma once

#include <iosfwd>
#include <string_view>

#include "pc/host.h"

namespace pc {

// Exit status when the input ends while the program waits for a key.
constexpr int EndOfInputStatus = 2;

// Runs the entry on a fresh machine; gives the DOS return code, or
// EndOfInputStatus after writing "<name>: end of input while waiting for a
// key" to `errors`.
int runNonInteractive(ProgramEntry entry, std::istream& input, std::ostream& output, std::ostream& errors,
                      std::string_view programName);

}  // namespace pc
