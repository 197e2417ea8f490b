#include "fat/bios_disk.h"

#include "fat/buffers.h"
#include "pc/pc.h"

Word DiskBiosReset(Byte drive) {
    pc::Regs r;
    r.ax = Word{DiskFnReset} << 8;
    r.dx = drive;
    pc::int13(r);
    return r.carry ? 0 : 1;
}

Word DiskBiosTransfer(Byte function, Byte drive, ChsAddress chs, Byte count, Word segment, Word offset) {
    pc::Regs r;
    r.ax = static_cast<Word>(function << 8 | count);
    r.cx = static_cast<Word>(chs.cylinder << 8 | chs.sector);
    r.dx = static_cast<Word>(chs.head << 8 | drive);
    r.es = segment;
    r.bx = offset;
    pc::int13(r);
    return r.carry ? 0 : 1;
}

Word DiskBiosReadSector(Byte drive, ChsAddress chs) {
    return DiskBiosTransfer(DiskFnRead, drive, chs, 1, static_cast<Word>(sectorBufferSeg), 0);
}

Dword DiskChsToLba(ChsAddress chs, Word heads, Word sectorsPerTrack) {
    const Dword cylinder = chs.cylinder | Dword{chs.sector & 0xC0u} << 2;
    const Dword sector = chs.sector & 0x3Fu;
    return (cylinder * heads + chs.head) * sectorsPerTrack + sector - 1;
}
