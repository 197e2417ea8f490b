// Mounting: filling volume's geometry and layout from a boot sector, a
// floppy's (always FAT12) or a hard-disk partition's (FAT12, FAT16 or FAT32
// by its cluster count). A mount gives 1 when it filled volume and 0 when it
// refused, leaving volume as it was: a boot sector with 0 bytes per sector,
// sectors per cluster, FAT count, FAT size, sectors per track or heads; on a
// hard disk also a partition that was not found or read, and a partition
// whose start CHS, converted with the boot sector's geometry, is not the
// table's LBA plus its relative start.
#pragma once

#include "core/types.h"
#include "fat/volume.h"

// The parameter block of the boot sector at offset 0 of the sector buffer.
BootSectorBpb VolReadBpb();

// Mounts the floppy boot sector the caller put at offset 0 of the sector
// buffer. drive, letter, the partition fields (but tableLba and
// partitionStart, set to 0) and the fields no mount sets stay.
Word VolMountFloppy();

// Mounts the partition of volume's letter on volume's drive (80h or 81h).
Word VolMountHardDisk();
