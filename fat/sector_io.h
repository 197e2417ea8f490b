// Sector I/O: whole 512-byte sectors between a far buffer (segment and
// offset) and the current volume's BIOS drive, by absolute LBA, split into
// one BIOS transfer per track. Each gives 1 when every chunk was
// transferred and 0 when a chunk failed all its attempts or the request was
// refused; a caller never writes back a sector whose read gave 0.
#pragma once

#include "core/types.h"

const Word DiskAttempts = 5;

// Refused with no BIOS call: a count of 0; a run passing the end of the
// buffer segment (offset + count x 512 > 10000h); a geometry of 0 or more
// than 63 sectors per track or of 0 or more than 256 heads; a run reaching a
// cylinder the request cannot carry (1024 and up with more than 64 heads,
// else 4096 and up). A failed chunk leaves its part of the buffer as it was,
// and the run goes on with the next chunk.
Word DiskReadSectors(Dword lba, Word count, Dword segment, Dword offset);

// As the read, after the write guard: a run not wholly inside the current
// volume (from tableLba + partitionStart, totalSectors long, on a hard disk
// no longer than partitionSize) shows the "DISK WRITE ERROR" warning and
// writes nothing.
Word DiskWriteSectors(Dword lba, Word count, Dword segment, Dword offset);
