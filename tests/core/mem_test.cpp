#include <gtest/gtest.h>

#include <vector>

#include "core/mem.h"
#include "core/variant.h"
#include "pc/machine.h"

namespace {

const Word tableSeg = 0x3000;

class MemTest : public ::testing::Test {
protected:
    pc::Machine machine;
    pc::Bind bind{machine};

    // The table of the allocator section's scenarios: base entry (4000h, 16).
    void SetUp() override { ASSERT_EQ(MemSetup(tableSeg, 0x1000, 0x4000, 16), 1); }

    BlockTableEntry Slot(Dword i) const {
        const Word off = static_cast<Word>(i * 8);
        return {machine.memory.read32(tableSeg, off), machine.memory.read32(tableSeg, static_cast<Word>(off + 4))};
    }

    // Lays out slots 1.. (segment, size) by hand; 0 leaves a slot empty.
    void Lay(std::vector<BlockTableEntry> slots, Word count) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Word off = static_cast<Word>((i + 1) * 8);
            machine.memory.write32(tableSeg, off, slots[i].segment);
            machine.memory.write32(tableSeg, static_cast<Word>(off + 4), slots[i].size);
        }
        blockTableCount = count;
    }

    void ExpectSlots(std::vector<BlockTableEntry> slots) const {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(Slot(i).segment, slots[i].segment) << "slot " << i;
            EXPECT_EQ(Slot(i).size, slots[i].size) << "slot " << i;
        }
    }

    std::vector<Byte> TableBytes() const {
        std::vector<Byte> bytes;
        for (Dword off = 0; off < 0x1000; ++off) bytes.push_back(machine.memory.read8(tableSeg, static_cast<Word>(off)));
        return bytes;
    }

    void Scribble(Dword linearFrom, Dword bytes) {
        for (Dword i = 0; i < bytes; ++i) machine.memory.at(linearFrom + i) = 0xEE;
    }
};

struct Block {
    Dword segment = 0x1234, size = 0x1234;
};

Block Alloc(Word a, Word b, Word c) {
    Block block;
    MemAlloc(a, b, c, block.segment, block.size);
    return block;
}

TEST(MemBlockSizeTest, AddsAParagraphModulo2To32) {
    struct Case { Word a, b, c; Dword size; } cases[] = {
        {100, 1, 1, 116}, {0, 5, 5, 16}, {0x8000, 2, 1, 65552}, {6960, 4859, 127, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MemBlockSize(c.a, c.b, c.c), c.size) << c.a << "*" << c.b << "*" << c.c;
}

TEST_F(MemTest, SetupZeroesTheSlotsAndPlacesTheBase) {
    for (Dword off = 0; off < 0x1000; ++off) machine.memory.write8(tableSeg, static_cast<Word>(off), 0xFF);
    ASSERT_EQ(MemSetup(tableSeg, 0x1000, 0x4000, 16), 1);
    EXPECT_EQ(blockTableSeg, tableSeg);
    EXPECT_EQ(blockTableEnd, 0x1000u);
    EXPECT_EQ(blockTableCount, 1);
    ExpectSlots({{0x4000, 16}, {0, 0}});
    for (Dword off = 8; off < 0x1000; ++off) ASSERT_EQ(machine.memory.read8(tableSeg, static_cast<Word>(off)), 0) << off;
}

TEST_F(MemTest, SetupKeepsTheTableInWholeSlotsOfOneSegment) {
    struct Case { Dword tableEnd, kept; } cases[] = {{0x1003, 0x1000}, {0x20000, 0x10000}, {8, 8}};
    for (const Case& c : cases) {
        ASSERT_EQ(MemSetup(0x5000, c.tableEnd, 0x6000, 16), 1);
        EXPECT_EQ(blockTableEnd, c.kept) << c.tableEnd;
    }
}

TEST_F(MemTest, SetupRefusesATableWithoutRoomForTheBase) {
    struct Case { Dword tableEnd; Word baseSeg; } cases[] = {{7, 0x4000}, {0, 0x4000}, {0x1000, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MemSetup(0x5000, c.tableEnd, c.baseSeg, 16), 0);
        EXPECT_EQ(blockTableSeg, tableSeg);
        EXPECT_EQ(blockTableEnd, 0x1000u);
        EXPECT_EQ(blockTableCount, 1);
    }
}

TEST_F(MemTest, ApplyVariantLoadsThePresetsAndFillsNoSlot) {
    BuildVariant variant = *buildVariant;
    variant.blockTableSegPreset = 0x3000;
    variant.blockTableEndPreset = 0x1000;
    const BuildVariant* saved = buildVariant;
    buildVariant = &variant;
    blockTableSeg = 0;
    blockTableEnd = 0;
    const std::vector<Byte> before = TableBytes();
    MemApplyVariant();
    buildVariant = saved;
    EXPECT_EQ(blockTableSeg, 0x3000);
    EXPECT_EQ(blockTableEnd, 0x1000u);
    EXPECT_EQ(TableBytes(), before);
}

TEST_F(MemTest, BlocksAppendAfterTheLastWithoutGap) {
    const Block first = Alloc(100, 1, 1);
    EXPECT_EQ(first.segment, 0x4001u);
    EXPECT_EQ(first.size, 116u);
    const Block second = Alloc(100, 1, 1);
    EXPECT_EQ(second.segment, 0x4008u);
    EXPECT_EQ(blockTableCount, 3);
    ExpectSlots({{0x4000, 16}, {0x4001, 116}, {0x4008, 116}, {0, 0}});
}

TEST_F(MemTest, AHoleMustLeaveSeventeenParagraphs) {
    Alloc(100, 1, 1);
    Alloc(100, 1, 1);
    EXPECT_EQ(MemFree(0x4001), 1);
    EXPECT_EQ(blockTableCount, 2);
    ExpectSlots({{0x4000, 16}, {0, 0}, {0x4008, 116}});
    const Block block = Alloc(16, 1, 1);  // 4008h < 4001h + 2 + 17: the 7-paragraph hole is too small
    EXPECT_EQ(block.segment, 0x400Fu);
    EXPECT_EQ(block.size, 32u);
    ExpectSlots({{0x4000, 16}, {0, 0}, {0x4008, 116}, {0x400F, 32}, {0, 0}});
    EXPECT_EQ(blockTableCount, 3);
}

TEST_F(MemTest, HolePlacementAndSlotShifting) {
    struct Case {
        const char* name;
        std::vector<BlockTableEntry> laid;  // slots 1..
        Word count;
        Dword segment;
        std::vector<BlockTableEntry> after;  // slots 0..
    } cases[] = {
        {"room beyond the margin: the next entries move up", {{0, 0}, {0x4100, 32}}, 2, 0x4001,
         {{0x4000, 16}, {0x4001, 32}, {0, 0}, {0x4100, 32}, {0, 0}}},
        {"exactly the margin: nothing moves", {{0, 0}, {0x4014, 32}}, 2, 0x4001,
         {{0x4000, 16}, {0x4001, 32}, {0x4014, 32}, {0, 0}}},
        {"one paragraph short: appended", {{0, 0}, {0x4013, 32}}, 2, 0x4015,
         {{0x4000, 16}, {0, 0}, {0x4013, 32}, {0x4015, 32}, {0, 0}}},
        {"two empty slots: the second marks the rest", {{0, 0}, {0, 0}, {0x4100, 32}}, 2, 0x4001,
         {{0x4000, 16}, {0x4001, 32}, {0, 0}, {0x4100, 32}, {0, 0}}},
        {"empty slots move with the entries", {{0, 0}, {0x4100, 32}, {0, 0}, {0x4200, 32}}, 3, 0x4001,
         {{0x4000, 16}, {0x4001, 32}, {0, 0}, {0x4100, 32}, {0, 0}, {0x4200, 32}, {0, 0}}},
        {"first hole too small, second taken", {{0, 0}, {0x4005, 16}, {0, 0}, {0x4100, 16}}, 3, 0x4006,
         {{0x4000, 16}, {0, 0}, {0x4005, 16}, {0x4006, 32}, {0, 0}, {0x4100, 16}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(MemSetup(tableSeg, 0x1000, 0x4000, 16), 1);
        Lay(c.laid, c.count);
        const Block block = Alloc(16, 1, 1);
        EXPECT_EQ(block.segment, c.segment);
        EXPECT_EQ(block.size, 32u);
        EXPECT_EQ(blockTableCount, c.count + 1);
        ExpectSlots(c.after);
    }
}

TEST_F(MemTest, ReusedMemoryComesBackZeroFilled) {
    const Block first = Alloc(100, 1, 1);
    Scribble(first.segment * 16, 200);
    ASSERT_EQ(MemFree(first.segment), 1);
    const Block again = Alloc(100, 1, 1);  // the last block was freed: appended at the same place
    ASSERT_EQ(again.segment, first.segment);
    for (Dword i = 0; i < again.size; ++i) ASSERT_EQ(machine.memory.at(again.segment * 16 + i), 0) << i;
    EXPECT_EQ(machine.memory.at(again.segment * 16 + again.size), 0xEE);  // cleared up to its size only
}

TEST_F(MemTest, BlockInAHoleIsClearedUpToItsSize) {
    Lay({{0, 0}, {0x4100, 32}}, 2);
    Scribble(0x40010, 0x100);
    const Block block = Alloc(16, 1, 1);
    ASSERT_EQ(block.segment, 0x4001u);
    for (Dword i = 0; i < 32; ++i) ASSERT_EQ(machine.memory.at(0x40010 + i), 0) << i;
    EXPECT_EQ(machine.memory.at(0x40010 + 32), 0xEE);
}

TEST_F(MemTest, ABlockPast64KHasItsFirst64KCleared) {
    Scribble(0x40010, 0x10020);
    const Block block = Alloc(0x8000, 2, 1);
    ASSERT_EQ(block.segment, 0x4001u);
    ASSERT_EQ(block.size, 65552u);
    for (Dword i = 0; i < 0x10000; ++i) ASSERT_EQ(machine.memory.at(0x40010 + i), 0) << i;
    for (Dword i = 0x10000; i < 0x10010; ++i) EXPECT_EQ(machine.memory.at(0x40010 + i), 0xEE) << i;
}

TEST_F(MemTest, FreeOfAnUnknownSegmentChangesNothing) {
    const Block block = Alloc(100, 1, 1);
    const std::vector<Byte> before = TableBytes();
    for (Dword segment : {Dword{0}, Dword{0x1234}, Dword{0x4000}}) {
        EXPECT_EQ(MemFree(segment), 0) << segment;
        EXPECT_EQ(TableBytes(), before);
        EXPECT_EQ(blockTableCount, 2);
    }
    EXPECT_EQ(MemFree(block.segment), 1);
    EXPECT_EQ(MemFree(block.segment), 0);
    EXPECT_EQ(blockTableCount, 1);
}

TEST_F(MemTest, AFullTableRefusesTheBlock) {
    ASSERT_EQ(MemSetup(tableSeg, 24, 0x4000, 16), 1);  // three slots
    EXPECT_EQ(Alloc(100, 1, 1).segment, 0x4001u);
    EXPECT_EQ(Alloc(100, 1, 1).segment, 0x4008u);
    const std::vector<Byte> before = TableBytes();
    const Block refused = Alloc(100, 1, 1);
    EXPECT_EQ(refused.segment, 0u);
    EXPECT_EQ(refused.size, 0u);
    EXPECT_EQ(blockTableCount, 3);
    EXPECT_EQ(TableBytes(), before);
}

TEST_F(MemTest, AHoleThatNeedsAShiftInAFullTableIsRefused) {
    ASSERT_EQ(MemSetup(tableSeg, 24, 0x4000, 16), 1);
    Lay({{0, 0}, {0x4100, 32}}, 2);
    const std::vector<Byte> before = TableBytes();
    EXPECT_EQ(Alloc(16, 1, 1).segment, 0u);
    EXPECT_EQ(blockTableCount, 2);
    EXPECT_EQ(TableBytes(), before);
}

TEST_F(MemTest, MemoryEndsAtTheTopOfConventionalMemory) {
    struct Case { Word bytes; Dword segment; } cases[] = {
        {224, 0x9FF1},  // 240 bytes end exactly at A000h
        {225, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(MemSetup(tableSeg, 0x1000, 0x9FF0, 16), 1);
        for (Dword i = 0; i < 64; ++i) machine.memory.at(0xA0000 + i) = 0xEE;
        EXPECT_EQ(Alloc(c.bytes, 1, 1).segment, c.segment) << c.bytes;
        EXPECT_EQ(blockTableCount, c.segment ? 2 : 1);
        for (Dword i = 0; i < 64; ++i) ASSERT_EQ(machine.memory.at(0xA0000 + i), 0xEE) << i;
    }
}

TEST_F(MemTest, LastBlockAtTheTopLeavesNoRoom) {
    ASSERT_EQ(MemSetup(tableSeg, 0x1000, 0x9FFF, 16), 1);
    EXPECT_EQ(Alloc(0, 1, 1).segment, 0u);  // the base entry ends at A000h
}

TEST_F(MemTest, SizesThatPass4GBAreRefused) {
    struct Case { Word a, b, c; } cases[] = {{6960, 4859, 127}, {0xFFFF, 0xFFFF, 2}, {0xFFFF, 0xFFFF, 0xFFFF}};
    const std::vector<Byte> before = TableBytes();
    for (const Case& c : cases) {
        const Block block = Alloc(c.a, c.b, c.c);
        EXPECT_EQ(block.segment, 0u);
        EXPECT_EQ(block.size, 0u);
    }
    EXPECT_EQ(blockTableCount, 1);
    EXPECT_EQ(TableBytes(), before);
}

TEST_F(MemTest, ABlockMayNotCoverTheTable) {
    ASSERT_EQ(MemSetup(0x4010, 0x100, 0x4000, 16), 1);  // table bytes 40100h..401FFh
    EXPECT_EQ(Alloc(200, 1, 1).segment, 0x4001u);         // ends at 400E8h
    EXPECT_EQ(Alloc(100, 1, 1).segment, 0u);              // would clear 400E0h..40153h
    EXPECT_EQ(blockTableCount, 2);
}

TEST_F(MemTest, NothingIsAllocatedWithoutATable) {
    blockTableSeg = 0;
    blockTableEnd = 0;
    blockTableCount = 0;
    EXPECT_EQ(Alloc(100, 1, 1).segment, 0u);
    Dword segment, size, next;
    EXPECT_EQ(MemLastBlock(segment, size, next), 0);
}

TEST_F(MemTest, LastBlockGivesTheLastUsedEntry) {
    Dword segment = 0, size = 0, next = 0;
    ASSERT_EQ(MemLastBlock(segment, size, next), 1);
    EXPECT_EQ(segment, 0x4000u);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(next, 8u);
    Lay({{0, 0}, {0x4100, 32}, {0, 0}, {0x4200, 48}}, 3);
    ASSERT_EQ(MemLastBlock(segment, size, next), 1);
    EXPECT_EQ(segment, 0x4200u);
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(next, 40u);
    blockTableCount = 4;  // more than the table holds
    EXPECT_EQ(MemLastBlock(segment, size, next), 0);
}

TEST_F(MemTest, RecordBlockTakesTheFirstEmptySlot) {
    Lay({{0, 0}, {0x4100, 32}}, 2);
    MemRecordBlock(0x5000, 64);  // out of segment order, as stated
    ExpectSlots({{0x4000, 16}, {0x5000, 64}, {0x4100, 32}});
    EXPECT_EQ(blockTableCount, 3);
    MemRecordBlock(0, 64);  // segment 0 would be an empty slot counted as used
    EXPECT_EQ(blockTableCount, 3);
    ExpectSlots({{0x4000, 16}, {0x5000, 64}, {0x4100, 32}, {0, 0}});
}

TEST_F(MemTest, RecordBlockInAFullTableDoesNothing) {
    ASSERT_EQ(MemSetup(tableSeg, 16, 0x4000, 16), 1);
    MemRecordBlock(0x5000, 64);
    EXPECT_EQ(blockTableCount, 2);
    const std::vector<Byte> before = TableBytes();
    MemRecordBlock(0x6000, 64);
    EXPECT_EQ(blockTableCount, 2);
    EXPECT_EQ(TableBytes(), before);
}

TEST_F(MemTest, ZeroWrapsAt64K) {
    struct Case { Dword from, to; std::vector<Word> cleared, kept; } cases[] = {
        {0xFFF0, 0x10010, {0xFFF0, 0xFFFF, 0x0000, 0x000F}, {0xFFEF, 0x0010}},
        {0x10, 0x20, {0x10, 0x1F}, {0x0F, 0x20}},
        {0x20, 0x20, {}, {0x20}},
        {0x30, 0x20, {}, {0x20, 0x2F}},
    };
    for (const Case& c : cases) {
        Scribble(0x50000, 0x10000);
        MemZero(0x5000, c.from, c.to);
        for (Word off : c.cleared) EXPECT_EQ(machine.memory.read8(0x5000, off), 0) << c.from << " " << off;
        for (Word off : c.kept) EXPECT_EQ(machine.memory.read8(0x5000, off), 0xEE) << c.from << " " << off;
    }
}

}  // namespace
