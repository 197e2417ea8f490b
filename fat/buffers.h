// The file system's three far buffers, each a segment in a 32-bit global,
// and the set-up that makes them and the drive table before the first disk
// operation.
#pragma once

#include "core/types.h"

// Boot sectors, partition tables, the drive-table probes, cluster groups and
// whole directories: one 64 KB segment.
extern Dword sectorBufferSeg;
// FAT sectors: one 64 KB segment.
extern Dword fatBufferSeg;
// The drive table: DriveTableBytes, zero-filled.
extern Dword driveTableSeg;

const Dword SectorBufferBytes = 0x10000;
const Dword FatBufferBytes = 0x10000;
const Dword DriveTableBytes = 4200;

// Allocates the three buffers (MemAlloc; the allocator must be set up) and
// builds the drive table. 1 on success; 0 when an allocation fails, and then
// no buffer is kept and the three globals are 0.
Word VolSetup();
