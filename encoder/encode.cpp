// One source line through the encoder, from upper-casing to the form lookup.
#include "core/byte_group.h"
#include "core/str.h"
#include "encoder/encoder.h"
#include "encoder/forms.h"
#include "encoder/steps.h"

// Classifies the operands and builds formName: the special cases of the
// mnemonic and operand 1 first, then one operand after the other until the
// lookup follows. Each step names the next token, so at most four operands
// are classified. Gives 1 for an ENTER line, which needs no lookup.
static Word EncClassifyOperands() {
    Word next = EncSpecialFirst();
    if (next == EncNextEnterDone) return 1;
    while (next != EncNextLookup) next = EncDispatchOperand(next);
    return 0;
}

// StrUpper of the source line in one pass: every byte from 60h to 7Ah
// before the CR loses 20h. Eight bytes at a time: each group is written
// back whole, the bytes from the CR on as they were.
static void EncUpperLine() {
    static_assert(SourceLineSize % ByteGroupSize == 0);
    for (Word i = 0; i < SourceLineSize; i += ByteGroupSize) {
        const ByteGroup bytes = GroupLoad(sourceLine + i);
        const ByteGroup crs = GroupMarkBytes(bytes, CR);
        const ByteGroup lower = GroupMarkRange(bytes, 0x60, 0x7A) & GroupMaskBefore(crs);
        GroupStore(sourceLine + i, bytes - (lower >> 2));  // the mark is 80h, 80h >> 2 is 20h
        if (crs != 0) return;
    }
}

void EncEncodeLine(Word& found, Dword& encoding, Word& regDigit) {
    EncoderState& st = encoderState;
    EncUpperLine();
    EncTakePrefix(EncTokenise());
    // formName starts as the mnemonic. EncRemoveBlanks copies it again after
    // taking out its blanks, which are only there after a prefix; without
    // them its copy writes the same bytes, so this one is left to it.
    if (st.tokenCount == 1 || st.InstructionPrefix != 0) StrCopy(EncTokenSlot(1), StrOf(st.formName));
    if (st.tokenCount != 1) {
        st.MEM1SIZEFLAG = EncStripSizeKeywords(EncTokenSlot(2));
        st.MEM2SIZEFLAG = EncStripSizeKeywords(EncTokenSlot(3));
        if (st.MEM2SIZEFLAG == EncSizeOffset) st.OFFSETFLAG = 1;
        EncRemoveBlanks();
        if (EncClassifyOperands()) {
            found = 1;
            encoding = 0xC8;
            regDigit = 3;
            return;
        }
    }
    EncLookupForm(found, encoding, regDigit);
}
