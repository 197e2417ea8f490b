// The front-end for pipes and files: every key wait writes the whole text
// screen to the output, ended by a line holding a form feed, and flushes it,
// so that a driver can read each screen before it sends the next key. Keys
// are the bytes of the input, or the keys typed when the input is a
// terminal. The end of the input ends the run instead of waiting for ever,
// and so does a failed write.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "pc/host.h"
#include "pc/key_forms.h"

namespace pc {

// Exit status when the input ends while the program waits for a key.
constexpr int EndOfInputStatus = 2;
// Exit status when the screens cannot be written.
constexpr int OutputFailedStatus = 1;

// The next key of the input, or nothing at its end.
using KeySource = std::function<std::optional<KeyCode>()>;

// Runs the entry on a fresh machine; gives the DOS return code, or
// EndOfInputStatus after writing "<name>: end of input while waiting for a
// key" to `errors`, or OutputFailedStatus after writing "<name>: cannot
// write the screens: <reason>" when a write to `output` fails (its exception
// mask is given badbit for this).
int runNonInteractive(ProgramEntry entry, const KeySource& nextKey, std::ostream& output, std::ostream& errors,
                      std::string_view programName);

// The same with the bytes of `input` as the keys.
int runNonInteractive(ProgramEntry entry, std::istream& input, std::ostream& output, std::ostream& errors,
                      std::string_view programName);

}  // namespace pc
