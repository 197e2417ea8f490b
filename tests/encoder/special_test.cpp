// The mnemonic special cases, through whole lines and the real form lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "line_fixture.h"

using namespace enc_test;

namespace {

struct SpecialCase {
    const char* line;
    const char* formName;
    Word found;
    Dword encoding;
    Word tokenCount;
};

const SpecialCase specialCases[] = {
    {"INT 3", "INT3", 1, 0xCC, 1},
    {"INT 03H", "INTIMM8", 1, 0xCD, 2},
    {"INT 30H", "INTIMM8", 1, 0xCD, 2},
    // Operand texts are compared as StrEqualNoCase does: 'S' (53h) folds with '3'.
    {"INT S", "INTS", 0, 0, 1},
    {"ENTER", "ENTER", 0, 0, 1},
    {"IN AL,DX", "INALDX", 1, 0xEC, 3},
    {"IN AX,0A", "INAXIMM8", 1, 0xE5, 3},
    {"IN EAX,DX", "INEAXDX", 1, 0xED, 3},
    {"OUT DX,EAX", "OUTDXEAX", 1, 0xEF, 3},
    {"OUT DX,AL", "OUTDXAL", 1, 0xEE, 3},
    {"OUT 01,AL", "OUTIMM8AL", 1, 0xE6, 3},
    {"OUTS DX,BYTE PTR [SI]", "OUTSDXM8", 1, 0x6E, 3},
    {"INS WORD PTR [DI],DX", "INSM16DX", 1, 0x6D, 3},
    {"PUSH ES", "PUSHES", 1, 0x06, 1},
    {"POP DS", "POPDS", 1, 0x1F, 1},
    {"PUSH GS", "PUSHGS", 1, 0x0FA8, 1},
    {"PUSH 07BH", "PUSHIMM8", 1, 0x6A, 2},
    {"PUSH AX", "PUSHR16", 1, 0x50, 2},
    {"XCHG AX,BX", "XCHGAXR16", 1, 0x90, 3},
    {"XCHG EAX,ECX", "XCHGEAXR32", 1, 0x90, 3},
    {"XCHG BP,BX", "XCHGR16R16", 1, 0x87C0, 3},
    {"XCHG CX,AX", "XCHGR16AX", 1, 0x90, 3},
    {"XCHG ECX,EAX", "XCHGR32EAX", 1, 0x90, 3},
    {"XCHG WORD PTR [0000H],AX", "XCHGM16AX", 0, 0, 3},
    {"XCHG DWORD PTR [00003H],EAX", "XCHGM32EAX", 0, 0, 3},
    {"ADC AL,07BH", "ADCALIMM8", 1, 0x14, 3},
    {"ADC AX,0099H", "ADCAXIMM8", 1, 0x15, 3},
    {"ADC EAX,11223344H", "ADCEAXIMM32", 1, 0x15, 3},
    {"ADC AL,AH", "ADCR8R8", 1, 0x12C0, 3},
    {"TEST AX,1", "TESTAXIMM8", 1, 0xA9, 3},
    {"SUB AL,99H", "SUBALIMM8", 1, 0x2C, 3},
    {"MOV AL,07BH", "MOVR8IMM8", 1, 0xB0, 3},
    {"SHL AX,1", "SHLR161", 1, 0xD1E0, 3},
    {"SHL AL,1", "SHLR81", 1, 0xD0E0, 3},
    {"SHR EAX,1", "SHRR321", 1, 0xD1E8, 3},
    {"RCL WORD PTR [0000H],1", "RCLM161", 1, 0xD1, 3},
    {"SHL AX,CL", "SHLR16CL", 1, 0xD3E0, 3},
    {"RCR BL,CL", "RCRR8CL", 1, 0xD2D8, 3},
    {"SHL AX,04", "SHLR16IMM8", 1, 0xC1E0, 3},
    {"SHLD AX,BX,CL", "SHLDR16R16CL", 1, 0x0FA5C0, 4},
    {"SHRD EAX,EBX,CL", "SHRDR32R32CL", 1, 0x0FADC0, 4},
    {"SHLD AX,BX,4", "SHLDR16R16IMM8", 1, 0x0FA4C0, 4},
    {"FSTSW AX", "FSTSWAX", 1, 0x9BDFE0, 2},
    {"FNSTSW AX", "FNSTSWAX", 1, 0xDFE0, 2},
    {"FSTDW AX", "FSTDWAX", 1, 0xDFE1, 2},
    {"FSTSG AX", "FSTSGAX", 1, 0xDFE2, 2},
    {"FSTSW WORD PTR [BX]", "FSTSWM16", 1, 0x9BDD38, 2},
    // FWORD is a far pointer with a 32-bit offset, except for the
    // descriptor-table mnemonics, and passes for no other size.
    {"JMP FWORD PTR [BX]", "JMPM16:32", 1, 0x66FF, 2},
    {"SGDT FWORD PTR [BX]", "SGDTM16", 1, 0x0F01, 2},
    {"LGDT FWORD PTR [BX]", "LGDTM16", 1, 0x0F01, 2},
    {"INC FWORD PTR [BX]", "INCM16:32", 0, 0, 2},
    {"FILD FWORD PTR [BX]", "FILDM16:32", 0, 0, 2},
    {"MOV AX,FWORD PTR [BX]", "MOVR16M16:32", 0, 0, 3},
    // A name gives no form.
    {"INC FOO", "INC[", 0, 0, 2},
    {"MOV AX,FOO", "MOVR16[", 0, 0, 3},
    // Without an operand the memory forms are no instruction.
    {"FSTSW", "FSTSW", 0, 0, 1},
    {"FLDCW", "FLDCW", 0, 0, 1},
};

TEST(SpecialCases, FormNamesAndLookup) {
    for (const SpecialCase& c : specialCases) {
        Encoded e = EncodeLine(c.line);
        EXPECT_EQ(FormNameText(), c.formName) << c.line;
        EXPECT_EQ(e.found, c.found) << c.line;
        EXPECT_EQ(e.encoding, c.encoding) << c.line;
        EXPECT_EQ(Val(encoderState.tokenCount), c.tokenCount) << c.line;
    }
}

TEST(SpecialCases, PortNumbersKeepTheirImmediateFlag) {
    EncodeLine("IN AX,0A");
    EXPECT_EQ(encoderState.IMMEDIATEFLAG, 1);
    EXPECT_EQ(Val(encoderState.Immediate), 0x0Au);
    EncodeLine("OUT 01,AL");
    EXPECT_EQ(encoderState.IMMEDIATEFLAG, 1);
    EXPECT_EQ(Val(encoderState.Immediate), 1u);
    EncodeLine("OUT DX,EAX");
    EXPECT_EQ(encoderState.OperandSizePrefix, 0x66);
    EXPECT_EQ(encoderState.operandReg[2], 2);
    EXPECT_EQ(encoderState.operandSize[2], 16);
}

TEST(SpecialCases, SegmentPushSetsOnlyTheSize) {
    EncodeLine("PUSH ES");
    EXPECT_EQ(encoderState.operandSize[2], 16);
    EXPECT_EQ(encoderState.operandReg[2], EncNone);
    EXPECT_EQ(encoderState.operandForm[2], EncNone);
}

TEST(SpecialCases, ShortXchgEntersTheAccumulator) {
    EncodeLine("XCHG AX,BX");
    EXPECT_EQ(encoderState.operandReg[2], 0);
    EXPECT_EQ(encoderState.operandForm[2], EncFormAX);
    EXPECT_EQ(encoderState.operandReg[3], 3);
    EXPECT_EQ(encoderState.operandForm[3], EncFormR16);
    EncodeLine("XCHG CX,EAX");
    EXPECT_EQ(encoderState.operandReg[3], 0);
    EXPECT_EQ(encoderState.operandForm[3], EncFormEAX);
}

TEST(SpecialCases, ShiftCounts) {
    EncodeLine("SHL AX,1");
    EXPECT_EQ(encoderState.IMMEDIATEFLAG, 0);
    EXPECT_EQ(Val(encoderState.Immediate), 1u);  // left by the pre-check
    EXPECT_EQ(encoderState.operandForm[3], EncFormOne);
    EXPECT_EQ(encoderState.operandReg[3], EncNone);
    EXPECT_EQ(encoderState.operandSize[3], 0);
    EncodeLine("SHL AX,CL");
    EXPECT_EQ(encoderState.operandReg[3], 14);
    EXPECT_EQ(encoderState.operandForm[3], EncFormCL);
    EncodeLine("SHRD AX,BX,CL");
    EXPECT_EQ(encoderState.operandReg[4], 1);
    EXPECT_EQ(encoderState.operandForm[4], EncFormCL);
}

TEST(SpecialCases, AccumulatorImmediateSetsSizeAndPrefix) {
    EncodeLine("ADC EAX,07BH");
    EXPECT_EQ(FormNameText(), "ADCEAXIMM8");
    EXPECT_EQ(encoderState.operandSize[2], 32);
    EXPECT_EQ(encoderState.operandReg[2], 0);
    EXPECT_EQ(encoderState.OperandSizePrefix, 0x66);
    EXPECT_EQ(encoderState.IMMEDIATEFLAG, 1);
    EXPECT_EQ(Val(encoderState.Immediate), 0x7Bu);
}

// The pre-check's entries for token 2 are overwritten by operand 1.
TEST(SpecialCases, PrecheckLeavesNoTraceOnOperandOne) {
    EncodeLine("ADD BX,1122H");
    EXPECT_EQ(FormNameText(), "ADDR16IMM16");
    EXPECT_EQ(encoderState.operandForm[2], EncFormR16);
    EXPECT_EQ(encoderState.operandSize[2], 16);
    EXPECT_EQ(encoderState.operandSize[3], 16);
}

// An operand that is no number (missing, signed, a name) gives no form and
// writes nothing, rather than ENTER with NumParse's failure value 3039h.
TEST(SpecialCases, EnterWithoutANumberGivesNoForm) {
    const char* lines[] = {"ENTER 08H", "ENTER -1,0", "ENTER 10H,-1", "ENTER FOO,0", "ENTER 10H,FOO"};
    for (const char* line : lines) {
        const Encoded e = EncodeLine(line);
        EXPECT_EQ(e.found, 0) << line;
        const Dword mnemonic = encoderState.Mnemonic;  // a copy: the state record is packed
        EXPECT_EQ(mnemonic, 0u) << line;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(encoderState.outputBuffer[i], 0) << line << " byte " << i;
    }
}

// The word lookup against StrEqualNoCase, its definition: every word in
// every spelling that folds with it (each byte L, L + 20h or L - 20h), and
// texts one byte away from one (too short, too long, a byte 40h or 80h
// apart, a CR inside), each with bytes after its CR that must not count.
TEST(SpecialCases, WordLookupComparesAsStrEqualNoCase) {
    const Byte wordCount = EncSpecialWordCount;
    const Byte foldings[] = {0x00, 0x20, 0xE0};  // added to a letter
    auto check = [wordCount](const std::string& text, Word size) {
        Byte buffer[EncSlotSize];
        std::memset(buffer, 'Q', sizeof buffer);  // bytes after the CR
        std::memcpy(buffer, text.data(), text.size());
        const CStr mnemonic{buffer, size};
        Word matches = 0;
        Byte first = wordCount;
        for (Byte m = 0; m < wordCount; ++m) {
            const Word expected = StrEqualNoCase(mnemonic, EncSpecialWord(m));
            EXPECT_EQ(EncMnemonicIsWord(mnemonic, m), expected) << text << " word " << int(m) << " size " << size;
            matches += expected;
            if (expected && first == wordCount) first = m;
        }
        // The search among the first words, in folded spellings too (its
        // first test is on the first byte alone).
        for (Byte count : {Byte{6}, Byte{20}, wordCount})
            EXPECT_EQ(EncFindWordAmongFirst(mnemonic, count), first < count ? first : count) << text << " " << int(count);
        return matches;
    };
    for (Byte n = 0; n < wordCount; ++n) {
        const std::string word = CrText(EncSpecialWord(n).at, EncSpecialWord(n).size);
        for (std::size_t i = 0; i < word.size(); ++i) {
            for (Byte f : foldings) {
                std::string spelt = word;
                spelt[i] = static_cast<char>(spelt[i] + f);
                for (std::size_t j = 0; j < spelt.size(); ++j)  // the other letters in turn folded too
                    if (j != i && (j + f) % 3 == 0) spelt[j] = static_cast<char>(spelt[j] + 0x20);
                EXPECT_EQ(check(spelt + "\r", EncSlotSize), 1u) << spelt;
                std::string apart = word;
                apart[i] = static_cast<char>(apart[i] ^ (f == 0 ? 0x40 : 0x80));
                const Word matches = check(apart + "\r", EncSlotSize);
                if (apart[i] != CR) {  // M ^ 40h is CR: REP\rOVS is REP
                    EXPECT_EQ(matches, 0u) << apart;
                }
            }
            std::string broken = word;
            broken[i] = static_cast<char>(CR);
            check(broken, EncSlotSize);
        }
        check(word.substr(0, word.size() - 1) + "\r", EncSlotSize);
        check(word + "S\r", EncSlotSize);
        check(word + "!\r", EncSlotSize);
        check(word + "\r", static_cast<Word>(word.size() + 1));
        EXPECT_EQ(check(word, static_cast<Word>(word.size())), 1u) << word << " without its CR";  // CR read past the size
        check(word, static_cast<Word>(word.size() - 1));
        EXPECT_EQ(EncFindWordAmongFirst(EncSpecialWord(n), 6), n < 6 ? n : 6) << word;
    }
    check(std::string(20, 'A'), EncSlotSize);
    check("\r", EncSlotSize);
    check("", 0);
}

TEST(SpecialCases, WordsOfTheBlock) {
    const char* words[] = {"REP", "REPZ", "REPE", "REPNZ", "REPNE", "LOCK"};
    for (Byte n = 0; n < 6; ++n) {
        CStr w = EncSpecialWord(n);
        EXPECT_EQ(CrText(w.at, w.size), words[n]);
    }
}

}  // namespace
