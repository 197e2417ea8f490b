// Digit-string arithmetic: numbers of any length held as CR-ended digit text
// ('0' to '9', then 'A' to 'Z') in a base from 2 to 36, most significant
// digit first. Every operation but BigCompare writes its result to
// resultBuffer after clearing it; BigAdd, BigSubtract and all built on
// BigAdd leave lineBuffer cleared to CR. The work slots are back at their
// presets after every operation.
//
// Outside the range of the arithmetic the operations stay sound: an empty
// operand reads as "0"; BigCompare, BigSubtract and BigDiv read past leading
// zeros; a base outside 2 to 36, an operand of more than 254 digits, a
// result that would not fit resultBuffer with its CR, and a divisor of 0
// give an empty result (and remainder 0).
#pragma once

#include "core/str.h"

const Word BigSlotSize = 255;
const Dword BigDigitsMax = StrWorkSize - 1;  // digits a result may have

extern Byte bigRunningSum[BigSlotSize];      // "0" between operations
extern Byte bigProductSum[BigSlotSize];      // "0" between operations
extern Byte bigMultiplierText[BigSlotSize];  // CR only between operations
extern Byte bigPartialProduct[BigSlotSize];  // CR only between operations
extern Byte bigTwoPow32[BigSlotSize];        // "4294967296"
extern Byte bigLowText[BigSlotSize];         // CR only between operations

// 0 when equal, 1 when a is greater, 2 when a is smaller.
Word BigCompare(CStr a, CStr b);

// resultBuffer := a + b; leading zeros of the operands stay.
void BigAdd(CStr a, CStr b, Dword base);

// resultBuffer := a - b, with '-' in front when a is smaller.
void BigSubtract(CStr a, CStr b, Dword base);

// resultBuffer := a x count, by count additions.
void BigMulCount(CStr a, Dword count, Dword base);

// resultBuffer := a x n, at least as many digits as n's NumFormat text.
void BigMul(CStr a, Dword n, Dword base);

// resultBuffer := a div d; remainder := a mod d. Any divisor from 1 up.
void BigDiv(CStr a, Dword d, Dword base, Dword& remainder);

// resultBuffer := the text of the 64-bit value high:low in the base.
void BigFormat64(Dword high, Dword low, Dword base);
