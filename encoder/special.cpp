// The mnemonic special cases: forms that the generic classification would not
// name (accumulator, DX and status-word forms, INT 3, PUSH and POP of a
// segment register, the short XCHG forms, shift counts) and ENTER, which is
// encoded without a lookup.
#include "core/byte_group.h"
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

// Which word of the block a mnemonic is, by one indexed lookup instead of a
// comparison with each word. Every word is letters only, and StrEqualNoCase
// lets a byte stand for letter L when it is L, L + 20h or L - 20h: the bytes
// of 20h to 7Fh whose low five bits are L's. So a mnemonic is word n exactly
// when each of its bytes before the word's length lies in 20h to 7Fh with
// the low five bits of the word's letter there, and the byte at the length
// is CR. The slot comes from the low five bits of the mnemonic's bytes
// before its first CR among the first eight, and that CR's place.

// A text is read as two groups, bytes 0-7 and 8-15: the longest word has
// nine letters.
const Word EncWordGroups = 2;

static constexpr ByteGroup EncGroupOf(const Byte* bytes, Word count) {
    ByteGroup g = 0;
    for (Word i = 0; i < count && i < ByteGroupSize; ++i) g |= static_cast<ByteGroup>(bytes[i]) << (8 * i);
    return g;
}

// The hash key of a text's first group: the low five bits of each byte
// before the first CR, 80h in the CR's place, 0 after it.
static constexpr ByteGroup EncWordHashKey(ByteGroup first) {
    const ByteGroup cr = GroupMarkBytes(first, CR);
    return (first & GroupEachByte(0x1F) & GroupMaskBefore(cr)) | (cr & (0 - cr));
}

// The slot of a key in a table of 256; the multiplier was found by trying,
// and the index below asserts that no two words share a slot.
const ByteGroup EncWordHashMultiplier = 0x9E3779B97F4E8E67u;
static constexpr Byte EncWordSlot(ByteGroup key) { return static_cast<Byte>((key * EncWordHashMultiplier) >> 56); }

// A word as its check needs it, group by group: its letters and CR (zeros
// after), the bits compared (1Fh for a letter, FFh for the CR), and 80h
// for each letter (whose byte must lie in 20h to 7Fh).
struct SpecialWordCheck {
    ByteGroup text[EncWordGroups];
    ByteGroup compared[EncWordGroups];
    ByteGroup letters[EncWordGroups];
};

// Each slot's word (EncSpecialWordCount where there is none) and each
// word's check; the entry after the last word no text passes, so an empty
// slot needs no test of its own.
struct SpecialWordTable {
    Byte wordAt[256];
    SpecialWordCheck check[EncSpecialWordCount + 1];
    bool distinct;
};

static constexpr SpecialWordTable EncMakeWordTable() {
    SpecialWordTable table{};
    table.distinct = true;
    for (Word s = 0; s < 256; ++s) table.wordAt[s] = EncSpecialWordCount;
    for (Byte n = 0; n < EncSpecialWordCount; ++n) {
        const Word at = EncSpecialWordOffset(n);
        const Word length = static_cast<Word>(specialWordIndex.cr[n] - at);
        SpecialWordCheck& check = table.check[n];
        for (Word i = 0; i <= length; ++i) {
            const Word shift = 8 * (i % ByteGroupSize);
            const Byte b = i < length ? specialMnemonics[at + i] : CR;
            check.text[i / ByteGroupSize] |= static_cast<ByteGroup>(b) << shift;
            check.compared[i / ByteGroupSize] |= static_cast<ByteGroup>(i < length ? 0x1F : 0xFF) << shift;
            if (i < length) check.letters[i / ByteGroupSize] |= static_cast<ByteGroup>(0x80) << shift;
        }
        const Byte slot = EncWordSlot(EncWordHashKey(EncGroupOf(specialMnemonics + at, length + 1)));
        if (table.wordAt[slot] != EncSpecialWordCount) table.distinct = false;
        table.wordAt[slot] = n;
    }
    // Byte 0 both CR and a letter's stand-in: no text.
    table.check[EncSpecialWordCount] = SpecialWordCheck{{CR, 0}, {0xFF, 0}, {0x80, 0}};
    return table;
}
static constexpr SpecialWordTable specialWordTable = EncMakeWordTable();
static_assert(specialWordTable.distinct, "every special word has a slot of its own");
static constexpr Word EncLongestSpecialWord() {
    Word longest = 0;
    for (Byte n = 0; n < EncSpecialWordCount; ++n) {
        const Word length = static_cast<Word>(specialWordIndex.cr[n] - specialWordIndex.start[n]);
        if (length > longest) longest = length;
    }
    return longest;
}
static_assert(EncLongestSpecialWord() < EncWordGroups * ByteGroupSize, "the groups hold the longest word and its CR");

// 80h for each byte of g in 20h to 7Fh: (g & 60h) + 60h carries into the
// top bit unless bits 6 and 5 are both clear, and never out of the byte.
static ByteGroup EncMarkStandIns(ByteGroup g) {
    return ((g & GroupEachByte(0x60)) + GroupEachByte(0x60)) & ~g & ByteGroupHighBits;
}

// The word the mnemonic equals as StrEqualNoCase compares, or
// EncSpecialWordCount. A read past the text's size gives CR, as StrGet does.
static Byte EncSpecialWordOf(CStr mnemonic) {
    Byte bytes[EncWordGroups * ByteGroupSize];
    const Byte* at = mnemonic.at;
    if (mnemonic.size < sizeof bytes) {
        for (Word i = 0; i < sizeof bytes; ++i) bytes[i] = StrGet(mnemonic, i);
        at = bytes;
    }
    const ByteGroup first = GroupLoad(at);
    const ByteGroup second = GroupLoad(at + ByteGroupSize);
    const Byte n = specialWordTable.wordAt[EncWordSlot(EncWordHashKey(first))];
    const SpecialWordCheck& w = specialWordTable.check[n];
    const ByteGroup differ = ((first ^ w.text[0]) & w.compared[0]) | ((second ^ w.text[1]) & w.compared[1]) |
                             (w.letters[0] & ~EncMarkStandIns(first)) | (w.letters[1] & ~EncMarkStandIns(second));
    // A two-entry table rather than `differ == 0 ? n : EncSpecialWordCount`:
    // where this is inlined, GCC turns the choice into branches on each
    // caller's test of the word, and the encoder runs 2% slower.
    const Byte result[2] = {EncSpecialWordCount, n};
    return result[differ == 0 ? 1 : 0];
}

Word EncMnemonicIsWord(CStr mnemonic, Byte word) { return EncSpecialWordOf(mnemonic) == word ? 1 : 0; }

// For each byte, the first word whose first letter it folds together with
// (EncSpecialWordCount for none), found at compile time from the block.
struct FirstLetterIndex {
    Byte firstWord[256];
};
static constexpr FirstLetterIndex EncIndexFirstLetters() {
    FirstLetterIndex index{};
    for (Word b = 0; b < 256; ++b) {
        index.firstWord[b] = EncSpecialWordCount;
        for (Byte n = EncSpecialWordCount; n > 0; --n)
            if (EncFolds(static_cast<Byte>(b), specialMnemonics[EncSpecialWordOffset(n - 1)])) index.firstWord[b] = n - 1;
    }
    return index;
}
static constexpr FirstLetterIndex firstLetterIndex = EncIndexFirstLetters();

// A mnemonic whose first byte begins none of the first `count` words is
// none of them: most lines are answered without the lookup (the prefix
// step asks this of every mnemonic).
Byte EncFindWordAmongFirst(CStr mnemonic, Byte count) {
    if (firstLetterIndex.firstWord[StrGet(mnemonic, 0)] >= count) return count;
    const Byte w = EncSpecialWordOf(mnemonic);
    return w < count ? w : count;
}

// The word of token 1, looked up once by each step that tests it.
static Byte EncMnemonicWord() { return EncSpecialWordOf(EncTokenSlot(1)); }

// One unsigned comparison: a word below `first` wraps to a large difference.
static Word EncWordAmong(Byte word, Byte first, Byte count) { return static_cast<Byte>(word - first) < count ? 1 : 0; }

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
static Word EncImmediatePrecheck(Byte word) {
    Byte form = 0;
    if (!EncClassifyImmediate(EncTokenSlot(3), 2, EncFormR16, form)) return EncDispatchOperand(2);
    Word next = EncNextLookup;
    if (EncWordAmong(word, EncWordArithmetic, EncArithmeticCount) && EncTryAccumulator(2, next)) return next;
    return EncDispatchOperand(2);
}

Word EncSpecialFirst() {
    EncoderState& st = encoderState;
    CStr operand1 = EncTokenSlot(2);
    const Byte word = EncMnemonicWord();
    if (word == EncWordInt) {
        if (!EncTextIs(operand1, StrOf(textThree))) return EncDispatchOperand(2);
        EncAppendOperandText(2);
        --st.tokenCount;
        return EncNextLookup;
    }
    if (word == EncWordEnter) return EncEncodeEnter();
    if (word == EncWordIn) {
        Word next = EncNextLookup;
        if (EncTryAccumulator(2, next)) return next;
        return EncDispatchOperand(2);
    }
    if (EncWordAmong(word, EncWordOut, EncOutCount)) {
        if (!EncTextIs(operand1, StrOf(textDX))) return EncDispatchOperand(2);
        return EncFixedForm(2, EncFormDX, 16, 2);
    }
    if (word == EncWordPush || word == EncWordPop) {
        if (EncFindName2(operand1, sregNames) == EncNone) return EncDispatchOperand(2);
        EncAppendOperandText(2);
        --st.tokenCount;
        st.operandSize[2] = 16;
        return EncNextLookup;
    }
    if (word == EncWordXchg) {
        if (EncFindName2(operand1, r16Names) == 0) return EncXchgFirst(EncFormAX);
        if (EncFindName3(operand1, r32Names) == 0) return EncXchgFirst(EncFormEAX);
        return EncDispatchOperand(2);
    }
    if (EncWordAmong(word, EncWordStatusStores, EncStatusStoreCount)) {
        if (!EncTextIs(operand1, StrOf(textAX))) return EncDispatchOperand(2);
        return EncFixedForm(2, EncFormAX, 16, 0);
    }
    return EncImmediatePrecheck(word);
}

Word EncMnemonicHasStringDestination() {
    const Byte word = EncMnemonicWord();
    return EncWordAmong(word, EncWordIn + 1, 2) || EncWordAmong(word, EncWordStringDestination, EncStringDestinationCount) ? 1
                                                                                                                      : 0;
}

Word EncMnemonicTakesDescriptorTable() {
    return EncWordAmong(EncMnemonicWord(), EncWordDescriptorTables, EncDescriptorTableCount);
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
    const Byte word = EncMnemonicWord();
    // A port number given as operand 1 keeps its IMMEDIATE FLAG.
    if (word == EncWordOut) {
        Word next = EncNextLookup;
        if (EncTryAccumulator(3, next)) return next;
        return EncClassifyOperand(3);
    }
    st.IMMEDIATEFLAG = 0;
    if (word == EncWordXchg) {
        if (EncFindName2(operand2, r16Names) == 0) return EncXchgSecond(EncFormAX);
        if (EncFindName3(operand2, r32Names) == 0) return EncXchgSecond(EncFormEAX);
        return EncClassifyOperand(3);
    }
    if (EncWordAmong(word, EncWordShifts, EncShiftCount)) {
        if (EncTextIs(operand2, StrOf(textCL))) return EncFixedForm(3, EncFormCL, 0, 14);
        if (EncTextIs(operand2, StrOf(textOne))) return EncFixedForm(3, EncFormOne, 0, EncNone);
        return EncClassifyOperand(3);
    }
    if (EncWordAmong(word, EncWordIn, EncInCount)) {
        if (EncTextIs(operand2, StrOf(textDX))) return EncFixedForm(3, EncFormDX, 16, 2);
        return EncClassifyOperand(3);
    }
    return EncClassifyOperand(3);
}

Word EncSpecialThird() {
    const Byte word = EncMnemonicWord();
    if ((word == EncWordShld || word == EncWordShrd) && EncTextIs(EncOperandText(), StrOf(textCL)))
        return EncFixedForm(4, EncFormCL, 0, 1);
    return EncClassifyOperand(4);
}
