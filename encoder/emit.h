// The emitters: they turn the form found, the register numbers, the
// immediate and the addressing fields of encoderState into the instruction's
// bytes. outputBuffer is written from index 0 (the instruction's last byte)
// upward; `next` is the index the next byte goes to. Every write past the
// buffer's end is dropped, so no emitter can leave the 16 bytes.
#pragma once

#include <cstddef>

#include "core/types.h"
#include "encoder/steps.h"

const Word EncOutputSize = 16;

// A list of opcodes as the set of one of their bytes, made at compile time,
// so that a test is one lookup rather than a walk over the list. It holds
// the byte at `shift`; EncOpcodesDifferOnlyIn checks that the entries agree
// in every other bit, so that the byte and those bits tell an entry. The second
// half of the set is empty: an opcode whose other bits differ looks there,
// so that the test is one lookup and no branch.
struct EncOpcodeByteSet {
    Byte has[512];
};

template <class T, std::size_t N>
constexpr EncOpcodeByteSet EncOpcodeBytes(const T (&opcodes)[N], Word shift) {
    EncOpcodeByteSet set{};
    for (T op : opcodes) set.has[(op >> shift) & 0xFF] = 1;
    return set;
}

// Whether every entry is `rest` outside the byte at `shift`.
template <class T, std::size_t N>
constexpr bool EncOpcodesDifferOnlyIn(const T (&opcodes)[N], Word shift, Dword rest) {
    for (T op : opcodes)
        if ((Dword{op} & ~(Dword{0xFF} << shift)) != rest) return false;
    return true;
}

// Whether e is an entry of a list whose entries are `rest` plus a byte at `shift`.
inline Word EncInOpcodeBytes(Dword e, const EncOpcodeByteSet& set, Word shift, Dword rest) {
    const Dword otherBitsDiffer = (e & ~(Dword{0xFF} << shift)) != rest ? 1 : 0;
    return set.has[otherBitsDiffer * 256 + ((e >> shift) & 0xFF)];
}

// Writing bytes. EncPutByte and EncPutField are inline, so that a field
// of a width fixed at its call is written without a loop.
inline void EncPutByte(Word& next, Byte b) {
    if (next < EncOutputSize) encoderState.outputBuffer[next++] = b;
}

// An n-byte little-endian field. The buffer runs backwards, so the field's
// most significant byte goes to the lower index and the instruction shows
// the lowest byte first.
inline void EncPutField(Word& next, Dword v, Word n) {
    for (Word i = n; i > 0; --i) {
        Word shift = static_cast<Word>((i - 1) * 8);
        EncPutByte(next, shift < 32 ? static_cast<Byte>(v >> shift) : 0);
    }
}

void EncPutValue(Word& next, Dword v);            // low byte first, its significant bytes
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
