// Number text: digit classes and conversions, the syntax of source numbers
// and their parsing.
#include "core/num.h"

#include "core/str.h"

Word NumIsDigit(Byte c) { return c >= '0' && c <= '9'; }

// Only upper-case letters are digits.
Word NumIsHexDigit(Byte c) { return NumIsDigit(c) || (c >= 'A' && c <= 'F'); }

Word NumIsLetterRange(Byte c) { return c >= 0x41 && c <= 0x7F; }

Word NumIsTextChar(Byte c) { return c >= 0x1E && c <= 0x7F; }

// Every byte above '9' is mapped by the same subtraction, so '@' gives 9.
Byte NumDigitValue(Byte c) { return Byte(c > '9' ? c - 0x37 : c - 0x30); }

Byte NumDigitChar(Byte v) { return Byte(v > 9 ? v + 0x37 : v + 0x30); }

namespace {

Word IsHexSuffix(Byte c) { return c == 'H' || c == 'h'; }

Word IsBinarySuffix(Byte c) { return c == 'B' || c == 'b'; }

// The length of a number text, or 0 for a text that is no number. A
// trailing B always means radix 2, so '12B' and '0AB' are no numbers.
Dword NumberLength(CStr text) {
    if (StrGet(text, 0) > '9') return 0;
    Dword n = StrLen(text);
    if (n == 0) return 0;
    for (Dword i = 0; i + 1 < n; i++)
        if (!NumIsHexDigit(text.at[i])) return 0;
    Byte last = text.at[n - 1];
    if (IsHexSuffix(last)) return n;
    if (IsBinarySuffix(last)) {
        for (Dword i = 0; i + 1 < n; i++)
            if (text.at[i] != '0' && text.at[i] != '1') return 0;
        return n;
    }
    return NumIsHexDigit(last) ? n : 0;
}

}  // namespace

Word NumIsNumber(CStr text) { return NumberLength(text) != 0; }

// Digits are not checked against the radix, and the value wraps at 32 bits.
// A text that is no number gives NumFailValue, which callers that skip ok
// go on with. The value is the sum of each digit times the radix to the
// power of its place; Horner's rule gives the same sum, modulo 2^32, in
// one pass.
Dword NumParse(CStr text, Dword defaultRadix, Word& ok) {
    Dword n = NumberLength(text);
    ok = n != 0;
    if (!ok) return NumFailValue;
    Byte last = text.at[n - 1];
    Dword radix = defaultRadix;
    if (IsHexSuffix(last) || IsBinarySuffix(last)) {
        radix = IsHexSuffix(last) ? 16 : 2;
        n--;
    }
    Dword value = 0;
    for (Dword i = 0; i < n; i++) value = value * radix + NumDigitValue(text.at[i]);
    return value;
}
