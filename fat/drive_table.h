// The drive table: one record per volume found (floppy A, floppy B, the
// volumes of drive 80h, then of 81h), each beginning with an image of its
// mounted VolumeDescriptor, one after another in driveTableSeg. The table
// ends at the first record whose letter is 0; its last slot always stays 0.
// Selecting a drive copies its record back into volume.
#pragma once

#include "core/types.h"

extern Dword driveRecordSize;  // 150
const Word DriveTableSlots = 28;
const Word DriveTableLastSlot = 0x0FD2;  // offset of slot 27

// The current drive and directory, CR-terminated: the letter, ':', '\' and
// the directory path. Its first byte is the current volume's letter.
const Word CurrentPathSize = 255;
extern Byte currentPath[CurrentPathSize];

// Builds the table from scratch (zero-filling it first) and selects the
// first hard-disk record with boot flag 80h, unless one with boot flag 0
// comes before it (other flags pass on). currentPath's letter is cleared
// beforehand, so that the selection loads its record. At most 27 records
// are stored.
void VolBuildDriveTable();

// Copies volume into the record at a byte offset of the table (nothing when
// the record would pass the table's end).
void VolStoreDriveRecord(Dword offset);

// Makes a letter's volume current (either case): writes "L:\" into
// currentPath and copies the record into volume. Nothing happens when
// currentPath already begins with the letter or the table lacks it.
void VolSelectDrive(Byte letter);
