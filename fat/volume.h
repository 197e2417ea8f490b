// The current volume and the two disk records it is mounted from: the
// partition-table entry and the boot sector's parameter block. Byte layouts
// are the disk's and the drive table's own, so the records are packed.
#pragma once

#include <cstddef>

#include "core/types.h"

const Word DiskSectorSize = 512;

// A partition-table entry; a table sector holds four, from offset 1BEh.
struct __attribute__((packed)) PartitionEntry {
    Byte bootFlag;         // 80h active, 0 inactive
    Byte startChs[3];      // head, sector (bits 0-5) with cylinder bits 8-9 (6-7), cylinder bits 0-7
    Byte partitionType;
    Byte endChs[3];
    Dword relativeStart;   // first sector, counted from the sector holding the table
    Dword size;            // sectors
};
static_assert(sizeof(PartitionEntry) == 16);
static_assert(offsetof(PartitionEntry, relativeStart) == 8);

const Word PartitionTableOffset = 0x1BE;
const Word PartitionEntryCount = 4;

// The first 30h bytes of a boot sector; the mounts read only the named fields.
struct __attribute__((packed)) BootSectorBpb {
    Byte jumpAndName[0x0B];
    Word bytesPerSector;
    Byte sectorsPerCluster;
    Word reservedSectors;
    Byte fatCount;
    Word rootEntries;
    Word totalSectors16;
    Byte mediaByte;
    Word fatSize16;        // sectors per FAT; 0 marks FAT32
    Word sectorsPerTrack;
    Word heads;
    Dword hiddenSectors;
    Dword totalSectors32;
    Dword fatSize32;
    Word extFlags;
    Word fsVersion;
    Dword rootCluster;
};
static_assert(sizeof(BootSectorBpb) == 0x30);
static_assert(offsetof(BootSectorBpb, bytesPerSector) == 0x0B);
static_assert(offsetof(BootSectorBpb, sectorsPerCluster) == 0x0D);
static_assert(offsetof(BootSectorBpb, reservedSectors) == 0x0E);
static_assert(offsetof(BootSectorBpb, fatCount) == 0x10);
static_assert(offsetof(BootSectorBpb, rootEntries) == 0x11);
static_assert(offsetof(BootSectorBpb, totalSectors16) == 0x13);
static_assert(offsetof(BootSectorBpb, fatSize16) == 0x16);
static_assert(offsetof(BootSectorBpb, sectorsPerTrack) == 0x18);
static_assert(offsetof(BootSectorBpb, heads) == 0x1A);
static_assert(offsetof(BootSectorBpb, hiddenSectors) == 0x1C);
static_assert(offsetof(BootSectorBpb, totalSectors32) == 0x20);
static_assert(offsetof(BootSectorBpb, fatSize32) == 0x24);
static_assert(offsetof(BootSectorBpb, rootCluster) == 0x2C);

// The mounted volume; a drive-table record holds an image of it. All disk
// positions are absolute LBAs on `drive`.
struct __attribute__((packed)) VolumeDescriptor {
    Byte drive;              // BIOS drive number
    Byte letter;             // upper case
    Dword tableLba;          // the partition-table sector holding the volume's entry (0 for floppies)
    Dword totalSectors;
    Dword fatStart;
    Dword fatEnd;            // last sector of all FAT copies
    Dword rootStart;         // fixed root directory (FAT32: the first data cluster)
    Dword rootEnd;           // inclusive
    Dword fatSectors;        // all copies
    Word rootSectors;
    Word spare1;
    Dword clusters;
    Dword fatEntryCount;
    Dword dataStart;         // read by no operation
    Dword dataBytes[2];      // low half first; read by no operation
    Dword chainEnds[4];      // the first is the end mark writers store
    Dword dataSectors;
    Word bytesPerSector;
    Word sectorsPerCluster;
    Word reservedSectors;
    Word fatCount;
    Word rootEntries;        // no mount sets it
    Word mediaByte;          // no mount sets it
    Word sectorsPerFat16;    // no mount sets it
    Word sectorsPerTrack;
    Word heads;
    Dword hiddenSectors;
    Word fatType;            // 12, 16 or 32; any other value: no FAT
    Dword rootCluster;       // FAT32: the root directory's first cluster; 0 for FAT12 and FAT16
    Word spare4;
    Byte spare5;
    Word spare6;
    Byte bootFlag;
    Byte tableChs[3];        // head, sector byte, cylinder byte of the table sector
    Byte partitionType;
    Byte partitionEndChs[3];
    Dword partitionStart;    // counted from tableLba; 0 for floppies
    Dword partitionSize;
};
static_assert(sizeof(VolumeDescriptor) == 123);
static_assert(offsetof(VolumeDescriptor, tableLba) == 2);
static_assert(offsetof(VolumeDescriptor, rootSectors) == 30);
static_assert(offsetof(VolumeDescriptor, clusters) == 34);
static_assert(offsetof(VolumeDescriptor, dataBytes) == 46);
static_assert(offsetof(VolumeDescriptor, chainEnds) == 54);
static_assert(offsetof(VolumeDescriptor, dataSectors) == 70);
static_assert(offsetof(VolumeDescriptor, bytesPerSector) == 74);
static_assert(offsetof(VolumeDescriptor, sectorsPerTrack) == 88);
static_assert(offsetof(VolumeDescriptor, hiddenSectors) == 92);
static_assert(offsetof(VolumeDescriptor, fatType) == 96);
static_assert(offsetof(VolumeDescriptor, rootCluster) == 98);
static_assert(offsetof(VolumeDescriptor, spare5) == 104);
static_assert(offsetof(VolumeDescriptor, bootFlag) == 107);
static_assert(offsetof(VolumeDescriptor, tableChs) == 108);
static_assert(offsetof(VolumeDescriptor, partitionType) == 111);
static_assert(offsetof(VolumeDescriptor, partitionEndChs) == 112);
static_assert(offsetof(VolumeDescriptor, partitionStart) == 115);
static_assert(offsetof(VolumeDescriptor, partitionSize) == 119);

// The volume every sector, FAT and directory operation works on.
extern VolumeDescriptor volume;

// The descriptor as the program starts with it (drive 80h, letter 'C').
extern const VolumeDescriptor volumeInitial;
