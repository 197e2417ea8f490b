// The reference row, the comparison of the two result rows, the verdict
// message and the line number.
#include "conformance/runner.h"
#include "core/byte_group.h"
#include "core/screen.h"
#include "core/variant.h"
#include "pc/pc.h"

namespace {

const Word CompareCells = 19;

const Byte matchMessage[] = "OPCODES MATCH PRESS ANY KEY TO CONTINUE\r";
const Byte mismatchMessage[] = "OPCODES DO NOT MATCH PRESS ESC TO CONTINUE\r";

CStr ConfCorpusExpected() { return ConfBlock(buildVariant->corpusExpected, buildVariant->corpusExpectedSize); }

}  // namespace

// Item linesRun - 1 is found by passing that many NULs from the block's
// start. The walk is the longest of the run (the items before the line, for
// every line), so the NULs of 8 bytes are counted at once where all 8 are
// passed, and the bytes of the group that holds the last NUL one by one.
// The item is written on row 2 in the produced bytes' attribute, at
// most one row of it. Gives 1 when the line has an item with at least one
// digit, 0 when the block ran out first: such a line must not match.
Word ConfShowReference() {
    CStr block = ConfCorpusExpected();
    Word at = 0;
    for (Dword left = linesRun > 0 ? linesRun - 1 : 0; left > 0;) {
        if (at + ByteGroupSize <= block.size) {
            const Dword nuls = GroupCountMarks(GroupMarkBelow(GroupLoad(block.at + at), 1));
            if (nuls < left) {
                left -= nuls;
                at = static_cast<Word>(at + ByteGroupSize);
                continue;
            }
        }
        if (at >= block.size) return 0;
        if (block.at[at] == 0) --left;
        ++at;
    }
    Word offset = ScrOffsetOf(2, 0);
    Word shown = 0;
    for (; at < block.size && block.at[at] != 0 && shown < screenColumns; ++at, ++shown) {
        pc::poke16(ScrTextSeg, offset, static_cast<Word>(0x0E00 | block.at[at]));
        offset = static_cast<Word>(offset + 2);
    }
    return shown != 0 ? 1 : 0;
}

// Row 1 against row 2, character and attribute together, columns 0 to 18.
Word ConfCompareRows() {
    for (Word column = 0; column < CompareCells; ++column) {
        if (pc::peek16(ScrTextSeg, ScrOffsetOf(1, column)) != pc::peek16(ScrTextSeg, ScrOffsetOf(2, column))) return 0;
    }
    return 1;
}

void ConfShowVerdict(Word match) {
    if (match) {
        ScrPrint(StrOf(matchMessage), ScrOffsetOf(3, 0), 0x47);
        return;
    }
    ScrPrint(StrOf(mismatchMessage), ScrOffsetOf(3, 0), 0x1F);
    ConfWaitEsc();
}

// The 98 blanks clear the row and run on into the next one.
void ConfShowLineNumber() {
    Word offset = ScrOffsetOf(static_cast<Word>(screenRows - 4), 0);
    ScrPrint(StrFrom(StrOf(dumpLabelBlock), dumpLabelOffsets[DumpLabelBlankLine]), offset, 0x00);
    ConfPrintNumber(linesRun, 10, 0x0F, offset);
}
