#include "pc/host.h"

namespace pc {

int runProgram(Machine& m, ProgramEntry entry) {
    Bind bound(m);
    try {
        entry();
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
    // A program that returns ends as DOS ends one that returns to its PSP:
    // through interrupt 20h, with return code 0.
    return 0;
}

}  // namespace pc
