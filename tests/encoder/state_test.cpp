// The encoder state's resets, the token area, the step order of a line, and
// lines of any bytes through the encoder.
#include <gtest/gtest.h>

#include <cstring>

#include "line_fixture.h"

using namespace enc_test;

namespace {

TEST(EncoderState, ResetSetsTheResetFieldsAndKeepsTheOthers) {
    std::memset(&encoderState, 0xAA, sizeof encoderState);
    EncResetState();
    const EncoderState& st = encoderState;
    for (Byte b : st.outputBuffer) EXPECT_EQ(b, 0);
    for (Word t = 2; t <= 3; ++t) {
        EXPECT_EQ(st.operandReg[t], EncNone);
        EXPECT_EQ(st.operandForm[t], EncNone);
        EXPECT_EQ(st.operandSize[t], 0);
    }
    EXPECT_EQ(st.Op32Index1, EncNone);
    EXPECT_EQ(st.Op32Index2, EncNone);
    EXPECT_EQ(Val(st.Address16Mod), EncNone);
    const Dword zeroes[] = {st.InstructionPrefix, st.AddressSizePrefix, st.OperandSizePrefix,
                            st.SegmentOverridePrefix, st.Mnemonic, st.ModRegRM, st.SIB, st.Displacement,
                            st.Immediate, st.AddressTableIndex, st.ScaleIndex, st.ScaleFactor, st.SPFACTOR,
                            st.BPFLAG, st.FPFLAG, st.MEM1SIZEFLAG, st.MEM2SIZEFLAG, st.IMMEDIATEFLAG,
                            st.OFFSETFLAG};
    for (Dword z : zeroes) EXPECT_EQ(z, 0u);

    // Left as they were: rewritten during a line before anything reads them.
    EXPECT_EQ(st.formName[0], 0xAA);
    EXPECT_EQ(st.tokenArea[0], 0xAA);
    EXPECT_EQ(Val(st.tokenCount), 0xAAAA);
    EXPECT_EQ(Val(st.OpTableIndex), 0xAAAA);
    EXPECT_EQ(st.wordScratch[0], 0xAA);
    const Word untouched[] = {0, 1, 4, 5, 6, 7, 8, 9};
    for (Word t : untouched) {
        EXPECT_EQ(st.operandReg[t], 0xAA) << t;
        EXPECT_EQ(st.operandForm[t], 0xAA) << t;
        EXPECT_EQ(st.operandSize[t], 0xAA) << t;
    }
}

TEST(EncoderState, ClearTokensFillsTheTokenAreaOnly) {
    std::memset(&encoderState, 0xAA, sizeof encoderState);
    EncClearTokens();
    for (Byte b : encoderState.tokenArea) ASSERT_EQ(b, CR);
    EXPECT_EQ(encoderState.formName[255], 0xAA);
    EXPECT_EQ(Val(encoderState.tokenCount), 0xAAAA);
}

TEST(EncoderState, ClearSlotFillsOneSlot) {
    std::memset(encoderState.tokenArea, 'X', sizeof encoderState.tokenArea);
    EncClearSlot(EncSlot(EncSlotOperand1));
    for (Word i = 0; i < sizeof encoderState.tokenArea; ++i) {
        bool inSlot = i >= EncSlotOperand1 * EncSlotSize && i < (EncSlotOperand1 + 1) * EncSlotSize;
        ASSERT_EQ(encoderState.tokenArea[i], inSlot ? CR : 'X') << i;
    }
}

TEST(EncodeLine, MnemonicAloneLeavesOperandEntriesEmpty) {
    Encoded e = EncodeLine("AAA");
    EXPECT_EQ(e.found, 1);
    EXPECT_EQ(e.encoding, 0x37u);
    EXPECT_EQ(Val(encoderState.tokenCount), 1);
    EXPECT_EQ(FormNameText(), "AAA");
    for (Word t = 2; t <= 3; ++t) {
        EXPECT_EQ(encoderState.operandReg[t], EncNone);
        EXPECT_EQ(encoderState.operandForm[t], EncNone);
        EXPECT_EQ(encoderState.operandSize[t], 0);
    }
}

TEST(EncodeLine, FormNameIsRebuiltFromTheMnemonic) {
    EncodeLine("SUB AX,BX");
    EncClearTokens();  // keeps formName
    EXPECT_EQ(FormNameText(), "SUBR16R16");
    EncodeLine("NOP");
    EXPECT_EQ(FormNameText(), "NOP");
}

TEST(EncodeLine, EnterWritesItsBytesWithoutLookup) {
    Encoded e = EncodeLine("ENTER 0888H,01");
    EXPECT_EQ(e.found, 1);
    EXPECT_EQ(e.encoding, 0xC8u);
    EXPECT_EQ(e.regDigit, 3);
    EXPECT_EQ(Val(encoderState.Mnemonic), 0xC8u);
    EXPECT_EQ(Val(encoderState.tokenCount), 3);
    const Byte expected[16] = {0x01, 0x08, 0x88, 0xC8};
    EXPECT_EQ(std::memcmp(encoderState.outputBuffer, expected, 16), 0);
    // The runner hands the pair on; the dispatcher runs no emitter for C8h.
    EncDispatchEmitter(e.found, e.encoding, e.regDigit);
    EXPECT_EQ(Val(encoderState.OpTableIndex), 3);
    EXPECT_EQ(std::memcmp(encoderState.outputBuffer, expected, 16), 0);
}

TEST(EncodeLine, EnterDropsHighBitsAndReadsDecimal) {
    EncodeLine("ENTER 70000,258");  // 70000 = 11170h, 258 = 102h
    const Byte expected[4] = {0x02, 0x11, 0x70, 0xC8};
    EXPECT_EQ(std::memcmp(encoderState.outputBuffer, expected, 4), 0);
}

TEST(EncodeLine, FifthOperandIsNeverClassified) {
    EncodeLine("IMUL AX,BX,CX,DX,SI");
    EXPECT_EQ(Val(encoderState.tokenCount), 6);
    EXPECT_EQ(FormNameText(), "IMULR16R16R16R16");
    EXPECT_EQ(TokenText(6), "SI");
    EXPECT_EQ(encoderState.operandForm[5], EncFormR16);
    EXPECT_EQ(encoderState.operandReg[5], 2);
}

// Lines without a mnemonic run the operand steps on empty slots and are not
// found; no special case applies.
TEST(EncodeLine, LinesWithoutMnemonicAreNotFound) {
    const char* lines[] = {"", "    \t  ", "; a comment", "REP", "LOCK   ;"};
    for (const char* line : lines) {
        Encoded e = EncodeLine(line);
        EXPECT_EQ(Val(encoderState.tokenCount), 0) << line;
        EXPECT_EQ(e.found, 0) << line;
        EXPECT_EQ(TokenText(1), "") << line;
        for (Byte b : encoderState.outputBuffer) EXPECT_EQ(b, 0) << line;
    }
}

// A deterministic byte source for the robustness rows.
struct Lcg {
    Dword state;
    Byte Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<Byte>(state >> 24);
    }
};

// Whatever sourceLine holds, the encoder ends, keeps to its buffers (the
// sanitizer build watches them) and leaves a consistent state.
void ExpectSaneAfter(const Byte (&line)[SourceLineSize]) {
    EncResetState();
    EncClearTokens();
    std::memcpy(sourceLine, line, SourceLineSize);
    Encoded e;
    EncEncodeLine(e.found, e.encoding, e.regDigit);
    EXPECT_LE(Val(encoderState.tokenCount), 8);
    for (Word slot = 0; slot < EncSlotCount; ++slot) {
        ASSERT_NE(std::memchr(EncSlot(slot).at, CR, EncSlotSize), nullptr) << "slot " << slot << " lost its CR";
    }
    EXPECT_NE(std::memchr(encoderState.formName, CR, sizeof encoderState.formName), nullptr);
}

TEST(EncodeLine, EveryByteValueRepeatedWithoutCr) {
    for (int b = 0; b < 256; ++b) {
        Byte line[SourceLineSize];
        std::memset(line, b, sizeof line);  // no CR unless b is CR
        ExpectSaneAfter(line);
    }
}

TEST(EncodeLine, MnemonicFollowedByEveryByteValue) {
    for (int b = 0; b < 256; ++b) {
        const char* heads[] = {"MOV AX,[", "SUB [EAX*", "XCHG ", "ENTER ", "SHL EAX,"};
        for (const char* head : heads) {
            Byte line[SourceLineSize];
            std::memset(line, b, sizeof line);
            std::memcpy(line, head, std::strlen(head));
            ExpectSaneAfter(line);
        }
    }
}

TEST(EncodeLine, GarbageLines) {
    // A 200-byte line cut to the buffer, then random lines over the
    // characters that steer the encoder, and over all bytes.
    const char alphabet[] = "[]+-*:,; \tEAXBCDSPIHM0123456789REPLOCKWORDPTR(";
    Lcg random{12345};
    for (int n = 0; n < 3000; ++n) {
        Byte line[SourceLineSize];
        for (Byte& b : line) {
            Byte r = random.Next();
            b = n % 3 == 0 ? r : static_cast<Byte>(alphabet[r % (sizeof alphabet - 1)]);
        }
        if (n % 2 == 1) line[random.Next() % SourceLineSize] = CR;
        ExpectSaneAfter(line);
    }
    char longLine[201];
    std::memset(longLine, 'A', 200);
    longLine[200] = 0;
    EncodeLine(longLine);
    EXPECT_EQ(TokenText(1).size(), EncSlotSize - 1u);
}

}  // namespace
