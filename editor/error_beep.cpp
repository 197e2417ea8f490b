// Timer channel 2 drives the speaker as a square wave while both gate bits
// of port 61h are set; the beep lasts until the BIOS tick count moves on.
#include "editor/error_beep.h"

#include "core/types.h"
#include "pc/pc.h"

namespace {

const Word beepTimerPort = 0x42;
const Word beepControlPort = 0x43;
const Word beepGatePort = 0x61;
const Byte beepChannel2Mode3 = 0xB6;  // channel 2, low then high byte, square wave, binary
const Byte beepGateBits = 0x03;
const Dword beepInputHz = 1193182;
const Dword beepHz = 500;

const Word biosDataSeg = 0x0040;
const Word biosTickCount = 0x006C;

}  // namespace

void EdErrorBeep() {
    const Word divisor = static_cast<Word>(beepInputHz / beepHz);
    pc::out8(beepControlPort, beepChannel2Mode3);
    pc::out8(beepTimerPort, static_cast<Byte>(divisor));
    pc::out8(beepTimerPort, static_cast<Byte>(divisor >> 8));
    const Dword start = pc::peek32(biosDataSeg, biosTickCount);
    const Byte gate = pc::in8(beepGatePort);
    pc::out8(beepGatePort, static_cast<Byte>(gate | beepGateBits));
    while (pc::peek32(biosDataSeg, biosTickCount) == start) {
    }
    pc::out8(beepGatePort, static_cast<Byte>(gate & ~beepGateBits));
}
