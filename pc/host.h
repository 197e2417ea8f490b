// Running a program on a machine, and the front-ends that show it to a person
// (terminal), to a pipe (non-interactive) or to a test (headless.h).
#pragma once

#include "pc/machine.h"

namespace pc {

using ProgramEntry = void (*)();

// Runs the entry on the machine (bound for the run) and gives its DOS return
// code. RunStopped propagates to the caller.
int runProgram(Machine& m, ProgramEntry entry);

// The process entry of a deliverable: the terminal front-end when standard
// input and output are both terminals, else the non-interactive one. Gives
// the process exit status.
int hostMain(ProgramEntry entry);

}  // namespace pc
