// The file allocation table of the current volume, cluster by cluster, for
// FAT12, FAT16 and FAT32. A FAT12 table is held whole in the FAT buffer, every
// copy one after another, and written back whole; FAT16 and FAT32 tables are
// read and written one sector at a time, the searches in windows of 128
// sectors. Every change reaches each of the volume's fatCount copies.
//
// Operations that touch the disk give a status: 1 done, 0 failed (a transfer
// failed or was refused, or the table is damaged: a chain that loops or leaves
// the volume). Nothing is written back after a failed read.
#pragma once

#include "core/types.h"

const Dword FatEntries16PerSector = 256;
const Dword FatEntries32PerSector = 128;
const Word FatWindowSectors = 128;
const Dword FatFat12Max = 0xFFF;

// Sectors of one FAT copy.
Dword FatCopySectors();

// The highest data cluster of the volume: clusters + 1, or less when one FAT
// copy holds fewer entries. Data clusters run from 2 to it.
Dword FatLastCluster();
Word FatIsDataCluster(Dword cluster);

// 1 when a next value ends a chain: one of the volume's chainEnds, or an
// end-of-chain mark of the FAT standard (FF8h-FFFh and the like).
Word FatIsChainEnd(Dword value);

// FAT12 on the cached FAT area (no disk access). The index addresses the area
// from its start, so entries of copy 1 are 0 to FatLastCluster().
Dword Fat12GetCached(Dword index);
Word Fat12PutCached(Dword index, Dword value);  // 0 when value > FFFh
Word Fat12PutEveryCopy(Dword cluster, Dword value);
Word Fat12LoadArea();
Word Fat12StoreArea();
Word Fat12LoadEntry(Dword cluster, Dword& value);
Word Fat12SetEntry(Dword cluster, Dword value);
Word Fat12FreeChainCached(Dword first);
Word Fat12FreeChain(Dword first);
void Fat12FindEntry(Dword value, Word& found, Dword& cluster);

// FAT16 and FAT32 on the FAT buffer and one sector (or window) at a time.
Dword Fat16WindowGet(Dword index);
void Fat16WindowPut(Dword index, Dword value);
Dword Fat32WindowGet(Dword index);
void Fat32WindowPut(Dword index, Dword value);
Word Fat16GetEntry(Dword cluster, Dword& value);
Word Fat32GetEntry(Dword cluster, Dword& value);
Word Fat16SetEntry(Dword cluster, Dword value);
Word Fat32SetEntry(Dword cluster, Dword value);
Word Fat16FreeChain(Dword first);
Word Fat32FreeChain(Dword first);
Word Fat16FindEntry(Dword value, Word& found, Dword& cluster);
Word Fat32FindEntry(Dword value, Word& found, Dword& cluster);
Word Fat32LinkRange(Dword first, Dword last);

// Dispatch on fatType; another type fails.
Word FatGetEntry(Dword cluster, Dword& value);
Word FatSetEntry(Dword cluster, Dword value);
Word FatFreeChain(Dword first);

// The free-cluster search: the lowest data cluster whose entry is 0.
Word FatFindFreeCluster(Word& found, Dword& cluster);

// An entry set while a file or directory is being written, or a tree deleted:
// on FAT12 in the cached area only (every copy), written by Fat12StoreArea at
// the end; on FAT16 and FAT32 on disk at once.
Word FatSetEntryBuffered(Dword cluster, Dword value);

// One step along a chain: the next value of cluster, with end 1 when the
// chain ends there. A next value that is neither an end nor a data cluster
// fails.
Word FatNextCluster(Dword cluster, Dword& next, Word& end);

Dword FatClusterToLba(Dword cluster);

// FAT32 keeps a free-cluster count and a next-free hint in its FSInfo
// sector. A FAT changed here makes them unknown (FFFFFFFFh), which every
// tool then counts afresh: FatFinishChange does so once, at the end of an
// operation that wrote FAT sectors (fatTableChanged).
extern Word fatTableChanged;
Word Fat32ForgetFreeCount();
Word FatFinishChange();

// Zeroes the first count sectors of the buffer segment and writes one
// cluster from the sector buffer to the LBA.
Word FatWriteZeroCluster(Dword lba, Dword bufferSeg, Word count);
