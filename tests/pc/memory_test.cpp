// Real-mode addressing: segment * 16 + offset, offsets wrapping inside their
// segment and linear addresses at 1 MiB.
#include <gtest/gtest.h>

#include "pc/memory.h"

namespace {

struct AliasCase {
    std::uint16_t seg, off;
    // Expected linear address, written out by hand so that the test does not repeat the sum it
    // checks.
    std::uint32_t linear;
};

TEST(Memory, SegmentAndOffsetGiveTheLinearAddress) {
    // The second and third cases name one byte: 0x400 + 0x6C and 0x460 + 0x0C both give 0x46C. The
    // last sum is 0xFFFF0 + 0xFFFF = 0x10FFEF, which loses its 1 MiB and becomes 0x0FFEF.
    const AliasCase cases[] = {
        {0x0000, 0x0000, 0x00000}, {0x0040, 0x006C, 0x0046C}, {0x0046, 0x000C, 0x0046C},
        {0xB800, 0x0000, 0xB8000}, {0xFFFF, 0x0010, 0x00000},  // past 1 MiB wraps, A20 off
        {0xFFFF, 0xFFFF, 0x0FFEF},
    };
    for (const AliasCase& c : cases) {
        // Fresh for each case, so a byte written through one alias cannot satisfy the next.
        pc::Memory memory;
        memory.write8(c.seg, c.off, 0x5A);
        EXPECT_EQ(memory.at(c.linear), 0x5A) << std::hex << c.seg << ':' << c.off;
        EXPECT_EQ(pc::linear(c.seg, c.off), c.linear);
    }
}

TEST(Memory, WordsAndDwordsWrapInsideTheirSegment) {
    pc::Memory memory;
    memory.write16(0x2000, 0xFFFF, 0x1234);
    EXPECT_EQ(memory.at(0x2FFFF), 0x34);
    EXPECT_EQ(memory.at(0x20000), 0x12);  // not 0x30000
    EXPECT_EQ(memory.at(0x30000), 0x00);
    // DD and CC go to 0x2FFFE and 0x2FFFF, BB and AA to 0x20000 and 0x20001, hence 0xAABB at
    // offset 0.
    memory.write32(0x2000, 0xFFFE, 0xAABBCCDD);
    EXPECT_EQ(memory.read32(0x2000, 0xFFFE), 0xAABBCCDDu);
    EXPECT_EQ(memory.read16(0x2000, 0x0000), 0xAABB);
}

TEST(Memory, LittleEndianAndZeroAtStart) {
    pc::Memory memory;
    EXPECT_EQ(memory.read32(0x1234, 0x5678), 0u);
    memory.write32(0x1000, 0x0010, 0x01020304);
    EXPECT_EQ(memory.read8(0x1000, 0x0010), 0x04);
    // 0x1001:0x0003 is 0x10013, the dword's highest byte.
    EXPECT_EQ(memory.read8(0x1001, 0x0003), 0x01);
}

TEST(Memory, CopiesAreIndependent) {
    pc::Memory a;
    a.write8(0, 0, 1);
    pc::Memory b = a;
    b.write8(0, 0, 2);
    EXPECT_EQ(a.read8(0, 0), 1);
    EXPECT_EQ(b.read8(0, 0), 2);
}

}  // namespace
