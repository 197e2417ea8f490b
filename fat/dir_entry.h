// The 32-byte FAT directory entry, as on disk and as the records in memory
// that entries are filled from, and the 11-character name form.
#pragma once

#include <cstddef>

#include "core/types.h"

struct DirEntry {
    Byte name[8];
    Byte extension[3];
    Byte attribute;
    Byte reserved;
    Byte creationFraction;
    Word creationTime;
    Word creationDate;
    Word accessDate;
    Word clusterHigh;
    Word writeTime;
    Word writeDate;
    Word clusterLow;
    Dword size;
};
static_assert(sizeof(DirEntry) == 32);
static_assert(offsetof(DirEntry, extension) == 0x08);
static_assert(offsetof(DirEntry, attribute) == 0x0B);
static_assert(offsetof(DirEntry, reserved) == 0x0C);
static_assert(offsetof(DirEntry, creationFraction) == 0x0D);
static_assert(offsetof(DirEntry, creationTime) == 0x0E);
static_assert(offsetof(DirEntry, creationDate) == 0x10);
static_assert(offsetof(DirEntry, accessDate) == 0x12);
static_assert(offsetof(DirEntry, clusterHigh) == 0x14);
static_assert(offsetof(DirEntry, writeTime) == 0x16);
static_assert(offsetof(DirEntry, writeDate) == 0x18);
static_assert(offsetof(DirEntry, clusterLow) == 0x1A);
static_assert(offsetof(DirEntry, size) == 0x1C);

const Word DirEntryBytes = 32;
const Word DirNameBytes = 11;
const Byte DirDeletedMark = 0xE5;
const Byte DirAttrLabel = 0x08;
const Byte DirAttrDirectory = 0x10;
const Byte DirAttrArchive = 0x20;
const Byte DirAttrLongName = 0x0F;

// Slot fields in far memory (slot = the entry's first byte).
const Word DirOffAttribute = offsetof(DirEntry, attribute);
const Word DirOffClusterHigh = offsetof(DirEntry, clusterHigh);
const Word DirOffWriteTime = offsetof(DirEntry, writeTime);
const Word DirOffWriteDate = offsetof(DirEntry, writeDate);
const Word DirOffClusterLow = offsetof(DirEntry, clusterLow);
const Word DirOffSize = offsetof(DirEntry, size);

extern DirEntry entryRecord;
extern DirEntry dotEntryTemplate;
extern DirEntry dotDotEntryTemplate;

Dword DirFirstCluster(const DirEntry& record);
void DirSetFirstCluster(DirEntry& record, Dword cluster);
Dword DirSlotFirstCluster(Word seg, Word off);

// The CMOS clock's date and time as the entries' time and date words; the
// six values always come from one and the same second.
void DirReadClock(Word& time, Word& date);

void DirFillEntry(Word seg, Word off, const DirEntry& source);
// The write time and date of a slot from the clock, whatever they were.
void DirStampWriteTime(Word seg, Word off);
Word DirIsValidEntry(Word seg, Word off);

// A slot that a new entry may take: never used (00h) or deleted (E5h).
Word DirIsFreeSlot(Byte first);

// The checksum of an 11-character name that its long-name entries carry.
Byte DirNameChecksum(const Byte* name);

void DirMakeShortName(Str name);
void DirCopyName(const Byte* source, Byte* destination);

// 1 when a path component (upper case, no blanks) fits an 8.3 entry as it
// stands: a name of 1 to 8 allowed characters, at most one '.', an extension
// of up to 3 allowed characters.
Word DirCanHoldName(CStr component);
