// The emitters: they turn the form found, the register numbers, the
// immediate and the addressing fields of encoderState into the instruction's
// bytes. outputBuffer is written from index 0 (the instruction's last byte)
// upward; `next` is the index the next byte goes to. Every write past the
// buffer's end is dropped, so no emitter can leave the 16 bytes.
#pragma once

#include "core/types.h"
#include "encoder/steps.h"

const Word EncOutputSize = 16;

// Writing bytes.
void EncPutByte(Word& next, Byte b);
void EncPutValue(Word& next, Dword v);            // low byte first, its significant bytes
void EncPutField(Word& next, Dword v, Word n);    // an n-byte little-endian field
void EncPutByValue(Word& next, Dword v);          // a 1-, 2- or 4-byte field as v needs
void EncPutSignificant(Word& next, Dword v);      // low byte up to the highest non-zero one

// The bytes of v from its lowest to its highest non-zero byte, reversed
// (1234h gives 3412h, 0100h gives 0001h).
Dword EncReverseBytes(Dword v);

// 83h, 6Bh and 6Ah sign-extend their immediate byte, so a value from 80h to
// FFh would turn negative; such a value takes the full-width opcode (81h,
// 69h, 68h), which is the sign-extending one minus 2.
Word EncSignExtendsTooFar(Dword imm);
const Dword EncFullWidthStep = 2;

// Lines without memory addressing.
void EncEmitNoOperand();
void EncEmitOneOperand();
void EncEmitRegForms();

// Memory forms. The addressing bytes (displacement, SIB, ModRM for a given
// reg field) are shared with the floating-point emitter.
Word EncTakeRegField();                           // 1 when the form has a ModRM byte
void EncPutScaledOperand(Word& next, Dword& e, Dword imm, Byte reg);  // may widen e
void EncPutAddress32(Word& next, Byte reg);
void EncPutAddress16(Word& next, Byte reg);
void EncPutMemPrefixes(Word& next, Word withOperandSize);
void EncEmitMemScaled();
void EncEmitMem32();
void EncEmitMem16();
void EncEmitInOut();

// Floating-point forms (escape opcodes D8h-DFh, and FWAIT).
void EncEmitFloat();
