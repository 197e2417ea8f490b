// The memory-form emitters (scaled index, 32-bit and 16-bit addressing) and
// the port emitter. Each writes immediate, displacement, SIB, ModRM, opcode,
// then the prefixes. The immediate and displacement widths are the encoder's
// own: the reference encodings of the corpora were made with these rules.
#include "encoder/emit.h"
#include "encoder/state.h"

// The string instructions' opcodes, alone or behind their repeat prefix:
// MOVS, CMPS, STOS, LODS, SCAS, INS and OUTS.
static Word EncIsStringOpcode(Dword e) {
    const Byte op = static_cast<Byte>(e);
    const Dword before = e >> 8;
    if (before != 0 && before != 0xF3 && before != 0xF2) return 0;
    return (op >= 0xA4 && op <= 0xA7) || (op >= 0xAA && op <= 0xAF) || (op >= 0x6C && op <= 0x6F) ? 1 : 0;
}

// The reg field: the form's digit, or the register operand when the form has
// none. Gives 0 for a form without digit and without register operand, and
// for a string instruction (LODS, MOVS, INS with its DX, ...): those have no
// ModRM byte at all.
Word EncTakeRegField() {
    const Byte r1 = encoderState.operandReg[2], r2 = encoderState.operandReg[3];
    const Word digit = encoderState.OpTableIndex & 0xFF;
    if (digit != EncNone) return 1;
    if (EncIsStringOpcode(encoderState.Mnemonic)) return 0;
    if (r1 == EncNone && r2 == EncNone) return 0;
    if (encoderState.tokenCount != 2)
        encoderState.OpTableIndex = static_cast<Word>((encoderState.OpTableIndex & 0xFF00) | (r1 != EncNone ? r1 : r2));
    return 1;
}

static Byte EncModrm(Byte reg, Word rm) {
    return static_cast<Byte>(reg * 8u + rm + encoderState.AddressTableIndex);
}

static Word EncIsShiftByOne(Dword e, Dword imm) {
    const Byte op = static_cast<Byte>(e);
    return (op == 0xD0 || op == 0xD1) && imm == 1 ? 1 : 0;
}

static Word EncIsWordImmediateOpcode(Dword e) { return e == 0xF7 || e == 0xC7 ? 1 : 0; }

// Displacement of a scaled index. Its size follows the ModRM row and not
// the immediate: none with a base and no displacement, one byte with a base
// and one that fits a sign-extended byte, else three bytes up to FFFFh (the
// corpora's rule) or four. An immediate 0 left a zero byte in front: it is
// the third of the three bytes, and is dropped before a shorter or a
// four-byte displacement.
static void EncPutScaledDisplacement(Word& next, Dword e, Dword imm) {
    const Dword disp = encoderState.Displacement;
    const Word withDisp = encoderState.BPFLAG == 1 || disp != 0 ? 1 : 0;
    const Word oneByte =
        encoderState.Op32Index1 != EncNone && EncClassifyDisplacement(disp, 32) != EncDispWide ? 1 : 0;
    if (e == 0x0FA4 || e == 0x0FAC) {
        // SHLD and SHRD: the displacement after the count, whose zero byte
        // stays; one byte only where the ModRM row has one.
        if (oneByte == 0) EncPutField(next, disp, disp > 0xFFFF ? 4 : 3);
        else if (withDisp == 1 || imm == 0) EncPutByte(next, static_cast<Byte>(disp));
    } else if (oneByte == 1) {
        // D2h and D3h get their displacement byte like every other opcode.
        if (imm == 0) next = 0;
        if (withDisp == 1) EncPutByte(next, static_cast<Byte>(disp));
    } else if (disp > 0xFFFF) {
        if (imm == 0) next = 0;
        EncPutField(next, disp, 4);
    } else {
        EncPutField(next, disp, imm == 0 ? 2 : 3);
    }
}

// The immediate of a memory form. D0h and D1h carry the count 1 in the
// opcode. 83h and 6Bh with an immediate from 80h to FFh take the full-width
// opcode and a field of the operand's width; F7h and C7h a word for a value
// up to FFh (0 included); every other opcode the significant bytes.
static void EncPutMemImmediate(Word& next, Dword& e, Dword imm) {
    if (EncIsShiftByOne(e, imm) == 1) return;
    if ((e == 0x83 || e == 0x6B) && EncSignExtendsTooFar(imm) == 1) {
        e -= EncFullWidthStep;
        EncPutField(next, imm, encoderState.OperandSizePrefix != 0 ? 4 : 2);
    } else if (imm <= 0xFF && EncIsWordImmediateOpcode(e) == 1) {
        EncPutField(next, imm, 2);
    } else {
        EncPutSignificant(next, imm);
    }
}

// Immediate, displacement, SIB and ModRM of a scaled-index operand. A zero
// immediate of a byte-immediate opcode still leaves its zero byte.
void EncPutScaledOperand(Word& next, Dword& e, Dword imm, Byte reg) {
    if (imm == 0 && EncIsWordImmediateOpcode(e) == 0) EncPutByte(next, 0);
    else EncPutMemImmediate(next, e, imm);
    EncPutScaledDisplacement(next, e, imm);
    EncPutByte(next, encoderState.SIB);
    EncPutByte(next, EncModrm(reg, 4));
}

// Displacement, SIB and ModRM of a 32-bit operand without scale. One that
// fits a sign-extended byte takes one; a wider one that fits 16 bits takes
// three bytes, as the corpora expect.
void EncPutAddress32(Word& next, Byte reg) {
    const Dword disp = encoderState.Displacement;
    const Byte base = encoderState.Op32Index1, index = encoderState.Op32Index2;
    if (encoderState.BPFLAG == 1 || disp != 0) {
        if (EncClassifyDisplacement(disp, 32) != EncDispWide) EncPutField(next, disp, 1);
        else if (disp <= 0xFFFF) EncPutField(next, disp, 3);
        else EncPutField(next, disp, 4);
    } else if (base == EncNone && index == EncNone) {
        EncPutField(next, 0, 3);
    }
    if (encoderState.SPFACTOR != 0) EncPutByte(next, encoderState.SPFACTOR);
    const Byte b = base == EncNone ? 0 : base;  // an absent base counts 0
    if (index == EncNone) {
        EncPutByte(next, EncModrm(reg, b));
    } else {
        EncPutByte(next, static_cast<Byte>(b + 8u * index));
        EncPutByte(next, EncModrm(reg, 4));
    }
}

// Displacement and ModRM of a 16-bit operand: the displacement's low 16
// bits, in one byte when they fit a sign-extended one, else in a word.
void EncPutAddress16(Word& next, Byte reg) {
    const Dword disp = encoderState.Displacement;
    const Word rm = encoderState.Address16Mod;
    const Word size = EncClassifyDisplacement(disp, 16);
    if (encoderState.BPFLAG == 1) EncPutField(next, disp, size == EncDispWide ? 2 : 1);
    else if (rm == 6) EncPutField(next, disp, 2);  // a direct address, or BP with a word
    else if (size != EncDispZero) EncPutField(next, disp, size == EncDispByte ? 1 : 2);
    EncPutByte(next, EncModrm(reg, rm));
}

// Segment override, 66h, 67h, then the repeat or lock prefix, which belongs
// in front of everything else. FFh forms take no 66h (their DWORD operand is
// a far pointer) and 66FFh carries its own.
void EncPutMemPrefixes(Word& next, Word withOperandSize) {
    const Dword e = encoderState.Mnemonic;
    const Byte segment = static_cast<Byte>(encoderState.SegmentOverridePrefix);
    if (segment != 0) EncPutByte(next, segment);
    if (withOperandSize == 1 && encoderState.OperandSizePrefix != 0 && e != 0xFF && e != 0x66FF)
        EncPutByte(next, encoderState.OperandSizePrefix);
    if (encoderState.AddressSizePrefix != 0) EncPutByte(next, encoderState.AddressSizePrefix);
    if (encoderState.InstructionPrefix != 0) EncPutByte(next, encoderState.InstructionPrefix);
}

static Byte EncRegField() { return static_cast<Byte>(encoderState.OpTableIndex); }

void EncEmitMemScaled() {
    Dword e = encoderState.Mnemonic;
    Word next = 0;
    if (EncTakeRegField() == 1) EncPutScaledOperand(next, e, encoderState.Immediate, EncRegField());
    EncPutValue(next, e);
    EncPutMemPrefixes(next, 1);
}

void EncEmitMem32() {
    Dword e = encoderState.Mnemonic;
    const Dword imm = encoderState.Immediate;
    Word next = 0;
    if (EncTakeRegField() == 1) {
        EncPutMemImmediate(next, e, imm);
        EncPutAddress32(next, EncRegField());
    }
    EncPutValue(next, e);
    EncPutMemPrefixes(next, 1);
}

void EncEmitMem16() {
    Dword e = encoderState.Mnemonic;
    const Dword imm = encoderState.Immediate;
    Word next = 0;
    if (EncTakeRegField() == 1) {
        // 16-bit addressing writes nothing for a zero immediate, F7h and C7h included.
        if (imm != 0) EncPutMemImmediate(next, e, imm);
        EncPutAddress16(next, EncRegField());
    }
    EncPutValue(next, e);
    EncPutMemPrefixes(next, 1);
}

// IN and OUT: the port byte when there is one, the opcode, 66h and the
// repeat prefix, each stored whatever its value.
void EncEmitInOut() {
    Word next = 0;
    if (encoderState.IMMEDIATEFLAG == 1) EncPutByte(next, static_cast<Byte>(encoderState.Immediate));
    EncPutByte(next, static_cast<Byte>(encoderState.Mnemonic));
    EncPutByte(next, encoderState.OperandSizePrefix);
    EncPutByte(next, encoderState.InstructionPrefix);
}
