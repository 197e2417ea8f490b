// Segment-block allocator. Free memory is never listed: it shows as an empty
// slot between two used entries (a hole after the entry in front of it) or as
// the room above the last block.
#include "core/mem.h"

#include "core/variant.h"
#include "pc/pc.h"

Word blockTableSeg = 0;
Dword blockTableEnd = 0;
Word blockTableCount = 0;

namespace {

// A hole must leave this many paragraphs free behind the new block.
const Dword memHoleMargin = 17;

// Far data is reached with 16-bit offsets: the table holds at most one
// segment's worth of slots, and a clear covers at most one segment.
const Dword memSegmentBytes = 0x10000;

const Dword memNoSlot = 0xFFFFFFFF;

// Where MemAlloc puts a new block, and which slots move up to make room.
struct MemPlacement {
    Dword slot;
    Dword segment;
    Dword shiftFirst;  // memNoSlot when nothing moves
    Dword shiftLast;
};

Dword MemSlotCount() {
    const Dword bytes = blockTableEnd < memSegmentBytes ? blockTableEnd : memSegmentBytes;
    return bytes / MemSlotBytes;
}

Word MemSlotOffset(Dword slot) {
    return static_cast<Word>(slot * MemSlotBytes);
}

BlockTableEntry MemReadSlot(Dword slot) {
    const Word offset = MemSlotOffset(slot);
    return {pc::peek32(blockTableSeg, offset), pc::peek32(blockTableSeg, static_cast<Word>(offset + 4))};
}

void MemWriteSlot(Dword slot, BlockTableEntry entry) {
    const Word offset = MemSlotOffset(slot);
    pc::poke32(blockTableSeg, offset, entry.segment);
    pc::poke32(blockTableSeg, static_cast<Word>(offset + 4), entry.size);
}

// The slot of the blockTableCount-th used entry, or memNoSlot.
Dword MemLastUsedSlot() {
    Dword used = 0;
    for (Dword slot = 0; slot < MemSlotCount(); ++slot) {
        if (MemReadSlot(slot).segment == 0) continue;
        if (++used == blockTableCount) return slot;
    }
    return memNoSlot;
}

// The first used slot after a given one, or memNoSlot.
Dword MemNextUsedSlot(Dword slot) {
    for (Dword next = slot + 1; next < MemSlotCount(); ++next) {
        if (MemReadSlot(next).segment != 0) return next;
    }
    return memNoSlot;
}

std::uint64_t MemEndOf(BlockTableEntry entry) {
    return std::uint64_t{entry.segment} + entry.size / 16;
}

// Places a block into the hole that begins at an empty slot. When the slot
// right after the new entry is in use, the entries from there through the
// last one move up a slot so that an empty slot marks the memory left free
// behind the new block. Gives 0 when the hole is too small or cannot be used.
Word MemPlaceInHole(Dword hole, Dword size, MemPlacement& place, Dword& nextUsed) {
    nextUsed = MemNextUsedSlot(hole);
    if (hole == 0 || nextUsed == memNoSlot) return 0;
    const std::uint64_t start = MemEndOf(MemReadSlot(hole - 1));
    const std::uint64_t need = start + size / 16 + memHoleMargin;
    const std::uint64_t nextSegment = MemReadSlot(nextUsed).segment;
    if (nextSegment < need) return 0;
    place = {hole, static_cast<Dword>(start), memNoSlot, memNoSlot};
    if (nextSegment > need && nextUsed == hole + 1) {
        place.shiftFirst = nextUsed;
        place.shiftLast = MemLastUsedSlot();
    }
    return 1;
}

// First fit in segment order; after the last used entry blocks are packed.
Word MemFindPlace(Dword size, MemPlacement& place) {
    Dword used = 0;
    Dword slot = 0;
    while (slot < MemSlotCount()) {
        const BlockTableEntry entry = MemReadSlot(slot);
        if (entry.segment != 0) {
            if (++used == blockTableCount) {
                if (MemEndOf(entry) >= MemTopSeg) return 0;
                place = {slot + 1, static_cast<Dword>(MemEndOf(entry)), memNoSlot, memNoSlot};
                return 1;
            }
            ++slot;
            continue;
        }
        Dword nextUsed = memNoSlot;
        if (MemPlaceInHole(slot, size, place, nextUsed)) return 1;
        if (slot == 0 || nextUsed == memNoSlot) return 0;
        slot = nextUsed;
    }
    return 0;
}

// The table must have the slots the placement writes, and the block must lie
// below the top of conventional memory and clear of the table itself.
Word MemPlacementFits(const MemPlacement& place, Dword size) {
    const Dword slots = MemSlotCount();
    if (place.slot >= slots) return 0;
    if (place.shiftFirst != memNoSlot) {
        if (place.shiftLast == memNoSlot || place.shiftLast < place.shiftFirst || place.shiftLast + 1 >= slots) return 0;
    }
    const std::uint64_t first = std::uint64_t{place.segment} * 16;
    const std::uint64_t last = first + size;
    if (place.segment == 0 || last > std::uint64_t{MemTopSeg} * 16) return 0;
    const std::uint64_t tableFirst = std::uint64_t{blockTableSeg} * 16;
    const std::uint64_t tableLast = tableFirst + slots * MemSlotBytes;
    return last <= tableFirst || first >= tableLast;
}

void MemShiftUp(Dword first, Dword last) {
    for (Dword slot = last + 1; slot > first; --slot) MemWriteSlot(slot, MemReadSlot(slot - 1));
    MemWriteSlot(first, {0, 0});
}

}  // namespace

void MemApplyVariant() {
    blockTableSeg = buildVariant->blockTableSegPreset;
    blockTableEnd = buildVariant->blockTableEndPreset;
}

Word MemSetup(Word tableSeg, Dword tableEnd, Word baseSeg, Dword baseSize) {
    if (tableEnd < MemSlotBytes || baseSeg == 0) return 0;
    if (tableEnd > memSegmentBytes) tableEnd = memSegmentBytes;
    blockTableSeg = tableSeg;
    blockTableEnd = tableEnd - tableEnd % MemSlotBytes;
    MemZero(tableSeg, 0, blockTableEnd);
    MemWriteSlot(0, {baseSeg, baseSize});
    blockTableCount = 1;
    return 1;
}

Dword MemBlockSize(Word a, Word b, Word c) {
    return Dword{a} * b * c + 16;
}

void MemAlloc(Word a, Word b, Word c, Dword& segment, Dword& size) {
    segment = 0;
    size = 0;
    const std::uint64_t wanted = std::uint64_t{a} * b * c + 16;
    if (wanted > 0xFFFFFFFF) return;
    const Dword blockSize = MemBlockSize(a, b, c);
    MemPlacement place{};
    if (!MemFindPlace(blockSize, place) || !MemPlacementFits(place, blockSize)) return;
    if (place.shiftFirst != memNoSlot) MemShiftUp(place.shiftFirst, place.shiftLast);
    MemWriteSlot(place.slot, {place.segment, blockSize});
    ++blockTableCount;
    MemZero(place.segment, 0, blockSize);
    segment = place.segment;
    size = blockSize;
}

Word MemFree(Dword segment) {
    if (segment == 0) return 0;
    // Slot 0 is the base entry: freeing it would leave no entry for the
    // first hole to start from.
    for (Dword slot = 1; slot < MemSlotCount(); ++slot) {
        if (MemReadSlot(slot).segment != segment) continue;
        MemWriteSlot(slot, {0, 0});
        if (blockTableCount > 0) --blockTableCount;
        return 1;
    }
    return 0;
}

void MemZero(Dword segment, Dword from, Dword to) {
    if (from >= to) return;
    // Past 64 KB the offsets come round to bytes already cleared.
    const Dword count = to - from < memSegmentBytes ? to - from : memSegmentBytes;
    const Word seg = static_cast<Word>(segment);
    for (Dword i = 0; i < count; ++i) pc::poke8(seg, static_cast<Word>(from + i), 0);
}

Word MemLastBlock(Dword& segment, Dword& size, Dword& nextSlotOffset) {
    const Dword slot = MemLastUsedSlot();
    if (slot == memNoSlot) return 0;
    const BlockTableEntry entry = MemReadSlot(slot);
    segment = entry.segment;
    size = entry.size;
    nextSlotOffset = (slot + 1) * MemSlotBytes;
    return 1;
}

void MemRecordBlock(Dword segment, Dword size) {
    if (segment == 0) return;
    for (Dword slot = 0; slot < MemSlotCount(); ++slot) {
        if (MemReadSlot(slot).segment != 0) continue;
        MemWriteSlot(slot, {segment, size});
        ++blockTableCount;
        return;
    }
}
