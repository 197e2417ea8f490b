// The encoder state: one static record for the line in work, its token area
// and its output buffer. The fields that the runner's dump shows carry the
// names of their dump labels.
#pragma once

#include "core/types.h"

const Byte EncNone = 0x63;  // an empty register, digit or r/m field

// The token area: ten 64-byte slots, each one CR-terminated token.
const Word EncSlotSize = 64;
const Word EncSlotCount = 10;
const Word EncSlotOperandText = 0;  // the operand being classified
const Word EncSlotPrefix = 1;
const Word EncSlotOperand1 = 2;     // the mnemonic (token 1)
const Word EncSlotSpare = 9;        // an eighth token; nothing reads it

// Token t (1 = the mnemonic) lives in slot t + 1.
inline Word EncSlotOfToken(Word t) { return static_cast<Word>(t + 1); }

#pragma pack(push, 1)
struct EncoderState {
    Byte formName[256];
    Byte tokenArea[EncSlotCount * EncSlotSize];
    Word tokenCount;
    Byte outputBuffer[16];  // the instruction from its last byte (index 0) back
    Byte wordScratch[128];
    Byte operandReg[10];    // by token number
    Byte operandForm[10];
    Byte Op32Index1;
    Byte Op32Index2;
    Word Address16Mod;
    Byte InstructionPrefix;
    Byte AddressSizePrefix;
    Byte OperandSizePrefix;
    Word SegmentOverridePrefix;
    Dword Mnemonic;
    Byte ModRegRM;
    Byte SIB;
    Dword Displacement;
    Dword Immediate;
    Word AddressTableIndex;
    Word OpTableIndex;
    Word ScaleIndex;
    Byte ScaleFactor;
    Byte SPFACTOR;
    Byte BPFLAG;
    Byte FPFLAG;
    Word MEM1SIZEFLAG;
    Word MEM2SIZEFLAG;
    Byte operandSize[10];
    Byte IMMEDIATEFLAG;
    Byte OFFSETFLAG;
};
#pragma pack(pop)

extern EncoderState encoderState;

// The source line in work: the runner copies each corpus line here with its
// CR; the encoder upper-cases it in place.
const Word SourceLineSize = 128;
extern Byte sourceLine[SourceLineSize];

// A token slot as a string buffer.
inline Str EncSlot(Word slot) {
    return Str{encoderState.tokenArea + slot * EncSlotSize, EncSlotSize};
}

void EncResetState();
void EncClearTokens();
void EncClearSlot(Str slot);
