// The emitters driven by encoderState fields set directly: each case is the
// state that the encoder leaves for a line, and the bytes the line shows.
#include <gtest/gtest.h>

#include <cstring>

#include "encoder/emit.h"
#include "encoder/encoder.h"
#include "encoder/state.h"
#include "line_fixture.h"

namespace {

using enc_test::ShownBytes;
using enc_test::Val;

// The fields the emitters read, with the values a reset leaves.
struct StateIn {
    Dword mnemonic = 0;
    Word opTableIndex = EncNone;
    Word tokenCount = 3;
    Byte r1 = EncNone, r2 = EncNone;
    Byte f1 = EncNone, f2 = EncNone;
    Byte size1 = 0;
    Dword immediate = 0;
    Byte immediateFlag = 0;
    Dword displacement = 0;
    Word addressTableIndex = 0;
    Word address16Mod = EncNone;
    Byte base = EncNone, index = EncNone;
    Byte scaleFactor = 0;
    Byte sib = 0;
    Byte spFactor = 0;
    Byte bpFlag = 0;
    Byte fpFlag = 0;
    Byte operandSize = 0, addressSize = 0, instructionPrefix = 0;
    Word segment = 0;
};

void Load(const StateIn& in) {
    EncResetState();
    EncoderState& s = encoderState;
    s.Mnemonic = in.mnemonic;
    s.OpTableIndex = in.opTableIndex;
    s.tokenCount = in.tokenCount;
    s.operandReg[2] = in.r1;
    s.operandReg[3] = in.r2;
    s.operandForm[2] = in.f1;
    s.operandForm[3] = in.f2;
    s.operandSize[2] = in.size1;
    s.Immediate = in.immediate;
    s.IMMEDIATEFLAG = in.immediateFlag;
    s.Displacement = in.displacement;
    s.AddressTableIndex = in.addressTableIndex;
    s.Address16Mod = in.address16Mod;
    s.Op32Index1 = in.base;
    s.Op32Index2 = in.index;
    s.ScaleFactor = in.scaleFactor;
    s.SIB = in.sib;
    s.SPFACTOR = in.spFactor;
    s.BPFLAG = in.bpFlag;
    s.FPFLAG = in.fpFlag;
    s.OperandSizePrefix = in.operandSize;
    s.AddressSizePrefix = in.addressSize;
    s.InstructionPrefix = in.instructionPrefix;
    s.SegmentOverridePrefix = in.segment;
}

struct EmitCase {
    const char* line;  // the line whose state this is
    StateIn in;
    const char* shown;
};

// Forms.
const Byte R8 = 0, R16 = 1, R32 = 2, SREG = 3, CR = 4, STX = 7, AL = 10, AX = 11, EAX = 12, DX = 13,
           CL = 14, IMM8 = 37, IMM16 = 38, IMM32 = 39, M8 = 40, M16 = 41, M1616 = 43, ONE = 58;

// ---------------------------------------------------------------------------
// Writing.

TEST(EmitWriting, ReverseBytes) {
    const Dword cases[][2] = {
        {0x1234, 0x3412}, {0x7B, 0x7B}, {0, 0}, {0x0100, 0x0001}, {0x00120034, 0x340012}, {0x11223344, 0x44332211},
    };
    for (const auto& c : cases) EXPECT_EQ(EncReverseBytes(c[0]), c[1]) << std::hex << c[0];
}

TEST(EmitWriting, ValueGoesLowByteFirstAndStopsAtItsTopByte) {
    struct Case {
        Dword value;
        Word written;
        Byte bytes[4];
    };
    const Case cases[] = {
        {0x0F00D0, 3, {0xD0, 0x00, 0x0F}},
        {0, 1, {0x00}},
        {0x7B, 1, {0x7B}},
        {0x12345678, 4, {0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        EncResetState();
        Word next = 0;
        EncPutValue(next, c.value);
        EXPECT_EQ(next, c.written) << std::hex << c.value;
        for (Word i = 0; i < c.written; ++i) EXPECT_EQ(encoderState.outputBuffer[i], c.bytes[i]) << i;
    }
}

TEST(EmitWriting, FieldShowsLowestByteFirst) {
    EncResetState();
    Word next = 0;
    EncPutField(next, 0x1234, 2);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(encoderState.outputBuffer[0], 0x12);
    EXPECT_EQ(encoderState.outputBuffer[1], 0x34);
    EXPECT_EQ(ShownBytes(), "34 12");

    EncResetState();
    next = 0;
    EncPutField(next, 0x200, 3);
    EXPECT_EQ(ShownBytes(), "02 00");  // 00 02 00, the leading zero not shown
    EXPECT_EQ(next, 3);
    EXPECT_EQ(encoderState.outputBuffer[2], 0x00);
    EXPECT_EQ(encoderState.outputBuffer[1], 0x02);
}

// From the lowest byte up to the highest non-zero one. An opcode byte in
// front keeps leading zero bytes of the immediate on show.
TEST(EmitWriting, SignificantBytesOfAnImmediate) {
    const struct {
        Dword value;
        const char* shown;
    } cases[] = {
        {0x3344, "81 44 33"},       {0x11223344, "81 44 33 22 11"}, {0x10, "81 10"},
        {0, "81"},                  {0x100, "81 00 01"},            {0x1000000, "81 00 00 00 01"},
        {0x11223300, "81 00 33 22 11"}, {0x00110022, "81 22 00 11"}, {0x00110000, "81 00 00 11"},
    };
    for (const auto& c : cases) {
        EncResetState();
        Word next = 0;
        EncPutSignificant(next, c.value);
        EncPutByte(next, 0x81);
        EXPECT_EQ(ShownBytes(), c.shown) << std::hex << c.value;
    }
}

TEST(EmitWriting, NothingIsWrittenPastTheBuffer) {
    EncResetState();
    std::memset(encoderState.wordScratch, 0xA5, sizeof encoderState.wordScratch);
    Word next = 14;
    EncPutValue(next, 0x11223344);
    EXPECT_EQ(encoderState.outputBuffer[14], 0x44);
    EXPECT_EQ(encoderState.outputBuffer[15], 0x33);
    EXPECT_LE(next, EncOutputSize);
    EncPutField(next, 0x55667788, 4);
    EncPutByte(next, 0x99);
    for (Byte b : encoderState.wordScratch) ASSERT_EQ(b, 0xA5);
}

// The longest memory form: a 4-byte immediate and displacement, SIB, ModRM,
// a three-byte opcode and all four prefixes make 17 bytes; the first
// prefix is dropped at the buffer's end.
TEST(EmitWriting, LongMemoryFormStopsAtTheBuffersEnd) {
    Load({.mnemonic = 0x0F3A0F, .opTableIndex = 2, .immediate = 0x11223344, .displacement = 0x55667788,
          .addressTableIndex = 0x180, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .operandSize = 0x66,
          .addressSize = 0x67, .instructionPrefix = 0xF0, .segment = 0x26});
    std::memset(encoderState.wordScratch, 0xA5, sizeof encoderState.wordScratch);
    EncEmitMemScaled();
    EXPECT_EQ(ShownBytes(), "67 66 26 0F 3A 0F 94 48 88 77 66 55 44 33 22 11");
    for (Byte b : encoderState.wordScratch) ASSERT_EQ(b, 0xA5);
}

// ---------------------------------------------------------------------------
// Lines without memory addressing.

// An opcode set holds one byte of its entries: a value with that byte whose
// other bits differ from the entries' is not in the set.
TEST(EmitOpcodeSets, AValueIsInTheSetOnlyWithTheEntriesOtherBits) {
    static constexpr Dword list[] = {0x0F20C0, 0x0F26C0};
    static constexpr EncOpcodeByteSet set = EncOpcodeBytes(list, 8);
    static_assert(EncOpcodesDifferOnlyIn(list, 8, 0x0F00C0));
    const struct {
        Dword e;
        Word in;
    } cases[] = {
        {0x0F20C0, 1}, {0x0F26C0, 1}, {0x0F21C0, 0}, {0x0F20C1, 0},
        {0x1F20C0, 0}, {0x20C0, 0},   {0xFF0F20C0, 0}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EncInOpcodeBytes(c.e, set, 8, 0x0F00C0), c.in) << std::hex << c.e;
}

TEST(EmitNoOperand, TwoLowestBytesThenTheRepeatPrefix) {
    const EmitCase cases[] = {
        {"AAD", {.mnemonic = 0xD50A, .tokenCount = 1}, "D5 0A"},
        {"INSD", {.mnemonic = 0x666D, .tokenCount = 1}, "66 6D"},
        {"NOP", {.mnemonic = 0x90, .tokenCount = 1}, "90"},
        {"REP MOVSB", {.mnemonic = 0xA4, .tokenCount = 1, .instructionPrefix = 0xF3}, "F3 A4"},
        {"AAA, 66h not written", {.mnemonic = 0x37, .tokenCount = 1, .operandSize = 0x66}, "37"},
        {"a three-byte row", {.mnemonic = 0x0F01E0, .tokenCount = 1}, "01 E0"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitNoOperand();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

TEST(EmitOneOperand, RegisterImmediateOrNothing) {
    const EmitCase cases[] = {
        {"PUSH CX", {.mnemonic = 0x50, .tokenCount = 2, .r1 = 1, .f1 = R16}, "51"},
        {"PUSH EAX", {.mnemonic = 0x50, .tokenCount = 2, .r1 = 0, .f1 = R32, .operandSize = 0x66}, "66 50"},
        {"PUSH 07BH", {.mnemonic = 0x6A, .tokenCount = 2, .f1 = IMM8, .size1 = 8, .immediate = 0x7B}, "6A 7B"},
        {"PUSH 1122H", {.mnemonic = 0x68, .tokenCount = 2, .f1 = IMM16, .size1 = 16, .immediate = 0x1122},
         "68 22 11"},
        {"PUSH 11223344H",
         {.mnemonic = 0x68, .tokenCount = 2, .f1 = IMM32, .size1 = 32, .immediate = 0x11223344, .operandSize = 0x66},
         "66 68 44 33 22 11"},
        {"RET 8", {.mnemonic = 0xC2, .tokenCount = 2, .f1 = IMM8, .size1 = 8, .immediate = 8}, "C2 08 00"},
        {"PUSH 0FFH: 6Ah would push FFFFh, 68h pushes 00FFh",
         {.mnemonic = 0x6A, .tokenCount = 2, .f1 = IMM8, .size1 = 8, .immediate = 0xFF}, "68 FF 00"},
        {"INT 21H", {.mnemonic = 0xCD, .tokenCount = 2, .f1 = IMM8, .size1 = 8, .immediate = 0x21}, "CD 21"},
        {"a bare name: a 4-byte field", {.mnemonic = 0xFE, .tokenCount = 2, .f1 = M8}, "FE 00 00 00 00"},
        {"form 43: not even 66h", {.mnemonic = 0xFF, .tokenCount = 2, .f1 = M1616, .operandSize = 0x66}, ""},
        {"the register stays in the last byte",
         {.mnemonic = 0x12FF, .tokenCount = 2, .r1 = 2, .f1 = R16}, "12 01"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitOneOperand();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

TEST(EmitOneOperand, RegisterIsAddedIntoMnemonic) {
    Load({.mnemonic = 0x50, .tokenCount = 2, .r1 = 1, .f1 = R16});
    EncEmitOneOperand();
    EXPECT_EQ(Val(encoderState.Mnemonic), 0x51u);
}

TEST(EmitRegForms, RegisterPairsImmediatesAndShifts) {
    const EmitCase cases[] = {
        {"SUB AX,BX", {.mnemonic = 0x2BC0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16}, "2B C3"},
        {"TEST AL,AH", {.mnemonic = 0x84C0, .r1 = 0, .r2 = 4, .f1 = R8, .f2 = R8}, "84 E0"},
        {"XCHG CX,AX", {.mnemonic = 0x90, .r1 = 1, .r2 = 0, .f1 = R16, .f2 = AX}, "91"},
        {"XCHG EAX,ECX", {.mnemonic = 0x90, .r1 = 0, .r2 = 1, .f1 = EAX, .f2 = R32, .operandSize = 0x66}, "66 91"},
        {"SUB CX,07BH", {.mnemonic = 0x83E8, .r1 = 1, .f1 = R16, .f2 = IMM8, .immediate = 0x7B}, "83 E9 7B"},
        {"AND ECX,7BH",
         {.mnemonic = 0x83E0, .r1 = 1, .f1 = R32, .f2 = IMM8, .immediate = 0x7B, .operandSize = 0x66}, "66 83 E1 7B"},
        {"SUB AL,99H", {.mnemonic = 0x2C, .r1 = 0, .f1 = AL, .f2 = IMM8, .immediate = 0x99}, "2C 99"},
        {"SUB AX,0099H", {.mnemonic = 0x2D, .r1 = 0, .f1 = AX, .f2 = IMM8, .immediate = 0x99}, "2D 99 00"},
        {"SUB EAX,099H",
         {.mnemonic = 0x2D, .r1 = 0, .f1 = EAX, .f2 = IMM8, .immediate = 0x99, .operandSize = 0x66},
         "66 2D 99 00 00 00"},
        {"ADD AX,1234H (R16)", {.mnemonic = 0x81C0, .r1 = 0, .f1 = R16, .f2 = IMM16, .immediate = 0x1234},
         "81 C0 34 12"},
        {"ADD CX,80H: 83h would sign-extend it", {.mnemonic = 0x83C0, .r1 = 1, .f1 = R16, .f2 = IMM8, .immediate = 0x80},
         "81 C1 80 00"},
        {"ADD ECX,0FFH",
         {.mnemonic = 0x83C0, .r1 = 1, .f1 = R32, .f2 = IMM8, .immediate = 0xFF, .operandSize = 0x66},
         "66 81 C1 FF 00 00 00"},
        {"SUB SI,7FH keeps 83h", {.mnemonic = 0x83E8, .r1 = 6, .f1 = R16, .f2 = IMM8, .immediate = 0x7F}, "83 EE 7F"},
        {"MOV CX,5", {.mnemonic = 0xB8, .r1 = 1, .f1 = R16, .f2 = IMM8, .immediate = 5}, "B9 05 00"},
        {"MOV BL,5", {.mnemonic = 0xB0, .r1 = 3, .f1 = R8, .f2 = IMM8, .immediate = 5}, "B3 05"},
        {"SHL AX,04", {.mnemonic = 0xC1E0, .r1 = 0, .f1 = R16, .f2 = IMM8, .immediate = 4}, "C1 E0 04"},
        {"SHL AX,01 keeps the byte form", {.mnemonic = 0xC1E0, .r1 = 0, .f1 = R16, .f2 = IMM8, .immediate = 1},
         "C1 E0 01"},
        {"SHL AX,1", {.mnemonic = 0xD1E0, .r1 = 0, .f1 = R16, .f2 = ONE, .immediate = 1}, "D1 E0"},
        {"SHL AX,CL", {.mnemonic = 0xD3E0, .r1 = 0, .r2 = 14, .f1 = R16, .f2 = CL}, "D3 E0"},
        {"MOV DS,AX", {.mnemonic = 0x8EC0, .r1 = 3, .r2 = 0, .f1 = SREG, .f2 = R16}, "8E D8"},
        {"MOV AX,DS", {.mnemonic = 0x8CC0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = SREG}, "8C D8"},
        {"MOV EAX,CR0", {.mnemonic = 0x0F20C0, .r1 = 0, .r2 = 0, .f1 = R32, .f2 = CR, .operandSize = 0x66},
         "0F 20 C0"},
        {"MOV CR0,EAX", {.mnemonic = 0x0F22C0, .r1 = 0, .r2 = 0, .f1 = CR, .f2 = R32, .operandSize = 0x66},
         "0F 22 C0"},
        {"IMUL EAX,ECX,08888888H",
         {.mnemonic = 0x69C0, .r1 = 0, .r2 = 1, .f1 = R32, .f2 = R32, .immediate = 0x08888888, .immediateFlag = 1,
          .operandSize = 0x66},
         "66 69 C1 88 88 88 08"},
        {"IMUL AX,BX,5", {.mnemonic = 0x6BC0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16, .immediate = 5, .immediateFlag = 1},
         "6B C3 05"},
        {"IMUL AX,BX,0FFH: 6Bh would sign-extend it",
         {.mnemonic = 0x6BC0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16, .immediate = 0xFF, .immediateFlag = 1},
         "69 C3 FF 00"},
        {"IMUL EAX,EBX,80H",
         {.mnemonic = 0x6BC0, .r1 = 0, .r2 = 3, .f1 = R32, .f2 = R32, .immediate = 0x80, .immediateFlag = 1,
          .operandSize = 0x66},
         "66 69 C3 80 00 00 00"},
        {"BT AX,07BH",
         {.mnemonic = 0x0FBAE0, .r1 = 0, .f1 = R16, .f2 = IMM8, .immediate = 0x7B, .immediateFlag = 1}, "0F BA E0 7B"},
        {"SHLD AX,BX,4",
         {.mnemonic = 0x0FA4C0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16, .immediate = 4, .immediateFlag = 1},
         "0F A4 D8 04"},
        {"SHLD AX,BX,CL", {.mnemonic = 0x0FA5C0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16}, "0F A5 D8"},
        {"an r/m-first immediate: low byte, then the second",
         {.mnemonic = 0x0FA4C0, .r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16, .immediate = 0x0104, .immediateFlag = 1},
         "0F A4 D8 01 04"},
        {"AL as operand 2: only the prefix", {.mnemonic = 0x1234, .r1 = 0, .f1 = R16, .f2 = DX, .operandSize = 0x66},
         "66"},
        {"an immediate first", {.mnemonic = 0xAB, .r2 = 1, .f1 = IMM8, .f2 = R16, .immediate = 5}, "AB 05"},
        {"two immediates: only the prefix", {.mnemonic = 0xAB, .f1 = IMM8, .f2 = IMM8, .operandSize = 0x66}, "66"},
        {"a name first: only the prefix", {.mnemonic = 0xAB, .f1 = M16, .f2 = R16, .operandSize = 0x66}, "66"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitRegForms();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

// ---------------------------------------------------------------------------
// Memory forms.

TEST(EmitMem16, ImmediateDisplacementModrmOpcodePrefixes) {
    const EmitCase cases[] = {
        {"SUB AX,WORD PTR [BP]",
         {.mnemonic = 0x2B, .r1 = 0, .f1 = R16, .addressTableIndex = 0x40, .address16Mod = 6, .bpFlag = 1},
         "2B 46 00"},
        {"POP WORD PTR [BP+0145H]",
         {.mnemonic = 0x8F, .opTableIndex = 0, .tokenCount = 2, .displacement = 0x145, .addressTableIndex = 0x80,
          .address16Mod = 6},
         "8F 86 45 01"},
        {"SUB CX,WORD PTR FS:[BX+SI+10H]",
         {.mnemonic = 0x2B, .r1 = 1, .displacement = 0x10, .addressTableIndex = 0x40, .address16Mod = 0,
          .segment = 0x64},
         "64 2B 48 10"},
        {"SUB AL,BYTE PTR ES:[BX]", {.mnemonic = 0x2A, .r1 = 0, .address16Mod = 7, .segment = 0x26}, "26 2A 07"},
        {"SUB AX,WORD PTR [0000H]", {.mnemonic = 0x2B, .r1 = 0, .address16Mod = 6}, "2B 06 00 00"},
        {"MOV AX,WORD PTR [BX+0100H]",
         {.mnemonic = 0x8B, .r1 = 0, .displacement = 0x100, .addressTableIndex = 0x80, .address16Mod = 7},
         "8B 87 00 01"},
        {"DIV WORD PTR [0000H]", {.mnemonic = 0xF7, .opTableIndex = 6, .tokenCount = 2, .address16Mod = 6},
         "F7 36 00 00"},
        {"TEST WORD PTR [0000H],0010H",
         {.mnemonic = 0xF7, .opTableIndex = 0, .immediate = 0x10, .immediateFlag = 1, .address16Mod = 6},
         "F7 06 00 00 10 00"},
        {"TEST DWORD PTR [00003H],010H",
         {.mnemonic = 0xF7, .opTableIndex = 0, .immediate = 0x10, .displacement = 3, .address16Mod = 6,
          .operandSize = 0x66},
         "66 F7 06 03 00 10 00"},
        {"ADC DWORD PTR [00003H],00001122H",
         {.mnemonic = 0x81, .opTableIndex = 2, .immediate = 0x1122, .displacement = 3, .address16Mod = 6,
          .operandSize = 0x66},
         "66 81 16 03 00 22 11"},
        {"RCL WORD PTR [0000H],1", {.mnemonic = 0xD1, .opTableIndex = 2, .immediate = 1, .address16Mod = 6},
         "D1 16 00 00"},
        {"ADD WORD PTR [BX],1", {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 1, .address16Mod = 7}, "83 07 01"},
        {"SHL WORD PTR [BX],01", {.mnemonic = 0xC1, .opTableIndex = 4, .immediate = 1, .address16Mod = 7},
         "C1 27 01"},
        {"ADD WORD PTR [BX],100H: the low zero byte stays",
         {.mnemonic = 0x81, .opTableIndex = 0, .immediate = 0x100, .address16Mod = 7}, "81 07 00 01"},
        {"ADD DWORD PTR [BX],1000000H",
         {.mnemonic = 0x81, .opTableIndex = 0, .immediate = 0x1000000, .address16Mod = 7, .operandSize = 0x66},
         "66 81 07 00 00 00 01"},
        // Displacements: one byte for -80h to 7Fh of the low word, else a word.
        {"SUB AX,WORD PTR [BX-2]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFFFE, .addressTableIndex = 0x40, .address16Mod = 7},
         "2B 47 FE"},
        {"SUB AX,WORD PTR [BP-2]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFFFE, .addressTableIndex = 0x40, .address16Mod = 6,
          .bpFlag = 1},
         "2B 46 FE"},
        {"SUB AX,WORD PTR [BP+0FFFEH]: the low word is -2",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFE, .addressTableIndex = 0x40, .address16Mod = 6,
          .bpFlag = 1},
         "2B 46 FE"},
        {"SUB AX,WORD PTR [BP+DI+80H]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0x80, .addressTableIndex = 0x80, .address16Mod = 3},
         "2B 83 80 00"},
        {"SUB AX,WORD PTR [BX+0FFH]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFF, .addressTableIndex = 0x80, .address16Mod = 7},
         "2B 87 FF 00"},
        {"SUB AX,WORD PTR [BX+SI-100H]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFF00, .addressTableIndex = 0x80, .address16Mod = 0},
         "2B 80 00 FF"},
        {"SUB AX,WORD PTR [BX+10000H]: wraps to [BX]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0x10000, .address16Mod = 7}, "2B 07"},
        {"SUB AX,WORD PTR [12345H]: a direct address's low word",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0x12345, .address16Mod = 6}, "2B 06 45 23"},
        {"ADD WORD PTR [BX],0FFH: 81h and a word, as 83h would sign-extend",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0xFF, .address16Mod = 7}, "81 07 FF 00"},
        {"ADD DWORD PTR [BX],80H",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x80, .address16Mod = 7, .operandSize = 0x66},
         "66 81 07 80 00 00 00"},
        {"IMUL AX,WORD PTR [BX],0FFH", {.mnemonic = 0x6B, .tokenCount = 4, .r1 = 0, .immediate = 0xFF, .address16Mod = 7},
         "69 07 FF 00"},
        {"MOV WORD PTR [BX],0: no immediate bytes for 0",
         {.mnemonic = 0xC7, .opTableIndex = 0, .address16Mod = 7}, "C7 07"},
        {"INC DWORD PTR [BX]: no 66h for FFh",
         {.mnemonic = 0xFF, .opTableIndex = 0, .tokenCount = 2, .address16Mod = 7, .operandSize = 0x66}, "FF 07"},
        {"PUSH DWORD PTR [BX]: 66FFh carries its 66h",
         {.mnemonic = 0x66FF, .opTableIndex = 6, .tokenCount = 2, .address16Mod = 7, .operandSize = 0x66},
         "66 FF 37"},
        {"LOCK ADD WORD PTR [BX],AX",
         {.mnemonic = 0x01, .r2 = 0, .address16Mod = 7, .instructionPrefix = 0xF0}, "F0 01 07"},
        {"LODS WORD PTR [SI]: no ModRM", {.mnemonic = 0xAD, .tokenCount = 2, .address16Mod = 4}, "AD"},
        {"LODS WORD PTR ES:[SI]", {.mnemonic = 0xAD, .tokenCount = 2, .address16Mod = 4, .segment = 0x26}, "26 AD"},
        {"MOVS BYTE PTR [DI],BYTE PTR [SI]", {.mnemonic = 0xA4, .address16Mod = 4}, "A4"},
        {"REP STOS WORD PTR [DI]", {.mnemonic = 0xAB, .tokenCount = 2, .address16Mod = 5, .instructionPrefix = 0xF3},
         "F3 AB"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitMem16();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

TEST(EmitMem32, ImmediateDisplacementSibModrmOpcodePrefixes) {
    const EmitCase cases[] = {
        {"DIV DWORD PTR [EBX]",
         {.mnemonic = 0xF7, .opTableIndex = 6, .tokenCount = 2, .base = 3, .operandSize = 0x66, .addressSize = 0x67},
         "67 66 F7 33 00 00"},
        {"IMUL AX,WORD PTR [ESP]", {.mnemonic = 0x0FAF, .r1 = 0, .base = 4, .spFactor = 0x24, .addressSize = 0x67},
         "67 0F AF 04 24"},
        {"IMUL AX,WORD PTR [EBP]",
         {.mnemonic = 0x0FAF, .r1 = 0, .addressTableIndex = 0x40, .base = 5, .bpFlag = 1, .addressSize = 0x67},
         "67 0F AF 45 00"},
        {"ADC DX,WORD PTR DS:[ESP+14H]",
         {.mnemonic = 0x13, .r1 = 2, .displacement = 0x14, .addressTableIndex = 0x140, .base = 4, .spFactor = 0x24,
          .addressSize = 0x67, .segment = 0x3E},
         "67 3E 13 54 24 14"},
        {"ADC WORD PTR [EAX+ECX+00000200H],CX",
         {.mnemonic = 0x11, .r2 = 1, .displacement = 0x200, .addressTableIndex = 0x180, .base = 0, .index = 1,
          .addressSize = 0x67},
         "67 11 8C 08 00 02 00"},
        {"MOV AX,WORD PTR [EAX+12345H]",
         {.mnemonic = 0x8B, .r1 = 0, .displacement = 0x12345, .addressTableIndex = 0x180, .base = 0,
          .addressSize = 0x67},
         "67 8B 80 45 23 01 00"},
        {"neither base nor index: three zero bytes", {.mnemonic = 0x8B, .r1 = 0, .addressSize = 0x67},
         "67 8B 00 00 00 00"},
        {"ADD DWORD PTR [EAX],11223344H",
         {.mnemonic = 0x81, .opTableIndex = 0, .immediate = 0x11223344, .base = 0, .operandSize = 0x66,
          .addressSize = 0x67},
         "67 66 81 00 44 33 22 11"},
        {"ADD WORD PTR [EAX],80H",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x80, .base = 0, .addressSize = 0x67}, "67 81 00 80 00"},
        {"SHL DWORD PTR [EAX],1", {.mnemonic = 0xD1, .opTableIndex = 4, .immediate = 1, .base = 0, .addressSize = 0x67},
         "67 D1 20"},
        {"LOCK ADD DWORD PTR DS:[EAX],EAX",
         {.mnemonic = 0x01, .r2 = 0, .base = 0, .operandSize = 0x66, .addressSize = 0x67, .instructionPrefix = 0xF0,
          .segment = 0x3E},
         "F0 67 66 3E 01 00"},
        {"LODS DWORD PTR [ESI]: no ModRM",
         {.mnemonic = 0xAD, .tokenCount = 2, .base = 6, .operandSize = 0x66, .addressSize = 0x67}, "67 66 AD"},
        {"ADD WORD PTR [EAX],100H",
         {.mnemonic = 0x81, .opTableIndex = 0, .immediate = 0x100, .base = 0, .addressSize = 0x67}, "67 81 00 00 01"},
        // Displacements: one byte for -80h to 7Fh, else three bytes up to FFFFh or four.
        {"SUB AX,WORD PTR [EAX-2]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFFFE, .addressTableIndex = 0x140, .base = 0,
          .addressSize = 0x67},
         "67 2B 40 FE"},
        {"SUB AX,WORD PTR [EBP-80H]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFF80, .addressTableIndex = 0x140, .base = 5,
          .addressSize = 0x67},
         "67 2B 45 80"},
        {"SUB AX,WORD PTR [EAX+80H]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0x80, .addressTableIndex = 0x180, .base = 0,
          .addressSize = 0x67},
         "67 2B 80 80 00 00"},
        {"SUB AX,WORD PTR [EAX-81H]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFF7F, .addressTableIndex = 0x180, .base = 0,
          .addressSize = 0x67},
         "67 2B 80 7F FF FF FF"},
        {"SUB AX,WORD PTR [EAX+EBX-2]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFFFE, .addressTableIndex = 0x140, .base = 0, .index = 3,
          .addressSize = 0x67},
         "67 2B 44 18 FE"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitMem32();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

TEST(EmitMemScaled, ImmediateDisplacementSibModrmOpcodePrefixes) {
    const EmitCase cases[] = {
        {"SUB WORD PTR [ ECX*2H],AX",
         {.mnemonic = 0x29, .r2 = 0, .addressTableIndex = 0x100, .index = 1, .scaleFactor = 2, .sib = 0x4D,
          .addressSize = 0x67},
         "67 29 04 4D 00 00 00"},
        {"SUB WORD PTR [020H+EAX*2H],AX",
         {.mnemonic = 0x29, .r2 = 0, .displacement = 0x20, .addressTableIndex = 0x100, .index = 0, .scaleFactor = 2,
          .sib = 0x45, .addressSize = 0x67},
         "67 29 04 45 20 00 00"},
        {"SUB WORD PTR [EAX+EAX*2+20H],AX",
         {.mnemonic = 0x29, .r2 = 0, .displacement = 0x20, .addressTableIndex = 0x140, .base = 0, .index = 0,
          .scaleFactor = 2, .sib = 0x40, .addressSize = 0x67},
         "67 29 44 40 20"},
        {"TEST WORD PTR [EAX+ECX*4],3344H",
         {.mnemonic = 0xF7, .opTableIndex = 0, .immediate = 0x3344, .base = 0, .index = 1, .scaleFactor = 4,
          .sib = 0x88, .addressSize = 0x67},
         "67 F7 04 88 44 33"},
        {"SHL WORD PTR [EAX+ECX*2],CL",
         {.mnemonic = 0xD3, .opTableIndex = 4, .r2 = 14, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48,
          .addressSize = 0x67},
         "67 D3 24 48"},
        {"SHL WORD PTR [EAX+ECX*2+10H],CL: the displacement byte is written",
         {.mnemonic = 0xD3, .opTableIndex = 4, .r2 = 14, .displacement = 0x10, .addressTableIndex = 0x140, .base = 0,
          .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 D3 64 48 10"},
        {"SHLD WORD PTR [EAX+ECX*2+10H],BX,4",
         {.mnemonic = 0x0FA4, .tokenCount = 4, .r2 = 3, .immediate = 4, .displacement = 0x10,
          .addressTableIndex = 0x140, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 0F A4 5C 48 10 04"},
        {"IMUL AX,WORD PTR [EAX+ECX*2+10H],1234H",
         {.mnemonic = 0x69, .tokenCount = 4, .r1 = 0, .immediate = 0x1234, .displacement = 0x10,
          .addressTableIndex = 0x140, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 69 44 48 10 34 12"},
        {"MOV AX,WORD PTR [EAX*4+12345H]",
         {.mnemonic = 0x8B, .r1 = 0, .displacement = 0x12345, .addressTableIndex = 0x100, .index = 0,
          .scaleFactor = 4, .sib = 0x85, .addressSize = 0x67},
         "67 8B 04 85 45 23 01 00"},
        // With an immediate the displacement keeps the size it has without.
        {"ADD WORD PTR [EAX+ECX*2+10H],10H: one displacement byte",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x10, .displacement = 0x10, .addressTableIndex = 0x140,
          .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 83 44 48 10 10"},
        {"SHL WORD PTR [EAX+ECX*2+10H],1",
         {.mnemonic = 0xD1, .opTableIndex = 4, .immediate = 1, .displacement = 0x10, .addressTableIndex = 0x140,
          .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 D1 64 48 10"},
        {"ADD WORD PTR [EAX+ECX*2+1234H],10H: three bytes",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x10, .displacement = 0x1234, .addressTableIndex = 0x180,
          .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 83 84 48 34 12 00 10"},
        {"ADD WORD PTR [ECX*2],10H: three zero bytes without base",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x10, .addressTableIndex = 0x100, .index = 1,
          .scaleFactor = 2, .sib = 0x4D, .addressSize = 0x67},
         "67 83 04 4D 00 00 00 10"},
        {"ADD WORD PTR [ECX*2+10H],1234H",
         {.mnemonic = 0x81, .opTableIndex = 0, .immediate = 0x1234, .displacement = 0x10, .addressTableIndex = 0x100,
          .index = 1, .scaleFactor = 2, .sib = 0x4D, .addressSize = 0x67},
         "67 81 04 4D 10 00 00 34 12"},
        {"ADD WORD PTR [EAX+ECX*2],80H",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x80, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48,
          .addressSize = 0x67},
         "67 81 04 48 80 00"},
        {"MOVS BYTE PTR [EDI*1],BYTE PTR [ESI]: no ModRM",
         {.mnemonic = 0xA4, .index = 7, .scaleFactor = 1, .addressSize = 0x67}, "67 A4"},
        {"ADD WORD PTR [EAX+ECX*2],100H",
         {.mnemonic = 0x81, .opTableIndex = 0, .immediate = 0x100, .base = 0, .index = 1, .scaleFactor = 2,
          .sib = 0x48, .addressSize = 0x67},
         "67 81 04 48 00 01"},
        // Displacements: one byte with a base for -80h to 7Fh, else three
        // bytes up to FFFFh or four.
        {"SUB AX,WORD PTR [EBX+ECX*2-4]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFFFC, .addressTableIndex = 0x140, .base = 3, .index = 1,
          .scaleFactor = 2, .sib = 0x4B, .addressSize = 0x67},
         "67 2B 44 4B FC"},
        {"SUB AX,WORD PTR [EBX+ECX*2+80H]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0x80, .addressTableIndex = 0x180, .base = 3, .index = 1,
          .scaleFactor = 2, .sib = 0x4B, .addressSize = 0x67},
         "67 2B 84 4B 80 00 00"},
        {"SUB AX,WORD PTR [ECX*2-2]",
         {.mnemonic = 0x2B, .r1 = 0, .displacement = 0xFFFFFFFE, .addressTableIndex = 0x100, .index = 1,
          .scaleFactor = 2, .sib = 0x4D, .addressSize = 0x67},
         "67 2B 04 4D FE FF FF FF"},
        {"ADD WORD PTR [EBX+ECX*2-4],10H",
         {.mnemonic = 0x83, .opTableIndex = 0, .immediate = 0x10, .displacement = 0xFFFFFFFC,
          .addressTableIndex = 0x140, .base = 3, .index = 1, .scaleFactor = 2, .sib = 0x4B, .addressSize = 0x67},
         "67 83 44 4B FC 10"},
        {"SHLD WORD PTR [EAX+ECX*2-2],BX,4",
         {.mnemonic = 0x0FA4, .tokenCount = 4, .r2 = 3, .immediate = 4, .displacement = 0xFFFFFFFE,
          .addressTableIndex = 0x140, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 0F A4 5C 48 FE 04"},
        {"SHLD WORD PTR [EAX+ECX*2+1234H],BX,4: three bytes, then the count",
         {.mnemonic = 0x0FA4, .tokenCount = 4, .r2 = 3, .immediate = 4, .displacement = 0x1234,
          .addressTableIndex = 0x180, .base = 0, .index = 1, .scaleFactor = 2, .sib = 0x48, .addressSize = 0x67},
         "67 0F A4 9C 48 34 12 00 04"},
        {"SHLD WORD PTR [ECX*2+10H],BX,0: without base no one-byte displacement; the count 0 stays",
         {.mnemonic = 0x0FA4, .tokenCount = 4, .r2 = 3, .displacement = 0x10, .addressTableIndex = 0x100,
          .index = 1, .scaleFactor = 2, .sib = 0x4D, .addressSize = 0x67},
         "67 0F A4 1C 4D 10 00 00 00"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitMemScaled();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

TEST(EmitMem, RegisterOperandBecomesTheRegField) {
    const struct {
        const char* line;
        StateIn in;
        Word opTableIndex;
    } cases[] = {
        {"ADD WORD PTR [BX],CX", {.mnemonic = 0x01, .r2 = 1, .address16Mod = 7}, 1},
        {"ADD CX,WORD PTR [BX]", {.mnemonic = 0x03, .r1 = 1, .address16Mod = 7}, 1},
        {"ADD WORD PTR [BX],5: the digit stays", {.mnemonic = 0x83, .opTableIndex = 0, .r2 = 5, .address16Mod = 7},
         0},
        {"one operand: the digit stays even without one",
         {.mnemonic = 0xAD, .tokenCount = 2, .r1 = 3, .address16Mod = 4}, EncNone},
    };
    for (const auto& c : cases) {
        Load(c.in);
        EncEmitMem16();
        EXPECT_EQ(Val(encoderState.OpTableIndex), c.opTableIndex) << c.line;
    }
}

TEST(EmitInOut, PortByteOpcodeAndPrefixes) {
    const EmitCase cases[] = {
        {"IN AL,0A", {.mnemonic = 0xE4, .immediate = 0x0A, .immediateFlag = 1}, "E4 0A"},
        {"IN EAX,0A", {.mnemonic = 0xE5, .immediate = 0x0A, .immediateFlag = 1, .operandSize = 0x66}, "66 E5 0A"},
        {"OUT DX,EAX", {.mnemonic = 0xEF, .operandSize = 0x66}, "66 EF"},
        {"REP OUT DX,AL: a zero 66h slot shows", {.mnemonic = 0xEE, .instructionPrefix = 0xF3}, "F3 00 EE"},
        {"OUT 01,AL", {.mnemonic = 0xE6, .immediate = 1, .immediateFlag = 1}, "E6 01"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitInOut();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

TEST(EmitFloat, EscapeByteAndSecondByteAsX86HasThem) {
    const EmitCase cases[] = {
        {"FCHS", {.mnemonic = 0xD9E0, .tokenCount = 1}, "D9 E0"},
        {"FWAIT", {.mnemonic = 0x9B, .tokenCount = 1}, "9B"},
        {"FADD ST,ST(3)", {.mnemonic = 0xD8C0, .r1 = 0, .r2 = 3, .f1 = STX, .f2 = STX}, "D8 C3"},
        {"FADD ST(2),ST", {.mnemonic = 0xDCC0, .r1 = 2, .r2 = 0, .f1 = STX, .f2 = STX}, "DC C2"},
        {"FLD ST(1)", {.mnemonic = 0xD9C0, .tokenCount = 2, .r1 = 1, .f1 = STX}, "D9 C1"},
        {"FXCH ST(1)", {.mnemonic = 0xD9C8, .tokenCount = 2, .r1 = 1, .f1 = STX}, "D9 C9"},
        {"FSTSW AX", {.mnemonic = 0xDFE0, .tokenCount = 2, .r1 = 0, .f1 = AX}, "DF E0"},
        {"FADD DWORD PTR [BX]",
         {.mnemonic = 0xD800, .tokenCount = 2, .f1 = 42, .address16Mod = 7, .operandSize = 0x66}, "D8 07"},
        {"FLD DWORD PTR [BP+10H]",
         {.mnemonic = 0xD900, .tokenCount = 2, .f1 = 42, .displacement = 0x10, .addressTableIndex = 0x40,
          .address16Mod = 6, .bpFlag = 1, .operandSize = 0x66},
         "D9 46 10"},
        {"FIADD WORD PTR [0010H]", {.mnemonic = 0xDA00, .tokenCount = 2, .f1 = M16, .displacement = 0x10,
                                    .address16Mod = 6},
         "DA 06 10 00"},
        {"FSTP DWORD PTR ES:[EAX]",
         {.mnemonic = 0xD918, .tokenCount = 2, .f1 = 42, .base = 0, .operandSize = 0x66, .addressSize = 0x67,
          .segment = 0x26},
         "67 26 D9 18"},
        {"FSTP DWORD PTR [EBX+ECX*4]",
         {.mnemonic = 0xD918, .tokenCount = 2, .f1 = 42, .base = 3, .index = 1, .scaleFactor = 4, .sib = 0x8B,
          .operandSize = 0x66, .addressSize = 0x67},
         "67 D9 1C 8B"},
        {"FLD DWORD PTR [ECX*4]",
         {.mnemonic = 0xD900, .tokenCount = 2, .f1 = 42, .addressTableIndex = 0x100, .index = 1, .scaleFactor = 4,
          .sib = 0x8D, .operandSize = 0x66, .addressSize = 0x67},
         "67 D9 04 8D 00 00 00"},
        // A waiting form's 9Bh goes in front of the prefixes.
        {"FSTCW WORD PTR ES:[BX]",
         {.mnemonic = 0x9BD938, .tokenCount = 2, .f1 = M16, .address16Mod = 7, .segment = 0x26}, "9B 26 D9 3F"},
        {"FSTSW AX", {.mnemonic = 0x9BDFE0, .tokenCount = 2, .r1 = 0, .f1 = AX}, "9B DF E0"},
        {"FCLEX", {.mnemonic = 0x9BDBE2, .tokenCount = 1}, "9B DB E2"},
    };
    for (const EmitCase& c : cases) {
        Load(c.in);
        EncEmitFloat();
        EXPECT_EQ(ShownBytes(), c.shown) << c.line;
    }
}

// ---------------------------------------------------------------------------
// Dispatch.

TEST(EmitDispatch, NotFoundWritesNothing) {
    Load({.mnemonic = 0x1234, .opTableIndex = 2, .tokenCount = 1});
    EncDispatchEmitter(0, 0x37, 5);
    EXPECT_EQ(Val(encoderState.Mnemonic), 0u);
    EXPECT_EQ(Val(encoderState.OpTableIndex), Word{EncNone});
    EXPECT_EQ(ShownBytes(), "");
}

TEST(EmitDispatch, EnterKeepsItsBytes) {
    Load({.tokenCount = 3});
    const Byte enter[] = {0x01, 0x08, 0x88, 0xC8};
    std::memcpy(encoderState.outputBuffer, enter, sizeof enter);
    EncDispatchEmitter(1, 0xC8, 3);
    EXPECT_EQ(Val(encoderState.Mnemonic), 0xC8u);
    EXPECT_EQ(Val(encoderState.OpTableIndex), Word{3});
    EXPECT_EQ(ShownBytes(), "C8 88 08 01");
}

// The first rule that holds picks the emitter; the bytes show which ran.
TEST(EmitDispatch, FirstRuleThatHoldsPicksTheEmitter) {
    const struct {
        const char* rule;
        StateIn in;
        Dword encoding;
        Word regDigit;
        const char* shown;
    } cases[] = {
        {"port opcode before memory", {.immediate = 0x0A, .immediateFlag = 1, .address16Mod = 7}, 0xE4, EncNone,
         "E4 0A"},
        {"port opcode on the whole value", {.tokenCount = 1}, 0x01E4, EncNone, "01 E4"},
        {"FP before memory", {.tokenCount = 2, .address16Mod = 7, .fpFlag = 1, .operandSize = 0x66}, 0xD800,
         EncNone, "D8 07"},
        {"scale before 16-bit", {.r1 = 0, .address16Mod = 7, .base = 0, .scaleFactor = 2, .sib = 0x40, .addressSize = 0x67},
         0x8B, EncNone, "67 8B 04 40"},
        {"16-bit before 32-bit", {.r1 = 0, .address16Mod = 7, .addressSize = 0x67}, 0x8B, EncNone, "67 8B 07"},
        {"32-bit", {.r1 = 0, .base = 3, .addressSize = 0x67}, 0x8B, EncNone, "67 8B 03"},
        {"no operand", {.tokenCount = 1}, 0xD50A, EncNone, "D5 0A"},
        {"one operand", {.tokenCount = 2, .r1 = 1, .f1 = R16}, 0x50, EncNone, "51"},
        {"two operands", {.r1 = 0, .r2 = 3, .f1 = R16, .f2 = R16}, 0x2BC0, EncNone, "2B C3"},
    };
    for (const auto& c : cases) {
        Load(c.in);
        EncDispatchEmitter(1, c.encoding, c.regDigit);
        EXPECT_EQ(ShownBytes(), c.shown) << c.rule;
    }
}

}  // namespace
