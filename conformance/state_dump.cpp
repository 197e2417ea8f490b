// The dump of the encoder state under its labels, and the token rows. Every
// value follows its label after one blank cell unless the row says otherwise.
#include "conformance/runner.h"
#include "core/screen.h"
#include "encoder/encoder.h"
#include "encoder/state.h"

namespace {

const Word Hex = 16;
const Word Dec = 10;

// The gap of `cells` blank cells after a label or a value; the cells are
// passed over, not written.
Word ConfSkip(Word offset, Word cells) { return static_cast<Word>(offset + 2 * cells); }

CStr ConfLabel(Word no) { return StrFrom(StrOf(dumpLabelBlock), dumpLabelOffsets[no]); }

// Writes label `no` at the offset; gives the offset of the cell one blank
// after it, where its value goes.
Word ConfPrintLabelAt(Word no, Word offset, Byte attribute) {
    return ConfSkip(ScrPrint(ConfLabel(no), offset, attribute), 1);
}

Word ConfPrintLabel(Word no, Word row, Byte attribute) {
    return ConfPrintLabelAt(no, ScrOffsetOf(row, 0), attribute);
}

void ConfDumpField(Word no, Word row, Dword value) {
    ConfPrintNumber(value, Hex, 0x0F, ConfPrintLabel(no, row, 0x0A));
}

void ConfDumpFormLine() {
    const EncoderState& s = encoderState;
    ConfPrintLabel(0, 0, 0x0A);
    ScrPrint(StrOf(s.formName), ScrOffsetOf(0, 20), 0x1F);
    Word at = ConfPrintNumber(s.operandForm[2], Hex, 0x0E, ScrOffsetOf(0, 39));
    at = ConfPrintNumber(s.operandForm[3], Hex, 0x0E, ConfSkip(at, 5));
    ConfPrintNumber(s.tokenCount, Hex, 0x0E, ConfSkip(at, 5));
}

void ConfDumpOperands() {
    const EncoderState& s = encoderState;
    Word at = ConfPrintNumber(s.operandReg[2], Hex, 0x0F, ConfPrintLabel(11, 15, 0x0A));
    at = ConfPrintNumber(s.operandReg[3], Hex, 0x0F, ConfSkip(at, 5));
    at = ConfPrintNumber(s.operandSize[2], Dec, 0x0A, ConfSkip(at, 5));
    ConfPrintNumber(s.operandSize[3], Dec, 0x0A, ConfSkip(at, 5));
}

void ConfDumpOp32Indexes() {
    const EncoderState& s = encoderState;
    Word at = ConfPrintNumber(s.Op32Index1, Hex, 0x0F, ConfPrintLabel(14, 18, 0x0C));
    at = ConfPrintLabelAt(15, ConfSkip(at, 10), 0x0C);
    ConfPrintNumber(s.Op32Index2, Hex, 0x0F, at);
}

// Rows 23 to 30: the Prefix slot and Operand1 to Operand7 beside their labels.
void ConfDumpTokenSlots() {
    for (Word i = 0; i < 8; ++i) {
        Word at = ScrPrint(ConfLabel(static_cast<Word>(20 + i)), ScrOffsetOf(static_cast<Word>(23 + i), 0), 0x0A);
        ScrPrintLine(EncSlot(static_cast<Word>(EncSlotPrefix + i)), at, 0x0A);
    }
}

// Rows 40 to 46: Operand1 to Operand7 from column 1.
void ConfDumpTokenRows() {
    for (Word t = 1; t <= 7; ++t) {
        ScrPrint(EncSlot(EncSlotOfToken(t)), ScrOffsetOf(static_cast<Word>(39 + t), 1), 0x1F);
    }
}

}  // namespace

// Recomputes the ModRM byte from the operand registers, the 16-bit r/m value
// and the row of the table; EncNone enters the sums as 99. An index that
// would fall outside the table leaves the byte as it is.
void ConfRecomputeModRm() {
    EncoderState& s = encoderState;
    Word a = s.Address16Mod;
    Word r1 = s.operandReg[2];
    Word r2 = s.operandReg[3];
    Dword x = s.AddressTableIndex;
    Word registersOnly = a == EncNone && (r1 <= 8 || r1 == EncNone) && (r2 <= 8 || r2 == EncNone);
    Dword index = 0;
    if (registersOnly) {
        if (r2 == EncNone) return;
        index = Dword{r2} * 8 + r1 + x;
    } else {
        index = Dword{static_cast<Byte>(a * 8)} + (r1 == EncNone ? r2 : r1) + x;
    }
    if (index < ModrmTableSize) s.ModRegRM = modrmTable[index];
}

void ConfDumpState() {
    const EncoderState& s = encoderState;
    ConfDumpFormLine();
    ConfDumpField(1, 5, s.InstructionPrefix);
    ConfDumpField(2, 6, s.AddressSizePrefix);
    ConfDumpField(3, 7, s.OperandSizePrefix);
    ConfDumpField(4, 8, s.SegmentOverridePrefix);
    ConfDumpField(5, 9, s.Mnemonic);
    ConfRecomputeModRm();
    ConfDumpField(6, 10, s.ModRegRM);
    ConfDumpField(7, 11, s.SIB);
    ConfDumpField(8, 12, s.Displacement);
    ConfDumpField(9, 13, s.Immediate);
    ConfDumpField(10, 14, s.AddressTableIndex);
    ConfDumpOperands();
    ConfDumpField(12, 16, s.ScaleFactor);
    ConfPrintNumber(s.ScaleIndex, Dec, 0x0F, ConfPrintLabel(13, 17, 0x0A));
    ConfDumpOp32Indexes();
    ConfPrintNumber(s.OpTableIndex, Dec, 0x0E, ConfPrintLabel(16, 19, 0x0E));
    ConfDumpField(17, 20, s.Address16Mod);
    ConfDumpField(18, 21, s.MEM1SIZEFLAG);
    ConfDumpField(19, 22, s.MEM2SIZEFLAG);
    ConfDumpTokenSlots();
    ConfDumpField(28, 31, s.SPFACTOR);
    ConfDumpField(29, 32, s.BPFLAG);
    ConfDumpField(30, 33, s.FPFLAG);
    ConfDumpField(31, 34, s.OFFSETFLAG);
    ConfDumpField(32, 35, s.IMMEDIATEFLAG);
    ConfDumpTokenRows();
}
