// The ways of writing into outputBuffer, shared by every emitter (a byte
// and a field of n bytes are inline in emit.h).
#include <bit>

#include "encoder/emit.h"
#include "encoder/state.h"

// The value's lowest byte, then each higher byte while the rest of the value
// is not zero: the instruction shows its significant bytes, highest first.
void EncPutValue(Word& next, Dword v) {
    EncPutByte(next, static_cast<Byte>(v));
    for (v >>= 8; v != 0; v >>= 8) EncPutByte(next, static_cast<Byte>(v));
}

void EncPutByValue(Word& next, Dword v) {
    if (v <= 0xFF) EncPutField(next, v, 1);
    else if (v <= 0xFFFF) EncPutField(next, v, 2);
    else EncPutField(next, v, 4);
}

// The instruction shows the immediate's bytes from its lowest one up to its
// highest non-zero one: 3344h gives 44 33, 100h gives 00 01, 0 nothing. The
// corpora's reference bytes follow this rule, which takes fewer bytes than
// the operand size asks; the low zero bytes must stay, or 100h would be 01.
void EncPutSignificant(Word& next, Dword v) {
    const Word n = static_cast<Word>((std::bit_width(v) + 7) / 8);
    EncPutField(next, v, n);
}

Word EncSignExtendsTooFar(Dword imm) { return imm >= 0x80 && imm <= 0xFF ? 1 : 0; }

// No emitter calls it now that an immediate keeps its low zero bytes; it
// stays as one of the encoder's byte operations.
Dword EncReverseBytes(Dword v) {
    Dword r = v & 0xFF;
    for (v >>= 8; v != 0; v >>= 8) r = (r << 8) + (v & 0xFF);
    return r;
}
