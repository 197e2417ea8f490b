// Whole lines through the encoder and the emitter dispatch, as the runner
// takes them: reset, clear the tokens, copy the line with its CR, encode,
// dispatch; then the bytes as the runner shows them.
#include <gtest/gtest.h>

#include <string>

#include "encoder/encoder.h"
#include "encoder/state.h"
#include "line_fixture.h"

namespace {

using enc_test::EncodeAndEmit;
using enc_test::FormNameText;
using enc_test::ShownBytes;

struct LineCase {
    const char* line;
    const char* shown;
    const char* formName = nullptr;  // checked when given
};

void ExpectLines(const LineCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const LineCase& c = cases[i];
        EncodeAndEmit(c.line);
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
        if (c.formName != nullptr) {
            EXPECT_EQ(FormNameText(), c.formName) << c.line;
        }
    }
}

TEST(EncodeLines, RegisterAndImmediateForms) {
    const LineCase cases[] = {
        {"SUB AL,99H", "2C 99", "SUBALIMM8"},
        {"AND CX,07BH", "83 E1 7B", "ANDR16IMM8"},
        {"AND ECX,7BH", "66 83 E1 7B", "ANDR32IMM8"},
        {"SUB AX,BX", "2B C3", "SUBR16R16"},
        {"TEST AL,AH", "84 E0"},
        {"XCHG CX,AX", "91", "XCHGR16AX"},
        {"XCHG AX,BX", "93", "XCHGAXR16"},
        {"XCHG BP,BX", "87 DD", "XCHGR16R16"},
        {"SUB CX,07BH", "83 E9 7B", "SUBR16IMM8"},
        {"SUB AX,0099H", "2D 99 00", "SUBAXIMM8"},
        {"SUB AX,07BH", "2D 7B 00"},
        {"SUB EAX,099H", "66 2D 99 00 00 00"},
        {"ADC AL,07BH", "14 7B", "ADCALIMM8"},
        {"ADC AX,0099H", "15 99 00", "ADCAXIMM8"},
        {"ADC AL,AH", "12 C4", "ADCR8R8"},
        {"SHL AX,04", "C1 E0 04", "SHLR16IMM8"},
        {"SHL AX,1", "D1 E0", "SHLR161"},
        {"SHL AX,CL", "D3 E0", "SHLR16CL"},
        {"MOV DS,AX", "8E D8", "MOVSREGR16"},
        {"MOV EAX,CR0", "0F 20 C0"},
        {"MOV CR0,EAX", "0F 22 C0"},
        {"IMUL EAX,ECX,08888888H", "66 69 C1 88 88 88 08"},
        {"BT AX,07BH", "0F BA E0 7B"},
        {"SHLD AX,BX,4", "0F A4 D8 04"},
        {"SETE AL", "0F 94 C0", "SETER8"},
        {"SETLE AL", "0F 9E C0"},
    };
    ExpectLines(cases, std::size(cases));
}

TEST(EncodeLines, NoOperandAndOneOperandForms) {
    const LineCase cases[] = {
        {"AAA", "37"},
        {"AAD", "D5 0A"},
        {"INSD", "66 6D"},
        {"NOP", "90"},
        {"XLAT", "D7"},
        {"INSB ", "6C", "INSB"},
        // After a prefix the blank stays in the mnemonic's token; the
        // record's padding matches it.
        {"REP INSB ", "F3 6C", "INSB "},
        {"REPNE CMPSB", "F2 A6"},
        {"INT 3", "CC", "INT3"},
        {"INT 03H", "CD 03", "INTIMM8"},
        {"PUSH ES", "06", "PUSHES"},
        {"PUSH CX", "51"},
        {"PUSH 07BH", "6A 7B", "PUSHIMM8"},
        {"RET 8", "C2 08 00"},
        {"PUSH EAX", "66 50"},
        {"PUSH 1122H", "68 22 11"},
        {"PUSH 11223344H", "66 68 44 33 22 11"},
    };
    ExpectLines(cases, std::size(cases));
}

TEST(EncodeLines, MemoryForms) {
    const LineCase cases[] = {
        {"SUB AX,WORD PTR [BP]", "2B 46 00", "SUBR16M16"},
        {"POP WORD PTR [BP+0145H]", "8F 86 45 01"},
        {"SUB CX,WORD PTR FS:[BX+SI+10H]", "64 2B 48 10"},
        {"SUB AL,BYTE PTR ES:[BX]", "26 2A 07"},
        {"SUB AX,WORD PTR [0000H]", "2B 06 00 00"},
        {"DIV WORD PTR [0000H]", "F7 36 00 00"},
        {"DIV DWORD PTR [EBX]", "67 66 F7 33 00 00"},
        {"TEST WORD PTR [0000H],0010H", "F7 06 00 00 10 00"},
        {"TEST DWORD PTR [00003H],010H", "66 F7 06 03 00 10 00"},
        {"ADC DWORD PTR [00003H],00001122H", "66 81 16 03 00 22 11"},
        {"RCL WORD PTR [0000H],1", "D1 16 00 00"},
        {"ADD WORD PTR [BX],1", "83 07 01", "ADDM16IMM8"},
        {"IMUL AX,WORD PTR [ESP]", "67 0F AF 04 24"},
        {"IMUL AX,WORD PTR [EBP]", "67 0F AF 45 00"},
        {"ADC DX,WORD PTR DS:[ESP+14H]", "67 3E 13 54 24 14"},
        {"ADC WORD PTR [EAX+ECX+00000200H],CX", "67 11 8C 08 00 02 00"},
        {"SUB WORD PTR [ ECX*2H],AX", "67 29 04 4D 00 00 00"},
        {"SUB WORD PTR [020H+EAX*2H],AX", "67 29 04 45 20 00 00"},
        {"SUB WORD PTR [EAX+EAX*2+20H],AX", "67 29 44 40 20"},
        {"TEST WORD PTR [EAX+ECX*4],3344H", "67 F7 04 88 44 33"},
        {"AND DL,BYTE PTR [BX+DI]", "22 11"},
        {"XOR SP,WORD PTR [BP+SI]", "33 22"},
    };
    ExpectLines(cases, std::size(cases));
}

// The processor sign-extends a displacement byte, and 16-bit addresses wrap
// at 64 KB: only -80h to 7Fh take one byte, a negative sum is small.
TEST(EncodeLines, SignedDisplacements) {
    const LineCase cases[] = {
        {"ADD AX,WORD PTR [BX+7FH]", "03 47 7F"},
        {"ADD AX,WORD PTR [BP+DI+80H]", "03 83 80 00"},
        {"ADD AX,WORD PTR [BX+0FFH]", "03 87 FF 00"},
        {"ADD AX,WORD PTR [BX+100H-2]", "03 87 FE 00"},
        {"ADD AX,WORD PTR [BX-2]", "03 47 FE"},
        {"ADD AX,WORD PTR [BX-80H]", "03 47 80"},
        {"ADD AX,WORD PTR [BP-2]", "03 46 FE"},
        {"ADD AX,WORD PTR [BP+80H]", "03 86 80 00"},
        {"ADD AX,WORD PTR [BX+SI-100H]", "03 80 00 FF"},
        {"ADD AX,WORD PTR [BX+10000H]", "03 07"},
        {"ADD AX,WORD PTR [12345H]", "03 06 45 23"},
        {"ADD AX,WORD PTR [EAX-2]", "67 03 40 FE"},
        {"ADD AX,WORD PTR [ESP-2]", "67 03 44 24 FE"},
        {"ADD AX,WORD PTR [EBP-80H]", "67 03 45 80"},
        {"ADD AX,WORD PTR [EAX+80H]", "67 03 80 80 00 00"},  // three bytes up to FFFFh
        {"ADD AX,WORD PTR [EAX-81H]", "67 03 80 7F FF FF FF"},
        {"ADD AX,WORD PTR [EBX+ECX*2-4]", "67 03 44 4B FC"},
        {"ADD AX,WORD PTR [EBX+ECX*2+80H]", "67 03 84 4B 80 00 00"},
        {"ADD AX,WORD PTR [ECX*2-2]", "67 03 04 4D FE FF FF FF"},
        {"FLD DWORD PTR [BP-2]", "D9 46 FE"},
    };
    ExpectLines(cases, std::size(cases));
}

// A memory form's immediate takes its bytes from the lowest up to the
// highest non-zero one, so a low zero byte stays.
TEST(EncodeLines, ImmediatesWithALowZeroByte) {
    const LineCase cases[] = {
        {"ADD WORD PTR [BX],100H", "81 07 00 01"},
        {"ADD DWORD PTR [BX],1000000H", "66 81 07 00 00 00 01"},
        {"ADD DWORD PTR [BX],10000H", "66 81 07 00 00 01"},
        {"MOV WORD PTR [BX-2],1200H", "C7 47 FE 00 12"},
        {"ADD WORD PTR [EAX],100H", "67 81 00 00 01"},
        {"TEST WORD PTR [EAX+ECX*4],3300H", "67 F7 04 88 00 33"},
        {"ADD WORD PTR [BX],0", "83 07"},
    };
    ExpectLines(cases, std::size(cases));
}

TEST(EncodeLines, PortForms) {
    const LineCase cases[] = {
        {"IN AL,0A", "E4 0A", "INALIMM8"},
        {"IN EAX,0A", "66 E5 0A"},
        {"IN AL,DX", "EC", "INALDX"},
        {"OUT DX,EAX", "66 EF", "OUTDXEAX"},
        {"OUT 01,AL", "E6 01", "OUTIMM8AL"},
    };
    ExpectLines(cases, std::size(cases));
}

TEST(EncodeLines, DecidedCases) {
    const LineCase cases[] = {
        // A count of one written as 01 keeps the byte form.
        {"SHL AX,01", "C1 E0 01", "SHLR16IMM8"},
        {"SHL WORD PTR [BX],01", "C1 27 01"},
        // 83h, 6Bh and 6Ah sign-extend their byte: 80h to FFh take the
        // full-width opcode.
        {"ADD BX,0FFH", "81 C3 FF 00", "ADDR16IMM8"},
        {"PUSH 0FFH", "68 FF 00", "PUSHIMM8"},
        {"IMUL AX,BX,80H", "69 C3 80 00"},
        {"ADD WORD PTR [BX],0FFH", "81 07 FF 00"},
        // A scaled index's displacement does not shrink beside an immediate.
        {"ADD WORD PTR [EAX+ECX*2+10H],10H", "67 83 44 48 10 10"},
        {"IMUL AX,WORD PTR [EAX+ECX*2+10H],5", "67 6B 44 48 10 05"},
        {"ADD WORD PTR [ECX*2+10H],1234H", "67 81 04 4D 10 00 00 34 12"},
        // String instructions have no ModRM byte.
        {"LODS WORD PTR [SI]", "AD", "LODSM16"},
        {"LODS DWORD PTR [ESI]", "67 66 AD"},
        {"MOVS BYTE PTR [DI],BYTE PTR [SI]", "A4", "MOVSM8M8"},
        // FP forms as x86 has them.
        {"FCHS", "D9 E0"},
        {"FWAIT", "9B"},
        {"FLD ST(1)", "D9 C1", "FLDSTX"},
        {"FXCH ST(1)", "D9 C9"},
        {"FSTSW AX", "9B DF E0", "FSTSWAX"},
        {"FADD DWORD PTR [BX]", "D8 07", "FADDM32"},
        {"FLD DWORD PTR [BP+10H]", "D9 46 10"},
        {"FIADD WORD PTR [EAX+ECX*4]", "67 DE 04 88"},
    };
    ExpectLines(cases, std::size(cases));
}

TEST(EncodeLines, LinesWithoutAForm) {
    // The table has no form for these: no bytes. Two ST operands both
    // classify as STX, and a LOCK line keeps mnemonic and first operand in
    // one token.
    const char* lines[] = {"???", "XCHG WORD PTR [0000H],AX", "FADD ST,ST(3)", "LOCK ADD WORD PTR [BX],AX"};
    for (const char* line : lines) {
        EncodeAndEmit(line);
        EXPECT_EQ(ShownBytes(), "") << line;
        EXPECT_EQ(Dword{encoderState.Mnemonic}, 0u) << line;
        EXPECT_EQ(Word{encoderState.OpTableIndex}, Word{EncNone}) << line;
    }
}

// Operands the encoder cannot read take the keyword "[", which no row's name
// holds; FAR PTR memory takes M16:16; the overrides of string instructions.
TEST(EncodeLines, OperandFormsOfTheMendedClasses) {
    const LineCase cases[] = {
        {"ADD BP,-1H", "", "ADDR16["},
        {"MOV BH,+5", "", "MOVR8["},
        {"FILD QWORD PTR [7FH]", "", "FILD["},
        {"FBSTP TBYTE PTR [BX]", "", "FBSTP["},
        {"SUB AX,WORD PTR [BX-1]", "2B 47 FF", "SUBR16M16"},
        {"JMP FAR PTR [BP]", "FF 6E 00", "JMPM16:16"},
        {"IMUL BP,7", "6B ED 07", "IMULR16IMM8"},
        {"REP STOSB\t; a comment", "F3 AA", "STOSB\t"},
        {"CMPS BYTE PTR DS:[SI],BYTE PTR ES:[DI]", "3E A6", "CMPSM8M8"},
        {"MOV AX,WORD PTR ES:[DI]", "26 8B 05", "MOVR16M16"},
    };
    ExpectLines(cases, std::size(cases));
}

TEST(EncodeLines, EnterWritesItsOwnBytes) {
    EncodeAndEmit("ENTER 0888H,01");
    EXPECT_EQ(ShownBytes(), "C8 88 08 01");
    EXPECT_EQ(Dword{encoderState.Mnemonic}, 0xC8u);
    EXPECT_EQ(Word{encoderState.OpTableIndex}, Word{3});
}

TEST(EncodeLines, FloatFlagFollowsTheMnemonic) {
    EncodeAndEmit("FWAIT");
    EXPECT_EQ(encoderState.FPFLAG, 1);
    EncodeAndEmit("WAIT");
    EXPECT_EQ(encoderState.FPFLAG, 0);
    EXPECT_EQ(ShownBytes(), "9B");
}

TEST(EncodeLines, EmittersRewriteMnemonicAndRegField) {
    EncodeAndEmit("PUSH CX");
    EXPECT_EQ(Dword{encoderState.Mnemonic}, 0x51u);
    EncodeAndEmit("ADC WORD PTR [EAX+ECX+00000200H],CX");
    EXPECT_EQ(Word{encoderState.OpTableIndex}, Word{1});
}

}  // namespace
