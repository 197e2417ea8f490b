// The emitters of lines without memory addressing: no operand, one operand,
// two or more operands.
#include "encoder/emit.h"
#include "encoder/state.h"

void EncEmitNoOperand() {
    const Dword e = encoderState.Mnemonic;
    Word next = 0;
    EncPutByte(next, static_cast<Byte>(e));
    const Byte second = static_cast<Byte>(e >> 8);
    if (second != 0) EncPutByte(next, second);
    EncPutByte(next, encoderState.InstructionPrefix);
}

// The register joins the opcode's last byte; Mnemonic keeps the sum.
static void EncPutOneRegister(Word& next) {
    Dword e = encoderState.Mnemonic;
    e = (e & 0xFFFFFF00u) | ((e + encoderState.operandReg[2]) & 0xFF);
    encoderState.Mnemonic = e;
    EncPutValue(next, e);
}

static void EncPutOneImmediate(Word& next) {
    Dword e = encoderState.Mnemonic;
    const Dword imm = encoderState.Immediate;
    Byte size = encoderState.operandSize[2];
    if (e == 0xC2) {
        size = 16;  // RET's count is always a word
    } else if (e == 0x6A && EncSignExtendsTooFar(imm) == 1) {
        e -= EncFullWidthStep;  // PUSH of a word
        size = 16;
    }
    EncPutField(next, imm, size == 8 ? 1 : size == 16 ? 2 : 4);
    EncPutValue(next, e);
}

void EncEmitOneOperand() {
    const Byte f1 = encoderState.operandForm[2];
    Word next = 0;
    if (f1 <= EncFormLastRegister) EncPutOneRegister(next);
    else if (f1 > EncFormM32) return;  // not even a prefix
    else EncPutOneImmediate(next);
    if (encoderState.OperandSizePrefix != 0) EncPutByte(next, encoderState.OperandSizePrefix);
}

// TEST, XCHG, ARPL, BT, BTR, BTS, BTC, CMP r/m,r, CMPXCHG, SHLD and SHRD take
// operand 1 in the r/m field.
static constexpr Word encRmFirstOpcodes[] = {
    0x84C0, 0x85C0, 0x86C0, 0x87C0, 0x63C0, 0xA3C0, 0xB3C0, 0xABC0, 0xBBC0,
    0x38C0, 0x39C0, 0x3AC0, 0xB0C0, 0xB1C0, 0xA5C0, 0xADC0, 0xA4C0, 0xACC0,
};
static constexpr EncOpcodeByteSet rmFirstOpcodes = EncOpcodeBytes(encRmFirstOpcodes, 8);
static_assert(EncOpcodesDifferOnlyIn(encRmFirstOpcodes, 8, 0xC0), "each is an opcode byte and C0h");

// Only the low word of the row counts.
static Word EncIsRmFirst(Dword e) { return EncInOpcodeBytes(e & 0xFFFF, rmFirstOpcodes, 8, 0xC0); }

// MOV to or from CR, DR and TR registers is always 32-bit: no 66h.
static constexpr Dword encSystemMoveOpcodes[] = {
    0x0F20C0, 0x0F21C0, 0x0F22C0, 0x0F23C0, 0x0F24C0, 0x0F25C0, 0x0F26C0,
};
static constexpr EncOpcodeByteSet systemMoveOpcodes = EncOpcodeBytes(encSystemMoveOpcodes, 8);
static_assert(EncOpcodesDifferOnlyIn(encSystemMoveOpcodes, 8, 0x0F00C0), "each is 0Fh, an opcode byte and C0h");

static Word EncIsSystemMove(Dword e) { return EncInOpcodeBytes(e, systemMoveOpcodes, 8, 0x0F00C0); }

static Word EncIsImmediateForm(Byte f) { return f >= EncFormImm8 && f <= EncFormImm32 ? 1 : 0; }

// The immediate of an r/m-first opcode: its lowest byte, then its second byte
// when that is not zero.
static void EncPutRmFirstImmediate(Word& next) {
    if (encoderState.IMMEDIATEFLAG != 1) return;
    const Dword imm = encoderState.Immediate;
    EncPutByte(next, static_cast<Byte>(imm));
    if (static_cast<Byte>(imm >> 8) != 0) EncPutByte(next, static_cast<Byte>(imm >> 8));
}

static void EncPutRmFirst(Word& next, Dword e, Byte r1, Byte r2) {
    EncPutRmFirstImmediate(next);
    EncPutValue(next, e + r1 + 8u * r2);
}

// A register with an immediate: the register joins the opcode's last byte.
static void EncPutRegisterImmediate(Word& next, Dword e, Byte r1, Byte f1) {
    const Dword imm = encoderState.Immediate;
    if ((e >> 8) == 0x83 && EncSignExtendsTooFar(imm) == 1) e -= EncFullWidthStep << 8;
    const Dword withReg = (e & 0xFFFFFF00u) | ((e + r1) & 0xFF);
    const Byte second = static_cast<Byte>(e >> 8);
    // C1h takes its one byte even for the count 1 written as "01": the line
    // asked for the byte form, and that is what x86 assemblers give it.
    if (second == 0x83 || second == 0xBA || second == 0xC1) EncPutField(next, imm, 1);
    else if (f1 == EncFormR16 || f1 == EncFormAX) EncPutField(next, imm, 2);
    else if (f1 == EncFormR32 || f1 == EncFormEAX) EncPutField(next, imm, 4);
    else EncPutByValue(next, imm);
    EncPutValue(next, withReg);
}

// The immediate of a register pair: by value, except where IMUL's byte form
// would sign-extend it; the word form then takes operand 1's width.
static void EncPutPairImmediate(Word& next, Dword& e, Byte f1) {
    if (encoderState.IMMEDIATEFLAG != 1) return;
    const Dword imm = encoderState.Immediate;
    if ((e >> 8) == 0x6B && EncSignExtendsTooFar(imm) == 1) {
        e -= EncFullWidthStep << 8;
        EncPutField(next, imm, f1 == EncFormR32 ? 4 : 2);
    } else {
        EncPutByValue(next, imm);
    }
}

// IMUL with a register and an immediate is IMUL reg,reg,imm: the row's 6Bh
// or 69h takes the ModRM base C0h of the three-operand rows, and the register
// goes into both fields.
static Word EncIsImulImmediate(Dword e) { return e == 0x6B || e == 0x69 ? 1 : 0; }

static void EncPutImulImmediate(Word& next, Byte r1, Byte f1) {
    Dword e = (encoderState.Mnemonic << 8) | 0xC0;
    EncPutPairImmediate(next, e, f1);
    EncPutValue(next, e + 8u * r1 + r1);
}

// Operand 1 a register form.
static void EncPutRegisterFirst(Word& next, Dword e, Byte r1, Byte r2, Byte f1, Byte f2) {
    if (f2 <= EncFormR32 || (f2 > EncFormImm32 && f2 != EncFormOne)) {
        EncPutPairImmediate(next, e, f1);
        EncPutValue(next, e + 8u * r1 + r2);
    } else if (f2 <= EncFormMmx) {
        EncPutRmFirst(next, e, r1, r2);
    } else if (f2 == EncFormCL || f2 == EncFormOne) {
        EncPutValue(next, e + r1);
    } else if (EncIsImmediateForm(f2) && EncIsImulImmediate(e)) {
        EncPutImulImmediate(next, r1, f1);
    } else if (EncIsImmediateForm(f2)) {
        EncPutRegisterImmediate(next, e, r1, f1);
    }
    // AL, AX, DX, ST(0) and the like as operand 2: no bytes of their own.
}

void EncEmitRegForms() {
    const Dword e = encoderState.Mnemonic;
    const Byte r1 = encoderState.operandReg[2], r2 = encoderState.operandReg[3];
    const Byte f1 = encoderState.operandForm[2], f2 = encoderState.operandForm[3];
    Word next = 0;
    if (e == 0x90) {
        EncPutByte(next, static_cast<Byte>(0x90 + r1 + r2));
    } else if (EncIsRmFirst(e)) {
        EncPutRmFirst(next, e, r1, r2);
    } else if (f1 <= EncFormLastRegister) {
        EncPutRegisterFirst(next, e, r1, r2, f1, f2);
    } else if (EncIsImmediateForm(f1) && f2 <= EncFormLastRegister) {
        EncPutByValue(next, encoderState.Immediate);
        EncPutValue(next, e);
    }
    if (!EncIsSystemMove(e) && encoderState.OperandSizePrefix != 0)
        EncPutByte(next, encoderState.OperandSizePrefix);
}
