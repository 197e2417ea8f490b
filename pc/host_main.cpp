#include "pc/host.h"

namespace pc {

int hostMain(ProgramEntry entry) {
    Machine m;
    return runProgram(m, entry);
}

}  // namespace pc
