// Small unsigned arithmetic routines: divisions, the pad to a multiple, an
// integer power, the centring formula and a 32 x 32 bit product.
#pragma once

#include "core/types.h"

extern Word mulScratch[4];  // MathMul64's work area, least significant word first

void MathDiv16(Word dividend, Word divisor, Word& quotient, Word& remainder);
void MathDiv32(Dword dividend, Dword divisor, Dword& quotient, Dword& remainder);
Word MathPadTo(Word value, Word step);
Dword MathPower(Dword base, Word exponent);
Word MathCentre(Word origin, Word end, Word length);
void MathMul64(Dword a, Dword b, Dword& high, Dword& low);
