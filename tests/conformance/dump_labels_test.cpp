// The label block: every text at its offset, each followed by CR, LF and
// '$', 685 bytes in all.
#include <gtest/gtest.h>

#include <string>

#include "conformance/runner.h"

namespace {

// Checks the block against offsets written out here, not against the program's own table, so a
// shifted text shows up in either. An offset is the previous one plus the text and its 3 end
// bytes: "Opcode Type : " has 14 characters, giving 0x011 for the second label.
const Word labelOffsets[DumpLabelCount] = {
    0x000, 0x011, 0x029, 0x042, 0x05B, 0x078, 0x086, 0x097, 0x0A0, 0x0B2, 0x0C2, 0x0DB,
    0x0EE, 0x100, 0x111, 0x122, 0x133, 0x146, 0x15B, 0x16E, 0x181, 0x18F, 0x19D, 0x1AB,
    0x1B9, 0x1C7, 0x1D5, 0x1E3, 0x1F1, 0x200, 0x20F, 0x21E, 0x231, 0x248,
};

// The bound keeps a block without a CR from being read past its end.
std::string TextAt(Word offset) {
    std::string text;
    for (Word at = offset; at < DumpLabelBlockSize && dumpLabelBlock[at] != CR; ++at)
        text += static_cast<char>(dumpLabelBlock[at]);
    return text;
}

TEST(DumpLabelBlock, EachTextEndsInCrLfDollarRightBeforeTheNextOffset) {
    for (Word no = 0; no < DumpLabelCount; ++no) {
        SCOPED_TRACE("label " + std::to_string(no));
        EXPECT_EQ(dumpLabelOffsets[no], labelOffsets[no]);
        std::size_t end = labelOffsets[no] + TextAt(labelOffsets[no]).size();
        // The last label has no successor, so the block size stands in: 0x248 + 98 + 3 = 685.
        Word next = no + 1 < DumpLabelCount ? labelOffsets[no + 1] : DumpLabelBlockSize;
        // This has to stop the test on failure, because it proves that the three indexes below lie
        // inside the block.
        ASSERT_EQ(end + 3, next);
        EXPECT_EQ(dumpLabelBlock[end], CR);
        EXPECT_EQ(dumpLabelBlock[end + 1], LF);
        EXPECT_EQ(dumpLabelBlock[end + 2], '$');
    }
}

TEST(DumpLabelBlock, HoldsTheDumpTextsAndTheBlankLine) {
    struct {
        Word no;
        std::string text;
    } const cases[] = {
        {0, "Opcode Type : "},
        {9, "Immediate  : "},
        {11, "Operand Index : "},
        {17, "Address 16 Mod  : "},
        {21, "Operand1 : "},
        {32, "IMMEDIATE FLAG    : "},
        {DumpLabelBlankLine, std::string(98, ' ')},
    };
    for (const auto& c : cases) EXPECT_EQ(TextAt(labelOffsets[c.no]), c.text) << "label " << c.no;
}

TEST(DumpLabelBlock, IsSixHundredEightyFiveBytesEndingInDollar) {
    EXPECT_EQ(sizeof dumpLabelBlock, 685u);
    EXPECT_EQ(dumpLabelBlock[684], '$');
}

}  // namespace
