// The size class of a displacement, shared by the memory-operand analysis
// (its ModRM row) and the emitters (the bytes they write), so that the two
// always agree.
#include "encoder/steps.h"

// The processor sign-extends a one-byte displacement, so only -128..127 fit
// one byte. 16-bit addressing wraps at 64 KB: there the low 16 bits are the
// displacement, read as a signed word, and nothing needs more than a word.
Word EncClassifyDisplacement(Dword displacement, Word addressBits) {
    Dword d = displacement;
    if (addressBits == 16) {
        d &= 0xFFFF;
        if (d >= 0x8000) d |= 0xFFFF0000u;
    }
    if (d == 0) return EncDispZero;
    if (d <= 0x7F || d >= 0xFFFFFF80u) return EncDispByte;
    return EncDispWide;
}
