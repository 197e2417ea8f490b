// Segment-block allocator: zero-filled blocks of far memory, identified and
// freed by their segment. The block table lives in far memory at segment
// blockTableSeg: 8-byte slots (segment dword, size dword), the used ones in
// ascending segment order, slot 0 the base entry that is never freed.
#pragma once

#include "core/types.h"

// One slot of the block table; segment 0 marks an empty slot.
struct BlockTableEntry {
    Dword segment;
    Dword size;
};

const Word MemSlotBytes = 8;
const Word MemTopSeg = 0xA000;  // top of conventional memory: no block reaches past it

// The table's place, its size in bytes and the number of used slots. They
// start at 0, since a static initialiser cannot read the build variant: the
// program's start calls MemApplyVariant for the presets, and whoever owns the
// arena calls MemSetup before the first MemAlloc. Without a table (0 bytes)
// MemAlloc gives no block.
extern Word blockTableSeg;
extern Dword blockTableEnd;
extern Word blockTableCount;

// Loads blockTableSeg and blockTableEnd from the running build variant
// (conform-bn names 3000h and 1000h, the others 0). It fills no slot.
void MemApplyVariant();

// Makes an empty table at tableSeg of tableEnd bytes (at most one 64 KB
// segment, in whole slots) with the base entry in slot 0: zeroed slots,
// blockTableSeg, blockTableEnd and blockTableCount = 1. The first block goes
// at the end of the base entry. Gives 0 and changes nothing when the table
// has no room for the base entry or baseSeg is 0.
Word MemSetup(Word tableSeg, Dword tableEnd, Word baseSeg, Dword baseSize);

// a * b * c + 16, modulo 2^32.
Dword MemBlockSize(Word a, Word b, Word c);

// A zero-filled block for a * b * c bytes: its segment and its size
// (MemBlockSize). Gives segment 0 and size 0 and changes nothing when the
// size would pass 2^32, the table has no slot for the entry, or the block
// would reach past MemTopSeg.
void MemAlloc(Word a, Word b, Word c, Dword& segment, Dword& size);

// Frees the block at a segment: 1 when found and freed, else 0 (also for
// segment 0 and for the base entry).
Word MemFree(Dword segment);

// Clears segment:from up to, not including, segment:to; offsets wrap at 64 KB.
void MemZero(Dword segment, Dword from, Dword to);

// The last used entry: 1 with its segment, its size and the table offset of
// the slot after it, or 0 when the walk reaches the table's end first.
Word MemLastBlock(Dword& segment, Dword& size, Dword& nextSlotOffset);

// Records a block in the first empty slot, wherever its segment falls in
// the order; nothing happens when no slot is empty or the segment is 0.
void MemRecordBlock(Dword segment, Dword size);
