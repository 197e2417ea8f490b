// The steps of EncEncodeLine and the data they share: tokenising, prefixes,
// size keywords, the mnemonic special cases, operand classification, memory
// operands and the building of the form name.
#pragma once

#include "core/str.h"
#include "core/types.h"
#include "encoder/state.h"

// Operand forms: the numbers of the operand-form keywords (EncFormKeyword).
// Forms up to EncFormLastRegister carry a register number.
const Byte EncFormR8 = 0;
const Byte EncFormR16 = 1;
const Byte EncFormR32 = 2;
const Byte EncFormSreg = 3;
const Byte EncFormCr = 4;
const Byte EncFormDr = 5;
const Byte EncFormTr = 6;
const Byte EncFormStx = 7;
const Byte EncFormMm = 8;
const Byte EncFormMmx = 9;
const Byte EncFormAL = 10;
const Byte EncFormAX = 11;
const Byte EncFormEAX = 12;
const Byte EncFormDX = 13;
const Byte EncFormCL = 14;
const Byte EncFormLastRegister = 36;
const Byte EncFormImm8 = 37;
const Byte EncFormImm16 = 38;
const Byte EncFormImm32 = 39;
const Byte EncFormM8 = 40;
const Byte EncFormM16 = 41;
const Byte EncFormM32 = 42;
const Byte EncFormM16Colon16 = 43;  // a far pointer in memory
const Byte EncFormM16Colon32 = 44;  // a far pointer with a 32-bit offset
// An operand the encoder cannot read (a signed number, a name, a QWORD or
// TBYTE operand): its keyword "[" is part of no row's name, so the line finds no form.
const Byte EncFormUnread = 68;
const Byte EncFormOne = 58;  // the shift count "1"

// Size classes of the size and distance keywords (MEM1SIZEFLAG, MEM2SIZEFLAG).
const Word EncSizeSdword = 1;
const Word EncSizeSword = 2;
const Word EncSizeFar = 3;
const Word EncSizeTbyte = 6;
const Word EncSizeDword = 7;
const Word EncSizeQword = 8;
const Word EncSizeFword = 9;
const Word EncSizeByte = 0x0A;
const Word EncSizeWord = 0x0B;
const Word EncSizeOffset = 0x0D;

const Byte EncOperandSize32 = 0x66;  // the operand-size prefix byte
const Byte EncAddressSize32 = 0x67;  // the address-size prefix byte

// Numbers without an H or B suffix are decimal, as a MASM user expects.
const Dword EncDefaultRadix = 10;

// What follows a classification step: the lookup, the operand of a token
// (2 to 5, its text already in operandText), or the end of an ENTER line.
const Word EncNextLookup = 0;
const Word EncNextEnterDone = 0xFF;

// Whether two bytes fold together as StrEqualNoCase folds them: equal, or
// 20h apart.
inline constexpr Word EncFolds(Byte a, Byte b) {
    const Byte d = static_cast<Byte>(a - b);
    return a == b || d == 0x20 || d == 0xE0 ? 1 : 0;
}

// StrEqualNoCase of a text and a word of the encoder's tables (which never
// begins with CR), made only when the first two bytes fold together: most
// comparisons end there, and where they do StrEqualNoCase gives 0 too.
inline Word EncEqualNoCase(CStr text, CStr word) {
    if (!EncFolds(StrGet(text, 0), StrGet(word, 0)) || !EncFolds(StrGet(text, 1), StrGet(word, 1))) return 0;
    return StrEqualNoCase(text, word);
}

// Whether a text holds a blank or a tab before its CR; `end` is its length
// (StrLen) when it holds none.
inline Word EncHasBlankUpTo(CStr text, Word& end) {
    for (end = 0; end < text.size && text.at[end] != CR; ++end)
        if (text.at[end] == ' ' || text.at[end] == '\t') return 1;
    return 0;
}

// The slot of a token (1 = the mnemonic) and the slot operandText.
inline Str EncTokenSlot(Word t) { return EncSlot(EncSlotOfToken(t)); }
inline Str EncOperandText() { return EncSlot(EncSlotOperandText); }

// Tokeniser, prefix, size keywords and blank removal.
Word EncTokenise();
void EncTakePrefix(Word count);
Word EncStripSizeKeywords(Str slot);
void EncRemoveBlanks();

// The words of the prefix step and the special cases.
extern const Byte specialMnemonics[];
const Byte EncSpecialWordCount = 54;  // the block's entries
CStr EncSpecialWord(Byte n);
// StrEqualNoCase of a mnemonic and entry n of the block.
Word EncMnemonicIsWord(CStr mnemonic, Byte n);
// The first of the block's first `count` entries that the mnemonic equals,
// or count.
Byte EncFindWordAmongFirst(CStr mnemonic, Byte count);

// Mnemonic special cases and the per-operand dispatch.
Word EncSpecialFirst();
Word EncDispatchOperand(Word t);
Word EncSpecialSecond();
Word EncSpecialThird();
// Whether the mnemonic is a string instruction with an ES:DI destination
// (MOVS, CMPS, STOS, SCAS, INS, and their one-word repeat forms).
Word EncMnemonicHasStringDestination();
// Whether the mnemonic loads or stores a descriptor-table register (LGDT,
// LIDT, SGDT, SIDT), whose FWORD operand is its M16 row.
Word EncMnemonicTakesDescriptorTable();

// Register-name tables: cells of fixed size in one block, index = number.
extern const Byte* const r8Names;
extern const Byte* const r16Names;
extern const Byte* const r32Names;
extern const Byte* const sregNames;
extern const Byte* const drNames;
extern const Byte* const crNames;
extern const Byte* const stParenNames;
extern const Byte* const stNames;
extern const Byte* const trNames;
extern const Byte* const mmNames;
extern const Byte* const mmxNames;

// Name lookups: the index of the first matching cell, or EncNone.
Byte EncFindName2(CStr text, const Byte* table);
Byte EncFindName2Six(CStr text, const Byte* table);
Byte EncFindName3(CStr text, const Byte* table);

// Operand classification.
Word EncClassifyImmediate(CStr text, Word t, Byte fallback, Byte& form);
Word EncClassifyOperand(Word t);

// Memory operands.
const Word NumberScratchSize = 128;
extern Byte numberScratch[NumberScratchSize];
Byte EncParseMemory(Word t);
void EncSumDisplacement(CStr text, Str scratch);
Word EncFindRegToken(CStr text, CStr name);
void EncParseBaseIndex(CStr text);

// Displacement size classes: none, one sign-extended byte, or wider (a word
// in 16-bit addressing; three or four bytes in 32-bit addressing).
const Word EncDispZero = 0;
const Word EncDispByte = 1;
const Word EncDispWide = 2;
Word EncClassifyDisplacement(Dword displacement, Word addressBits);  // addressBits 16 or 32

// Stores an operand's form and register, appends its keyword to formName and
// says what follows.
Word EncAppendForm(Word t, Byte form, Byte reg);
