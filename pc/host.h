// Running a program on a machine, and the front-ends that show it to a person
// (terminal), to a pipe (non-interactive) or to a test (headless.h).
#pragma once

#include <string_view>

#include "pc/machine.h"

namespace pc {

using ProgramEntry = void (*)();

// Runs the entry on the machine (bound for the run) and gives its DOS return
// code. RunStopped propagates to the caller.
int runProgram(Machine& m, ProgramEntry entry);

// Exit status for an argument the program does not take.
constexpr int UsageStatus = 2;

// The process entry of a deliverable. With the one argument -h or --help it
// writes "usage: <name> [-h | --help]", an empty line and `usage` to
// standard output and gives 0; any other argument is refused with a message
// on standard error and UsageStatus. Without arguments it runs the entry:
// the terminal front-end when standard input and output are both terminals,
// else the non-interactive one (with the keys typed at the terminal when
// standard input is one). Gives the process exit status.
int hostMain(ProgramEntry entry, int argc, const char* const* argv, std::string_view usage);

}  // namespace pc
