// The floating-point emitter. Its table rows hold the escape opcode D8h-DFh
// and a second byte that is not an opcode byte to the integer emitters: the
// ModRM pattern of a memory form, the base C0h + 8 x digit of a register
// form, or the fixed second byte of a form without operands.
#include "encoder/emit.h"
#include "encoder/state.h"

static Word EncHasMemoryOperand() {
    return encoderState.ScaleFactor != 0 || encoderState.Address16Mod != EncNone ||
                   encoderState.AddressSizePrefix == EncAddressSize32
               ? 1
               : 0;
}

// The ST(i) of a register form: the operand that is not plain ST. Plain ST
// is classified like ST(0), so of two operands the second counts when the
// first is ST(0).
static Byte EncFloatStackRegister() {
    const Byte r1 = encoderState.operandReg[2], r2 = encoderState.operandReg[3];
    const Byte r = encoderState.tokenCount >= 3 && r1 == 0 ? r2 : r1;
    return r == EncNone ? 0 : r;
}

// A waiting form's row holds 9Bh above its escape byte (9BD938h is FSTCW):
// FWAIT goes in front of the instruction and its prefixes.
static void EncPutWait(Word& next, Dword e) {
    const Byte wait = static_cast<Byte>(e >> 16);
    if (wait != 0) EncPutByte(next, wait);
}

// Escape byte, then a ModRM from the pattern's reg field and the operand's
// addressing, worked out as for the integer forms. FP opcodes take no 66h:
// the operand size is in the opcode.
static void EncEmitFloatMemory() {
    Dword e = encoderState.Mnemonic;
    const Byte reg = static_cast<Byte>((e >> 3) & 7);
    Word next = 0;
    if (encoderState.ScaleFactor != 0) EncPutScaledOperand(next, e, 0, reg);
    else if (encoderState.Address16Mod != EncNone) EncPutAddress16(next, reg);
    else EncPutAddress32(next, reg);
    EncPutByte(next, static_cast<Byte>(e >> 8));
    EncPutMemPrefixes(next, 0);
    EncPutWait(next, e);
}

static void EncEmitFloatRegister() {
    const Dword e = encoderState.Mnemonic;
    Word next = 0;
    EncPutByte(next, static_cast<Byte>(e + EncFloatStackRegister()));
    EncPutByte(next, static_cast<Byte>(e >> 8));
    EncPutWait(next, e);
}

// The row's bytes as they stand (FWAIT is the one-byte 9Bh, FCLEX 9B DB E2).
static void EncEmitFloatPlain() {
    Word next = 0;
    EncPutValue(next, encoderState.Mnemonic);
    EncPutByte(next, encoderState.InstructionPrefix);
}

void EncEmitFloat() {
    if (EncHasMemoryOperand() == 1) EncEmitFloatMemory();
    else if (encoderState.tokenCount >= 2 && encoderState.operandForm[2] <= EncFormLastRegister) EncEmitFloatRegister();
    else EncEmitFloatPlain();
}
