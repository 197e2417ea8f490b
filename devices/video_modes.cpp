// VESA and VGA video modes.
#include "devices/video_modes.h"

#include "core/screen.h"
#include "pc/pc.h"

const Word vesaTextModes[4] = {0x10C, 0x10B, 0x10A, 0x109};

namespace {

const Word VidVbeSuccess = 0x004F;
const Word VidVbeSetMode = 0x4F02;
const Word VidVbeGetMode = 0x4F03;
const Word VidVbeWindow = 0x4F05;
const Word VidVbeDacWidth = 0x4F08;
const Word VidSetModeCall = 0x0013;  // function 00h, mode 13h

const Word VidTextSeg = 0xB800;
const Word VidGraphicsSeg = 0xA000;
const Word VidBiosDataSeg = 0x0040;
const Word VidBdaColumns = 0x4A;
const Word VidBdaRowsMinusOne = 0x84;

const Word VidMiscOutputPort = 0x3C2;
const Word VidSequencerPort = 0x3C4;
const Word VidGraphicsPort = 0x3CE;
const Word VidCrtcPort = 0x3D4;

const Byte VidSeqMapMask = 0x02;
const Byte VidSeqMemoryMode = 0x04;
const Byte VidGcMode = 0x05;
const Byte VidGcMisc = 0x06;
const Byte VidCrtcMaxScanLine = 0x09;
const Byte VidCrtcUnderline = 0x14;
const Byte VidCrtcModeControl = 0x17;
const Byte VidCrtcVerticalRetraceEnd = 0x11;
const Byte VidCrtcProtect = 0x80;

const Word VidSequencerReset = 0x0100;    // register 0 := 01h, synchronous reset
const Word VidSequencerRunning = 0x0300;  // register 0 := 03h
const Word VidPlaneWords = 32768;

Word VidBios(Word ax, Word bx, Word dx, pc::Regs& r) {
    r = pc::Regs{};
    r.ax = ax;
    r.bx = bx;
    r.dx = dx;
    pc::int10(r);
    return r.ax;
}

// An indexed register changed in place: read, clear and set bits, write back.
void VidChangeRegister(Word indexPort, Byte index, Byte clear, Byte set) {
    pc::out8(indexPort, index);
    const Byte value = pc::in8(static_cast<Word>(indexPort + 1));
    pc::out8(static_cast<Word>(indexPort + 1), static_cast<Byte>((value & ~clear) | set));
}

// Whether the table holds the whole word at offset at.
Word VidTableHolds(CStr table, Dword at) {
    return at < table.size && table.size - at >= 2;
}

// A little-endian word of the table; past its end, 0.
Word VidTableWord(CStr table, Dword at) {
    if (!VidTableHolds(table, at)) return 0;
    return static_cast<Word>(table.at[at] | table.at[at + 1] << 8);
}

// The screen layer's geometry from the BIOS data area, so that it writes
// where the display shows.
void VidFollowScreenGeometry() {
    screenColumns = pc::peek16(VidBiosDataSeg, VidBdaColumns);
    screenRows = static_cast<Word>(pc::peek8(VidBiosDataSeg, VidBdaRowsMinusOne) + 1);
    screenRowBytes = static_cast<Word>(screenColumns * 2);
}

}  // namespace

Word VidSetVesaTextMode(Word& segment, Word& offset) {
    pc::Regs r;
    if (VidBios(VidVbeGetMode, 0, 0, r) != VidVbeSuccess) return 0;
    for (Word i = 0; i < 4; ++i) {
        if (VidBios(VidVbeSetMode, vesaTextModes[i], 0, r) != VidVbeSuccess) continue;
        segment = VidTextSeg;
        offset = 0;
        VidFollowScreenGeometry();
        return 1;
    }
    return 0;
}

void VidSetWindowA(Word position) {
    pc::Regs r;
    VidBios(VidVbeWindow, 0x0000, position, r);  // BH 0: set, BL 0: window A
}

void VidSetDacWidth(Byte bits) {
    pc::Regs r;
    VidBios(VidVbeDacWidth, static_cast<Word>(bits << 8), 0, r);  // BL 0: set
}

Word VidGetDacWidth(Byte& bits) {
    pc::Regs r;
    if (VidBios(VidVbeDacWidth, 0x0001, 0, r) != VidVbeSuccess) return 0;  // BL 1: get
    bits = r.bh();
    return 1;
}

void VidSetMode320x400() {
    pc::Regs r;
    VidBios(VidSetModeCall, 0, 0, r);
    VidChangeRegister(VidSequencerPort, VidSeqMemoryMode, 0x08, 0x04);  // chain 4 off, odd/even off
    VidChangeRegister(VidGraphicsPort, VidGcMode, 0x0A, 0x00);          // write mode high bit, read mode
    VidChangeRegister(VidGraphicsPort, VidGcMisc, 0x02, 0x00);          // chain odd/even off
    pc::out16(VidSequencerPort, static_cast<Word>(0x0F00 | VidSeqMapMask));  // all four planes
    for (Word i = 0; i < VidPlaneWords; ++i) pc::poke16(VidGraphicsSeg, static_cast<Word>(2 * i), 0);
    VidChangeRegister(VidCrtcPort, VidCrtcMaxScanLine, 0x1F, 0x00);  // one scan line a row
    VidChangeRegister(VidCrtcPort, VidCrtcUnderline, 0x40, 0x00);    // doubleword mode off
    VidChangeRegister(VidCrtcPort, VidCrtcModeControl, 0x00, 0x40);  // byte mode
}

// The CRTC's write protection is lifted before the table's CRTC words, so
// that registers 0 to 7 take effect; rows never fall below one.
void VidSetModeFromTable(CStr table) {
    pc::Regs r;
    VidBios(VidTableWord(table, ModeTableBiosCall), 0, 0, r);
    pc::out16(VidSequencerPort, VidSequencerReset);
    pc::out8(VidMiscOutputPort, static_cast<Byte>(VidTableWord(table, ModeTableMiscOutput)));
    const Word count = VidTableWord(table, ModeTableCrtcCount);
    if (count != 0) VidChangeRegister(VidCrtcPort, VidCrtcVerticalRetraceEnd, VidCrtcProtect, 0x00);
    for (Word i = 0; i < count && VidTableHolds(table, ModeTableCrtcWordAt(i)); ++i)
        pc::out16(VidCrtcPort, VidTableWord(table, ModeTableCrtcWordAt(i)));
    pc::out16(VidSequencerPort, VidSequencerRunning);
    const Word width = VidTableWord(table, ModeTableWidthAt(count));
    const Word height = VidTableWord(table, ModeTableHeightAt(count));
    const Word rows = height >= 16 ? static_cast<Word>(height / 16) : 1;
    pc::poke8(VidBiosDataSeg, VidBdaColumns, static_cast<Byte>(width / 8));
    pc::poke8(VidBiosDataSeg, VidBdaRowsMinusOne, static_cast<Byte>(rows - 1));
}
