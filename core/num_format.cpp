// Formatting values in a radix, and the dot grouping of formatted numbers.
#include "core/num.h"
#include "core/str.h"
#include "core/str_bounds.h"

// Outside radix 10 the text starts with an extra '0'. A radix outside 2 to
// 36 gives the empty text. A buffer too small keeps the leading characters.
void NumFormat(Dword value, Dword radix, Str out) {
    if (radix < 2 || radix > 36) {
        StrEndCut(out, 0);
        return;
    }
    Byte digits[32];
    Dword count = 0;
    do {
        digits[count++] = NumDigitChar(Byte(value % radix));
        value /= radix;
    } while (value != 0);
    Dword n = 0;
    if (radix != 10) StrPut(out, n++, '0');
    while (count > 0) StrPut(out, n++, digits[--count]);
    StrEndCut(out, n);
}

// A dot goes in front of every group of three characters counted back from
// the CR, as long as a character stays in front of it.
void NumGroupDigits(Str text) {
    const Byte dot[] = {'.', CR};
    for (Dword n = StrLen(text); n > 3; n -= 3) StrInsert(text, StrOf(dot), Word(n - 2));
}

void NumFormatGrouped(Dword value, Dword radix, Str out) {
    NumFormat(value, radix, out);
    NumGroupDigits(out);
}

// The places freed at the end read CR.
void NumUngroup(Str text) { StrRemoveChar(text, '.'); }
