// The register tables and the generic classification of one operand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "line_fixture.h"

using namespace enc_test;

namespace {

// Classifies text as operand 1 of a one-operand line.
Word Classify(const char* text) {
    PrepareOperand(text, 2, 2);
    return EncClassifyOperand(2);
}

struct ClassifyCase {
    const char* text;
    Byte form;
    Byte reg;       // EncNone: none stored
    Byte size;
    Byte sizePrefix;
    Byte immediateFlag;
    Dword immediate;
    const char* keyword;
};

const ClassifyCase classifyCases[] = {
    {"AX", EncFormR16, 0, 16, 0, 0, 0, "R16"},
    {"EAX", EncFormR32, 0, 32, 0x66, 0, 0, "R32"},
    {"GS", EncFormSreg, 5, 16, 0, 0, 0, "SREG"},
    {"BH", EncFormR8, 7, 8, 0, 0, 0, "R8"},
    {"CR0", EncFormCr, 0, 32, 0, 0, 0, "CR0CR4"},
    {"DR7", EncFormDr, 7, 32, 0, 0, 0, "DR0DR7"},
    {"TR6", EncFormTr, 6, 32, 0, 0, 0, "TR0TR7"},
    {"ST", EncFormStx, 0, 80, 0, 0, 0, "STX"},
    {"ST(0)", EncFormStx, 0, 80, 0, 0, 0, "STX"},
    {"ST(3)", EncFormStx, 3, 80, 0, 0, 0, "STX"},
    {"ST(5)XX", EncFormStx, 5, 80, 0, 0, 0, "STX"},
    {"ST3", EncFormStx, 3, 0, 0, 0, 0, "STX"},  // the size entry is left alone
    {"MMX7", EncFormMmx, 7, 32, 0, 0, 0, "MMX0MMX7"},
    {"MM7", EncFormMm, 7, 32, 0, 0, 0, "MM0MM7"},
    {"0099H", EncFormImm8, EncNone, 8, 0, 1, 0x99, "IMM8"},
    {"8899H", EncFormImm16, EncNone, 16, 0, 1, 0x8899, "IMM16"},
    {"11223344H", EncFormImm32, EncNone, 32, 0x66, 1, 0x11223344, "IMM32"},
    {"07BH", EncFormImm8, EncNone, 8, 0, 1, 0x7B, "IMM8"},
    {"00009D0BH", EncFormImm16, EncNone, 16, 0, 1, 0x9D0B, "IMM16"},
    {"101B", EncFormImm8, EncNone, 8, 0, 1, 5, "IMM8"},
    // Without a suffix a number is decimal.
    {"255", EncFormImm8, EncNone, 8, 0, 1, 255, "IMM8"},
    {"256", EncFormImm16, EncNone, 16, 0, 1, 256, "IMM16"},
    {"0A", EncFormImm8, EncNone, 8, 0, 1, 10, "IMM8"},
    // Neither register nor number: a name, which has no form.
    {"MMX", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"FFH", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"X", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"ALX", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"ST(", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"ST(8)", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    // The bytes after a register name's CR are no part of it, and a text as
    // long as a name of another table is not that name.
    {"AL\rX", EncFormR8, 0, 8, 0, 0, 0, "R8"},
    {"SI\rDI", EncFormR16, 6, 16, 0, 0, 0, "R16"},
    {"GS\r\rX", EncFormSreg, 5, 16, 0, 0, 0, "SREG"},
    {"EAX\rX", EncFormR32, 0, 32, 0x66, 0, 0, "R32"},
    {"DR7\rZZ", EncFormDr, 7, 32, 0, 0, 0, "DR0DR7"},
    {"ED\rI", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"CR\r0", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"ALX\r", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
    {"CR0X", EncFormUnread, EncNone, 0, 0, 0, 0, "["},
};

TEST(Classify, OperandTable) {
    for (const ClassifyCase& c : classifyCases) {
        EXPECT_EQ(Classify(c.text), EncNextLookup) << c.text;
        const EncoderState& st = encoderState;
        EXPECT_EQ(st.operandForm[2], c.form) << c.text;
        EXPECT_EQ(st.operandReg[2], c.reg) << c.text;
        EXPECT_EQ(st.operandSize[2], c.size) << c.text;
        EXPECT_EQ(st.OperandSizePrefix, c.sizePrefix) << c.text;
        EXPECT_EQ(st.IMMEDIATEFLAG, c.immediateFlag) << c.text;
        EXPECT_EQ(Val(st.Immediate), c.immediate) << c.text;
        EXPECT_EQ(FormNameText(), c.keyword) << c.text;
    }
}

TEST(Classify, StackRegisterByNumberKeepsTheSize) {
    PrepareOperand("ST3", 2, 2);
    encoderState.operandSize[2] = 16;
    EncClassifyOperand(2);
    EXPECT_EQ(encoderState.operandSize[2], 16);
}

TEST(Classify, RegisterClearsAnEarlierImmediateFlag) {
    PrepareOperand("AX", 2, 2);
    encoderState.IMMEDIATEFLAG = 1;
    encoderState.Immediate = 5;
    EncClassifyOperand(2);
    EXPECT_EQ(encoderState.IMMEDIATEFLAG, 0);
    EXPECT_EQ(Val(encoderState.Immediate), 5u);
}

TEST(Classify, NoNumberLeavesTheSregFormForTheMemoryAnalysis) {
    PrepareOperand("X", 2, 2);
    Byte form = 0;
    EXPECT_EQ(EncClassifyImmediate(EncOperandText(), 2, EncFormSreg, form), 0);
    EXPECT_EQ(encoderState.operandForm[2], EncFormSreg);
    EXPECT_EQ(encoderState.IMMEDIATEFLAG, 0);
}

// Every cell of every table: the register's number is its cell's index.
struct TableCase {
    const char* names;  // index order, blank-separated
    Byte form;
};

const TableCase tableCases[] = {
    {"AL CL DL BL AH CH DH BH", EncFormR8},
    {"AX CX DX BX SP BP SI DI", EncFormR16},
    {"EAX ECX EDX EBX ESP EBP ESI EDI", EncFormR32},
    {"ES CS SS DS FS GS", EncFormSreg},
    {"CR0 CR1 CR2 CR3 CR4 CR5 CR6 CR7", EncFormCr},
    {"DR0 DR1 DR2 DR3 DR4 DR5 DR6 DR7", EncFormDr},
    {"TR0 TR1 TR2 TR3 TR4 TR5 TR6 TR7", EncFormTr},
    {"ST0 ST1 ST2 ST3 ST4 ST5 ST6 ST7", EncFormStx},
    {"ST(0) ST(1) ST(2) ST(3) ST(4) ST(5) ST(6) ST(7)", EncFormStx},
    {"MM0 MM1 MM2 MM3 MM4 MM5 MM6 MM7", EncFormMm},
    {"MMX0 MMX1 MMX2 MMX3 MMX4 MMX5 MMX6 MMX7", EncFormMmx},
};

TEST(Classify, EveryRegisterName) {
    for (const TableCase& c : tableCases) {
        std::istringstream names(c.names);
        std::string name;
        for (Byte reg = 0; names >> name; ++reg) {
            Classify(name.c_str());
            EXPECT_EQ(encoderState.operandForm[2], c.form) << name;
            EXPECT_EQ(encoderState.operandReg[2], reg) << name;
        }
    }
}

struct LookupCase {
    const char* text;
    Byte name2;      // EncFindName2 in r8Names
    Byte name2Six;   // EncFindName2Six in sregNames
    Byte name3;      // EncFindName3 in r32Names
};

const LookupCase lookupCases[] = {
    {"DL", 2, EncNone, EncNone},
    {"GS", EncNone, 5, EncNone},
    {"EDI", EncNone, EncNone, 7},
    {"D", EncNone, EncNone, EncNone},
    {"DLX", EncNone, EncNone, EncNone},
    {"EDIX", EncNone, EncNone, EncNone},
    {"ED", EncNone, EncNone, EncNone},
    {"", EncNone, EncNone, EncNone},
    {"dl", EncNone, EncNone, EncNone},  // the tables compare bytes as they are
};

TEST(Classify, NameLookupsMatchWholeTextsOnly) {
    for (const LookupCase& c : lookupCases) {
        Byte text[8];
        std::memset(text, CR, sizeof text);
        std::memcpy(text, c.text, std::strlen(c.text));
        EXPECT_EQ(EncFindName2(StrOf(text), r8Names), c.name2) << c.text;
        EXPECT_EQ(EncFindName2Six(StrOf(text), sregNames), c.name2Six) << c.text;
        EXPECT_EQ(EncFindName3(StrOf(text), r32Names), c.name3) << c.text;
    }
}

}  // namespace
