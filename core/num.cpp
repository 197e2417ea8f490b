// Number text: digit classes and conversions, the syntax of source numbers
// and their parsing.
#include "core/num.h"

#include "core/str.h"

Word NumIsDigit(Byte c) { return c >= '0' && c <= '9'; }

// Only upper-case letters are digits.
Word NumIsHexDigit(Byte c) { return NumIsDigit(c) || (c >= 'A' && c <= 'F'); }

Word NumIsLetterRange(Byte c) { return c >= 0x41 && c <= 0x7F; }

Word NumIsTextChar(Byte c) { return c >= 0x1E && c <= 0x7F; }

Byte NumDigitValue(Byte c) { return NumDigitValueOf(c); }

Byte NumDigitChar(Byte v) { return Byte(v > 9 ? v + 0x37 : v + 0x30); }

Word NumIsNumber(CStr text) {
    Word ok = 0;
    NumParse(text, 10, ok);
    return ok;
}

// Digits are not checked against the radix, and the value wraps at 32 bits.
// A text that is no number gives NumFailValue, which callers that skip ok
// go on with. The value is the sum of each digit times the radix to the
// power of its place; Horner's rule gives the same sum, modulo 2^32, in
// the one walk that also checks the syntax (NumReadByte, in num.h).
Dword NumParse(CStr text, Dword defaultRadix, Word& ok) {
    ok = 0;
    if (StrGet(text, 0) > '9') return NumFailValue;
    NumReading reading = NumReadingStart;
    Dword i = 0;
    for (; i < text.size && text.at[i] != CR; i++) NumReadByte(reading, text.at[i], defaultRadix);
    if (i == 0) return NumFailValue;
    return NumReadEnd(reading, defaultRadix, ok);
}
