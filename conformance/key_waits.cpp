// The two key waits, both through the BIOS keyboard service's standard read.
// Only the scan code is looked at, and only against Esc's.
#include "conformance/runner.h"
#include "pc/pc.h"

namespace {

const Byte EscScanCode = 0x01;

Byte ConfReadScanCode() {
    pc::Regs r;
    r.ax = 0x0000;
    pc::int16(r);
    return r.ah();
}

}  // namespace

void ConfWaitKey() {
    ConfReadScanCode();
}

void ConfWaitEsc() {
    while (ConfReadScanCode() != EscScanCode) {
    }
}
