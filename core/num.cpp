// Number text: digit classes and conversions, the syntax of source numbers
// and their parsing.
#include "core/num.h"

#include "core/math.h"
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

}  // namespace

// A trailing B always means radix 2, so '12B' and '0AB' are no numbers.
Word NumIsNumber(CStr text) {
    if (StrGet(text, 0) > '9') return 0;
    Dword n = StrLen(text);
    if (n == 0) return 0;
    for (Dword i = 0; i + 1 < n; i++)
        if (!NumIsHexDigit(text.at[i])) return 0;
    Byte last = text.at[n - 1];
    if (IsHexSuffix(last)) return 1;
    if (IsBinarySuffix(last)) {
        for (Dword i = 0; i + 1 < n; i++)
            if (text.at[i] != '0' && text.at[i] != '1') return 0;
        return 1;
    }
    return NumIsHexDigit(last);
}

// Digits are not checked against the radix, and the value wraps at 32 bits.
// A text that is no number gives NumFailValue, which callers that skip ok
// go on with.
Dword NumParse(CStr text, Dword defaultRadix, Word& ok) {
    ok = NumIsNumber(text);
    if (!ok) return NumFailValue;
    Dword n = StrLen(text);
    Byte last = text.at[n - 1];
    Dword radix = defaultRadix;
    if (IsHexSuffix(last) || IsBinarySuffix(last)) {
        radix = IsHexSuffix(last) ? 16 : 2;
        n--;
    }
    Dword value = 0;
    for (Dword i = 0; i < n; i++) value += NumDigitValue(text.at[i]) * MathPower(radix, Word(n - 1 - i));
    return value;
}
