// The mnemonic special cases: forms that the generic classification would not
// name (accumulator, DX and status-word forms, INT 3, PUSH and POP of a
// segment register, the short XCHG forms, shift counts) and ENTER, which is
// encoded without a lookup.
#include "core/num.h"
#include "core/str.h"
#include "encoder/cr_block.h"
#include "encoder/steps.h"

// The words of the prefix step and the special cases, CR-terminated, kept in
// groups so that a family of mnemonics is a run of entries.
extern constexpr Byte specialMnemonics[] =
    "REP\rREPZ\rREPE\rREPNZ\rREPNE\rLOCK\r"            // 0-5, in the prefix step's order
    "ADC\rADD\rAND\rCMP\rOR\rSBB\rSUB\rTEST\rXOR\r"    // 6-14
    "SHL\rSHR\rROR\rROL\rSAL\rSAR\rRCL\rRCR\r"         // 15-22
    "FSTSW\rFNSTSW\rFSTDW\rFSTSG\r"                    // 23-26
    "OUT\rOUTS\rREPOUTS\r"                             // 27-29
    "IN\rINS\rREPINS\r"                                // 30-32
    "PUSH\rPOP\rXCHG\rINT\rENTER\rSHLD\rSHRD\r"        // 33-39
    "MOVS\rCMPS\rSTOS\rSCAS\rREPMOVS\rREPSTOS\r"        // 40-45
    "REPECMPS\rREPESCAS\rREPNECMPS\rREPNESCAS\r"        // 46-49
    "LGDT\rLIDT\rSGDT\rSIDT\r";                         // 50-53

const Byte EncWordArithmetic = 6;  // the accumulator-immediate mnemonics
const Byte EncArithmeticCount = 9;
const Byte EncWordShifts = 15;
const Byte EncShiftCount = 8;
const Byte EncWordStatusStores = 23;
const Byte EncStatusStoreCount = 4;
const Byte EncWordOut = 27;  // OUT, OUTS, REPOUTS
const Byte EncOutCount = 3;
const Byte EncWordIn = 30;   // IN, INS, REPINS
const Byte EncInCount = 3;
const Byte EncWordPush = 33;
const Byte EncWordPop = 34;
const Byte EncWordXchg = 35;
const Byte EncWordInt = 36;
const Byte EncWordEnter = 37;
const Byte EncWordShld = 38;
const Byte EncWordShrd = 39;
const Byte EncWordStringDestination = 40;  // MOVS to REPNESCAS
const Byte EncStringDestinationCount = 10;

const Byte EncWordDescriptorTables = 50;  // LGDT, LIDT, SGDT, SIDT
const Byte EncDescriptorTableCount = 4;

const Byte EncSpecialWordCount = 54;

static constexpr CrBlockIndex<EncSpecialWordCount> specialWordIndex =
    EncIndexCrBlock<EncSpecialWordCount>(specialMnemonics);
static_assert(specialWordIndex.cr[EncSpecialWordCount - 1] + 2 == sizeof specialMnemonics,
              "the block holds exactly EncSpecialWordCount entries");

static constexpr Word EncSpecialWordOffset(Byte n) { return specialWordIndex.start[n]; }

static constexpr bool EncSpecialWordIs(Byte n, const char* text) {
    Word at = EncSpecialWordOffset(n);
    Word i = 0;
    for (; text[i] != 0; ++i) {
        if (specialMnemonics[at + i] != static_cast<Byte>(text[i])) return false;
    }
    return specialMnemonics[at + i] == CR;
}
static_assert(EncSpecialWordIs(0, "REP") && EncSpecialWordIs(1, "REPZ") && EncSpecialWordIs(2, "REPE") &&
              EncSpecialWordIs(3, "REPNZ") && EncSpecialWordIs(4, "REPNE") && EncSpecialWordIs(5, "LOCK") && EncSpecialWordIs(EncWordArithmetic, "ADC") &&
              EncSpecialWordIs(EncWordShifts, "SHL") && EncSpecialWordIs(EncWordStatusStores, "FSTSW") &&
              EncSpecialWordIs(EncWordOut, "OUT") && EncSpecialWordIs(EncWordIn, "IN") &&
              EncSpecialWordIs(EncWordPush, "PUSH") && EncSpecialWordIs(EncWordPop, "POP") &&
              EncSpecialWordIs(EncWordXchg, "XCHG") && EncSpecialWordIs(EncWordInt, "INT") &&
              EncSpecialWordIs(EncWordEnter, "ENTER") && EncSpecialWordIs(EncWordShld, "SHLD") &&
              EncSpecialWordIs(EncWordShrd, "SHRD") && EncSpecialWordIs(EncWordStringDestination, "MOVS") &&
              EncSpecialWordIs(EncWordStringDestination + EncStringDestinationCount - 1, "REPNESCAS") &&
              EncSpecialWordIs(EncWordIn + 1, "INS") && EncSpecialWordIs(EncWordIn + 2, "REPINS") &&
              EncSpecialWordIs(EncWordDescriptorTables, "LGDT") &&
              EncSpecialWordIs(EncWordDescriptorTables + EncDescriptorTableCount - 1, "SIDT"));

CStr EncSpecialWord(Byte n) {
    Word at = EncSpecialWordOffset(n);
    return CStr{specialMnemonics + at, static_cast<Word>(sizeof specialMnemonics - at)};
}

// The operand texts that the special cases compare with.
static const Byte textAL[] = "AL\r";
static const Byte textAX[] = "AX\r";
static const Byte textEAX[] = "EAX\r";
static const Byte textDX[] = "DX\r";
static const Byte textCL[] = "CL\r";
static const Byte textOne[] = "1\r";
static const Byte textThree[] = "3\r";

static Word EncTextIs(CStr text, CStr word) { return EncEqualNoCase(text, word); }

Word EncMnemonicIsWord(CStr mnemonic, Byte word) { return EncEqualNoCase(mnemonic, EncSpecialWord(word)); }

// Each entry's first two bytes are compared in the block first, as
// EncEqualNoCase would.
Byte EncFindWordAmongFirst(CStr mnemonic, Byte count) {
    const Byte m0 = StrGet(mnemonic, 0);
    const Byte m1 = StrGet(mnemonic, 1);
    for (Byte w = 0; w < count; ++w) {
        const Byte* word = specialMnemonics + EncSpecialWordOffset(w);
        if (EncFolds(m0, word[0]) && EncFolds(m1, word[1]) && StrEqualNoCase(mnemonic, EncSpecialWord(w))) return w;
    }
    return count;
}

static Word EncMnemonicIs(Byte word) {
    const Str mnemonic = EncTokenSlot(1);
    const Byte* w = specialMnemonics + EncSpecialWordOffset(word);
    // EncEqualNoCase's first test, on the block in place.
    if (!EncFolds(mnemonic.at[0], w[0]) || !EncFolds(mnemonic.at[1], w[1])) return 0;
    return StrEqualNoCase(mnemonic, EncSpecialWord(word));
}

static Word EncMnemonicIn(Byte first, Byte count) {
    for (Byte w = first; w < first + count; ++w) {
        if (EncMnemonicIs(w)) return 1;
    }
    return 0;
}

// The accumulator by its text alone.
struct AccumulatorRow {
    const Byte* text;
    Byte form;
    Byte size;
    Byte sizePrefix;
};
static const AccumulatorRow accumulatorRows[] = {
    {textAL, EncFormAL, 8, 0},
    {textAX, EncFormAX, 16, 0},
    {textEAX, EncFormEAX, 32, EncOperandSize32},
};

// The accumulator test on token t's text: yes with the form, its size stored.
static Word EncIsAccumulator(CStr text, Word t, Byte& form) {
    for (const AccumulatorRow& row : accumulatorRows) {
        if (EncTextIs(text, CStr{row.text, 4})) {  // each text ends within 4 bytes
            encoderState.operandSize[t] = row.size;
            if (row.sizePrefix != 0) encoderState.OperandSizePrefix = row.sizePrefix;
            form = row.form;
            return 1;
        }
    }
    return 0;
}

// The accumulator test on operandText; on yes it ends in EncAppendForm,
// whose result is next.
static Word EncTryAccumulator(Word t, Word& next) {
    Byte form = 0;
    if (!EncIsAccumulator(EncOperandText(), t, form)) return 0;
    next = EncAppendForm(t, form, 0);
    return 1;
}

// A form that needs no classification: size and register with it.
static Word EncFixedForm(Word t, Byte form, Byte size, Byte reg) {
    encoderState.operandSize[t] = size;
    return EncAppendForm(t, form, reg);
}

// ENTER: C8h, the 16-bit frame size, the nesting level; no range is tested.
static Word EncEncodeEnter() {
    EncoderState& st = encoderState;
    Word frameOk = 0;
    Word levelOk = 0;
    Dword frame = NumParse(EncTokenSlot(2), EncDefaultRadix, frameOk);
    Dword level = NumParse(EncTokenSlot(3), EncDefaultRadix, levelOk);
    // An operand that is no number gives no bytes: the lookup of the bare
    // name "ENTER" finds no row.
    if (!frameOk || !levelOk) return EncNextLookup;
    st.Mnemonic = 0xC8;
    st.outputBuffer[0] = static_cast<Byte>(level);
    st.outputBuffer[1] = static_cast<Byte>(frame >> 8);
    st.outputBuffer[2] = static_cast<Byte>(frame);
    st.outputBuffer[3] = 0xC8;
    return EncNextEnterDone;
}

// The operand's own text joins the form name ("INT" + "3", "PUSH" + "ES").
static void EncAppendOperandText(Word t) { StrAppend(StrOf(encoderState.formName), EncTokenSlot(t)); }

// XCHG with AX or EAX as operand 1: short form, operand 2 classified generically.
static Word EncXchgFirst(Byte form) {
    EncoderState& st = encoderState;
    EncAppendOperandText(2);
    StrCopy(EncTokenSlot(3), EncOperandText());
    st.operandReg[2] = 0;
    st.operandForm[2] = form;
    return EncClassifyOperand(3);
}

// An arithmetic mnemonic with a number as operand 2 takes the accumulator form.
static Word EncImmediatePrecheck() {
    Byte form = 0;
    if (!EncClassifyImmediate(EncTokenSlot(3), 2, EncFormR16, form)) return EncDispatchOperand(2);
    Word next = EncNextLookup;
    if (EncMnemonicIn(EncWordArithmetic, EncArithmeticCount) && EncTryAccumulator(2, next)) return next;
    return EncDispatchOperand(2);
}

Word EncSpecialFirst() {
    EncoderState& st = encoderState;
    CStr operand1 = EncTokenSlot(2);
    if (EncMnemonicIs(EncWordInt)) {
        if (!EncTextIs(operand1, StrOf(textThree))) return EncDispatchOperand(2);
        EncAppendOperandText(2);
        --st.tokenCount;
        return EncNextLookup;
    }
    if (EncMnemonicIs(EncWordEnter)) return EncEncodeEnter();
    if (EncMnemonicIs(EncWordIn)) {
        Word next = EncNextLookup;
        if (EncTryAccumulator(2, next)) return next;
        return EncDispatchOperand(2);
    }
    if (EncMnemonicIn(EncWordOut, EncOutCount)) {
        if (!EncTextIs(operand1, StrOf(textDX))) return EncDispatchOperand(2);
        return EncFixedForm(2, EncFormDX, 16, 2);
    }
    if (EncMnemonicIs(EncWordPush) || EncMnemonicIs(EncWordPop)) {
        if (EncFindName2(operand1, sregNames) == EncNone) return EncDispatchOperand(2);
        EncAppendOperandText(2);
        --st.tokenCount;
        st.operandSize[2] = 16;
        return EncNextLookup;
    }
    if (EncMnemonicIs(EncWordXchg)) {
        if (EncFindName2(operand1, r16Names) == 0) return EncXchgFirst(EncFormAX);
        if (EncFindName3(operand1, r32Names) == 0) return EncXchgFirst(EncFormEAX);
        return EncDispatchOperand(2);
    }
    if (EncMnemonicIn(EncWordStatusStores, EncStatusStoreCount)) {
        if (!EncTextIs(operand1, StrOf(textAX))) return EncDispatchOperand(2);
        return EncFixedForm(2, EncFormAX, 16, 0);
    }
    return EncImmediatePrecheck();
}

Word EncMnemonicHasStringDestination() {
    return EncMnemonicIn(EncWordIn + 1, 2) || EncMnemonicIn(EncWordStringDestination, EncStringDestinationCount) ? 1 : 0;
}

Word EncMnemonicTakesDescriptorTable() {
    return EncMnemonicIn(EncWordDescriptorTables, EncDescriptorTableCount);
}

Word EncDispatchOperand(Word t) {
    if (t == 3) return EncSpecialSecond();
    if (t == 4) return EncSpecialThird();
    return EncClassifyOperand(t);
}

// XCHG with AX or EAX as operand 2: the short form, then the lookup.
static Word EncXchgSecond(Byte form) {
    EncoderState& st = encoderState;
    EncAppendOperandText(3);
    st.operandReg[3] = 0;
    st.operandForm[3] = form;
    return EncNextLookup;
}

Word EncSpecialSecond() {
    EncoderState& st = encoderState;
    CStr operand2 = EncOperandText();
    // A port number given as operand 1 keeps its IMMEDIATE FLAG.
    if (EncMnemonicIs(EncWordOut)) {
        Word next = EncNextLookup;
        if (EncTryAccumulator(3, next)) return next;
        return EncClassifyOperand(3);
    }
    st.IMMEDIATEFLAG = 0;
    if (EncMnemonicIs(EncWordXchg)) {
        if (EncFindName2(operand2, r16Names) == 0) return EncXchgSecond(EncFormAX);
        if (EncFindName3(operand2, r32Names) == 0) return EncXchgSecond(EncFormEAX);
        return EncClassifyOperand(3);
    }
    if (EncMnemonicIn(EncWordShifts, EncShiftCount)) {
        if (EncTextIs(operand2, StrOf(textCL))) return EncFixedForm(3, EncFormCL, 0, 14);
        if (EncTextIs(operand2, StrOf(textOne))) return EncFixedForm(3, EncFormOne, 0, EncNone);
        return EncClassifyOperand(3);
    }
    if (EncMnemonicIn(EncWordIn, EncInCount)) {
        if (EncTextIs(operand2, StrOf(textDX))) return EncFixedForm(3, EncFormDX, 16, 2);
        return EncClassifyOperand(3);
    }
    return EncClassifyOperand(3);
}

Word EncSpecialThird() {
    if ((EncMnemonicIs(EncWordShld) || EncMnemonicIs(EncWordShrd)) && EncTextIs(EncOperandText(), StrOf(textCL)))
        return EncFixedForm(4, EncFormCL, 0, 1);
    return EncClassifyOperand(4);
}
