// The disk layer's calls of the BIOS disk service (interrupt 13h): 1 when the
// service reports success, else 0.
#pragma once

#include "core/types.h"

// A cylinder, head and sector in the order partition entries hold them: the
// head byte, the sector byte (cylinder bits 8-9 in bits 6-7) and the cylinder
// byte. In a BIOS request the head byte also carries cylinder bits 10-11 in
// bits 6-7.
struct ChsAddress {
    Byte head;
    Byte sector;
    Byte cylinder;
};

const Byte DiskFnReset = 0x00;
const Byte DiskFnRead = 0x02;
const Byte DiskFnWrite = 0x03;

Word DiskBiosReset(Byte drive);

// Function 02h or 03h: count sectors from chs to or from segment:offset.
Word DiskBiosTransfer(Byte function, Byte drive, ChsAddress chs, Byte count, Word segment, Word offset);

// One sector to offset 0 of the sector buffer: one attempt, no reset.
Word DiskBiosReadSector(Byte drive, ChsAddress chs);

// The LBA of a packed CHS: (cylinder x heads + head) x sectors per track +
// sector - 1, with the 10-bit cylinder of the sector and cylinder bytes.
Dword DiskChsToLba(ChsAddress chs, Word heads, Word sectorsPerTrack);
