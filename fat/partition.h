// Partitions: finding a drive letter's partition on a hard disk through the
// master boot record and the chain of extended tables. Letter C is the MBR's
// first non-empty entry; the later letters are the logical drives along the
// chain, each table's last non-empty entry the link to the next. Every read
// goes straight to the BIOS (one sector to offset 0 of the sector buffer,
// one attempt, no reset) and gives 1 when it was read, else 0.
#pragma once

#include "core/types.h"
#include "fat/bios_disk.h"
#include "fat/volume.h"

// The walk visits at most this many tables after the MBR (letters D to Z).
const Word DiskChainLimit = 23;

// The outcome of searching the four entries of the table in the sector
// buffer.
struct PartitionSearch {
    Word found;        // 1 when the counter reached 'C' at a non-empty entry
    Word entryOffset;  // that entry's offset, else the last non-empty entry's (0 when none)
    Word entries;      // non-empty entries seen, counted up to 2
    Byte counter;      // the counter after the search
};

// The partition entry DiskLocatePartition found, kept for the mount's
// geometry check (the boot sector has replaced the table by then).
extern PartitionEntry locatedEntry;

// The entry at an offset of the sector buffer.
PartitionEntry DiskReadPartitionEntry(Word offset);

ChsAddress DiskEntryStartChs(const PartitionEntry& entry);

// Searches the table at offset 0 of the sector buffer: each non-empty entry
// that does not match lowers the counter by one; the entry at which it
// equals 'C' is the one found.
PartitionSearch DiskFindPartitionEntry(Byte counter);

// Cylinder 0, head 0, sector 1 of the drive into the sector buffer.
Word DiskReadMbr(Byte drive);

// The sector named by the start CHS of the entry at entryOffset of the
// sector buffer into the sector buffer, replacing the table.
Word DiskReadEntrySector(Byte drive, Word entryOffset);

// Finds the partition of volume's letter on volume's drive. On 1 it has set
// bootFlag, tableChs, partitionType, partitionEndChs, partitionStart and
// partitionSize and left the partition's boot sector in the sector buffer;
// on 0 (no such letter, a letter outside C to Z, a failed read, a link back
// to a table already visited, or more than DiskChainLimit links) volume is
// unchanged.
Word DiskLocatePartition();
