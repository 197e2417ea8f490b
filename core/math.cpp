// Small unsigned arithmetic routines.
#include "core/math.h"

Word mulScratch[4] = {0, 0, 0, 0};

namespace {

Word MathLow(Dword value) {
    return static_cast<Word>(value);
}

Word MathHigh(Dword value) {
    return static_cast<Word>(value >> 16);
}

// Adds a 32-bit partial product into mulScratch from word 1 up, carrying on
// into word 3.
void MathAddCross(Dword product) {
    Dword sum = Dword{mulScratch[1]} + MathLow(product);
    mulScratch[1] = MathLow(sum);
    sum = Dword{mulScratch[2]} + MathHigh(product) + MathHigh(sum);
    mulScratch[2] = MathLow(sum);
    mulScratch[3] = static_cast<Word>(mulScratch[3] + MathHigh(sum));
}

}  // namespace

// A divisor or step of 0 has no answer; rather than trap, the divisions give
// quotient 0 with the dividend as the remainder, and the pad gives 0.
void MathDiv16(Word dividend, Word divisor, Word& quotient, Word& remainder) {
    if (divisor == 0) {
        quotient = 0;
        remainder = dividend;
        return;
    }
    quotient = static_cast<Word>(dividend / divisor);
    remainder = static_cast<Word>(dividend % divisor);
}

void MathDiv32(Dword dividend, Dword divisor, Dword& quotient, Dword& remainder) {
    if (divisor == 0) {
        quotient = 0;
        remainder = dividend;
        return;
    }
    quotient = dividend / divisor;
    remainder = dividend % divisor;
}

Word MathPadTo(Word value, Word step) {
    if (step == 0) return 0;
    return static_cast<Word>(step - value % step);
}

Dword MathPower(Dword base, Word exponent) {
    Dword result = 1;
    for (Word i = 0; i < exponent; ++i) result *= base;
    return result;
}

Word MathCentre(Word origin, Word end, Word length) {
    const Word difference = static_cast<Word>(origin + end - length);
    return static_cast<Word>(difference >> 1);
}

void MathMul64(Dword a, Dword b, Dword& high, Dword& low) {
    const Dword lowProduct = Dword{MathLow(a)} * MathLow(b);
    const Dword highProduct = Dword{MathHigh(a)} * MathHigh(b);
    mulScratch[0] = MathLow(lowProduct);
    mulScratch[1] = MathHigh(lowProduct);
    mulScratch[2] = MathLow(highProduct);
    mulScratch[3] = MathHigh(highProduct);
    MathAddCross(Dword{MathHigh(a)} * MathLow(b));
    MathAddCross(Dword{MathLow(a)} * MathHigh(b));
    high = Dword{mulScratch[3]} << 16 | mulScratch[2];
    low = Dword{mulScratch[1]} << 16 | mulScratch[0];
}
