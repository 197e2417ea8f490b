// The label block: every text at its offset, each followed by CR, LF and
// '$', 685 bytes in all.
#include <gtest/gtest.h>

#include <string>

#include "conformance/runner.h"

namespace {

struct Label {
    Word offset;
    std::string text;
};

const Label labels[DumpLabelCount] = {
    {0x000, "Opcode Type : "},
    {0x011, "Instruction Prefix : "},
    {0x029, "Address Size Prefix : "},
    {0x042, "Operand Size Prefix : "},
    {0x05B, "Segment Override Prefix : "},
    {0x078, "Mnemonic : "},
    {0x086, "Mod Reg R/M : "},
    {0x097, "SIB : "},
    {0x0A0, "Displacement : "},
    {0x0B2, "Immediate  : "},
    {0x0C2, "Address Table Index : "},
    {0x0DB, "Operand Index : "},
    {0x0EE, "Scale Factor : "},
    {0x100, "ScaleIndex  : "},
    {0x111, "Op32Index1  : "},
    {0x122, "Op32Index2  : "},
    {0x133, "OpTableIndex  : "},
    {0x146, "Address 16 Mod  : "},
    {0x15B, "MEM1SIZEFLAG  : "},
    {0x16E, "MEM2SIZEFLAG  : "},
    {0x181, "Prefix   : "},
    {0x18F, "Operand1 : "},
    {0x19D, "Operand2 : "},
    {0x1AB, "Operand3 : "},
    {0x1B9, "Operand4 : "},
    {0x1C7, "Operand5 : "},
    {0x1D5, "Operand6 : "},
    {0x1E3, "Operand7 : "},
    {0x1F1, "SPFACTOR  : "},
    {0x200, "BPFLAG    : "},
    {0x20F, "FPFLAG    : "},
    {0x21E, "OFFSETFLAG    : "},
    {0x231, "IMMEDIATE FLAG    : "},
    {0x248, std::string(98, ' ')},
};

TEST(DumpLabelBlock, EveryTextAtItsOffsetWithCrLfDollar) {
    for (Word no = 0; no < DumpLabelCount; ++no) {
        const Label& label = labels[no];
        EXPECT_EQ(dumpLabelOffsets[no], label.offset) << "label " << no;
        std::string stored(reinterpret_cast<const char*>(dumpLabelBlock) + label.offset, label.text.size());
        EXPECT_EQ(stored, label.text) << "label " << no;
        std::size_t end = label.offset + label.text.size();
        ASSERT_LE(end + 3, DumpLabelBlockSize) << "label " << no;
        EXPECT_EQ(dumpLabelBlock[end], CR) << "label " << no;
        EXPECT_EQ(dumpLabelBlock[end + 1], LF) << "label " << no;
        EXPECT_EQ(dumpLabelBlock[end + 2], '$') << "label " << no;
        Word next = no + 1 < DumpLabelCount ? labels[no + 1].offset : DumpLabelBlockSize;
        EXPECT_EQ(end + 3, next) << "label " << no << " is not followed directly by the next";
    }
}

TEST(DumpLabelBlock, IsSixHundredEightyFiveBytesEndingInDollar) {
    EXPECT_EQ(sizeof dumpLabelBlock, 685u);
    EXPECT_EQ(dumpLabelBlock[684], '$');
}

}  // namespace
