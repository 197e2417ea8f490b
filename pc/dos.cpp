// DOS (interrupt 21h): the dispatch on AH. The program uses DOS only to end;
// other functions change nothing.
#include "pc/machine.h"
#include "pc/pc.h"

namespace pc {

void int21(Regs& r) {
    switch (r.ah()) {
    case 0x4C: throw ProgramExit{r.al()};
    default: break;
    }
}

}  // namespace pc
