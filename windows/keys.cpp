/*
 * Reads keys through BIOS interrupt 16h, passing the function in AH and returning AX.
 */
#include "windows/keys.h"

#include "pc/pc.h"

namespace {

KeyCode KeyReadWith(Byte function) {
    pc::Regs r;
    r.setAh(function);
    pc::int16(r);
    return r.ax;
}

}  // namespace

KeyCode KeyRead() {
    return KeyReadWith(0x00);
}

KeyCode KeyReadExtended() {
    return KeyReadWith(0x10);
}
