// Building the form name: EncAppendForm's stores and continuation, and whole
// lines through the real form lookup.
#include <gtest/gtest.h>

#include "encoder/forms.h"
#include "line_fixture.h"

using namespace enc_test;

namespace {

// Checks how a form name such as MOVR16R16 is built and then looked up. The first four tests call
// EncAppendForm directly after PrepareOperand has set up an operand: the call stores form and
// register, appends the form's keyword to the name, and returns the next operand's number or
// EncNextLookup. The last test sends whole lines through EncodeLine. The name and the stored
// operand values live in the shared encoderState, so each check has to come before the next setup
// or line.
TEST(AppendForm, RegisterFormsStoreTheirNumber) {
    PrepareOperand("", 2, 3);
    EXPECT_EQ(EncAppendForm(2, EncFormR16, 5), 3);
    EXPECT_EQ(encoderState.operandReg[2], 5);
    EXPECT_EQ(encoderState.operandForm[2], EncFormR16);
    EXPECT_EQ(FormNameText(), "R16");

    PrepareOperand("", 2, 3);
    EXPECT_EQ(EncAppendForm(2, EncFormImm8, 5), 3);
    EXPECT_EQ(encoderState.operandReg[2], EncNone);  // no register for IMM8
    EXPECT_EQ(encoderState.operandForm[2], EncFormImm8);

    PrepareOperand("", 2, 3);
    // The last form that still stores its register. IMM8 is the next keyword in the list and
    // stores EncNone, although 5 is passed in above.
    EncAppendForm(2, EncFormLastRegister, 1);
    EXPECT_EQ(encoderState.operandReg[2], 1);
    EXPECT_EQ(FormNameText(), "EAX*2");
}

TEST(AppendForm, NextOperandIsLoadedIntoOperandText) {
    PrepareOperand("AX", 2, 3);
    std::memcpy(EncTokenSlot(3).at, "BX\r", 3);
    EXPECT_EQ(EncAppendForm(2, EncFormR16, 0), 3);
    EXPECT_EQ(SlotText(EncSlotOperandText), "BX");
}

TEST(AppendForm, LookupFollowsTheLastOrTheFourthOperand) {
    // Operands are numbered from 2, so 5 is the fourth. Going on needs t below both tokenCount and
    // 5: 4 of 5 returns 5, while 5 of 6 stops with a token left over.
    struct {
        Word t;
        Word tokenCount;
        Word next;
    } cases[] = {
        {2, 2, EncNextLookup}, {2, 0, EncNextLookup}, {3, 3, EncNextLookup},
        {4, 5, 5},             {5, 6, EncNextLookup}, {5, 8, EncNextLookup},
    };
    for (const auto& c : cases) {
        PrepareOperand("", c.t, c.tokenCount);
        EXPECT_EQ(EncAppendForm(c.t, EncFormR8, 0), c.next) << c.t << " of " << c.tokenCount;
    }
}

TEST(AppendForm, KeywordsJoinInOperandOrder) {
    PrepareOperand("", 2, 5);
    const char mnemonic[] = "MOV\r";
    // Copied with its CR but without the NUL; the first keyword then takes the place of that CR.
    std::memcpy(encoderState.formName, mnemonic, sizeof mnemonic - 1);
    EncAppendForm(2, EncFormM16, 0);
    EncAppendForm(3, 16, 0);   // ST(0)
    EncAppendForm(4, 17, 0);   // DX:AX
    EncAppendForm(5, 69, 0);   // '*'
    EXPECT_EQ(FormNameText(), "MOVM16ST(0)DX:AX*");
}

struct LineCase {
    const char* line;
    const char* formName;
    Word found;
    // The row's value before a register is merged in: SUB CX,07BH expects 83E8, though CX is
    // register 1 and the finished byte is E9. It is 0 when no row is found.
    Dword encoding;
    Word regDigit;
    Byte fpFlag;
};

const LineCase lineCases[] = {
    {"SUB AL,99H", "SUBALIMM8", 1, 0x2C, EncNone, 0},
    {"SUB CX,07BH", "SUBR16IMM8", 1, 0x83E8, EncNone, 0},
    {"ADC AL,AH", "ADCR8R8", 1, 0x12C0, EncNone, 0},
    {"SETE AL", "SETER8", 1, 0x0F94C0, EncNone, 0},
    {"INT 3", "INT3", 1, 0xCC, EncNone, 0},
    {"AAA", "AAA", 1, 0x37, EncNone, 0},
    {"XLAT", "XLAT", 1, 0xD7, EncNone, 0},
    {"XCHG WORD PTR [0000H],AX", "XCHGM16AX", 0, 0, EncNone, 0},
    {"???", "???", 0, 0, EncNone, 0},
    {"FWAIT", "FWAIT", 1, 0x9B, EncNone, 1},
    {"WAIT", "WAIT", 1, 0x9B, EncNone, 0},
    {"REP INSB ", "INSB ", 1, 0x6C, EncNone, 0},
    {"ADC WORD PTR [BX],07BH", "ADCM16IMM8", 1, 0x83, 2, 0},
    {"MOV EAX,CR0", "MOVR32CR0CR4", 1, 0x0F20C0, EncNone, 0},
    {"FADD ST,ST(3)", "FADDSTXSTX", 0, 0, EncNone, 1},
    {"IMUL AX,BX,CX,DX,SI", "IMULR16R16R16R16", 0, 0, EncNone, 0},
    {"mov ax , bx", "MOVR16R16", 1, 0x8BC0, EncNone, 0},
    {"MOV ,AX", "MOV[", 0, 0, EncNone, 0},
};

TEST(FormName, LinesThroughTheLookup) {
    for (const LineCase& c : lineCases) {
        Encoded e = EncodeLine(c.line);
        EXPECT_EQ(FormNameText(), c.formName) << c.line;
        EXPECT_EQ(e.found, c.found) << c.line;
        EXPECT_EQ(e.encoding, c.encoding) << c.line;
        EXPECT_EQ(e.regDigit, c.regDigit) << c.line;
        EXPECT_EQ(encoderState.FPFLAG, c.fpFlag) << c.line;
    }
}

}  // namespace
