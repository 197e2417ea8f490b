// Number text: the syntax and parsing of source numbers, formatting in any
// radix, digit conversions and dot grouping.
#pragma once

#include "core/types.h"

const Dword NumFailValue = 12345;

Word NumIsNumber(CStr text);
Word NumIsDigit(Byte c);
Word NumIsHexDigit(Byte c);
Word NumIsLetterRange(Byte c);
Word NumIsTextChar(Byte c);
Byte NumDigitValue(Byte c);
Byte NumDigitChar(Byte v);
Dword NumParse(CStr text, Dword defaultRadix, Word& ok);
void NumFormat(Dword value, Dword radix, Str out);

// NumParse's reading of a text, one byte at a time, for a caller that walks
// the bytes itself (the encoder's displacement sum, while it copies a digit
// run): NumReadingStart, NumReadByte for each byte before the CR, then
// NumReadEnd gives NumParse's value and ok for a text of at least one byte
// whose first byte is at most '9'.

// The digit classes a byte belongs to, as bits, and its digit value: a
// table made at compile time, so that the reading takes both for a byte
// with one look-up each. Only upper-case letters are digits; every byte
// above '9' is mapped by the same subtraction, so '@' gives 9.
const Byte NumHexClass = 1;
const Byte NumBinaryClass = 2;

struct NumDigitTable {
    Byte classes[256];
    Byte value[256];
};

// Written as arithmetic, so that no branch depends on the byte.
constexpr Byte NumDigitValueOf(Byte c) { return Byte(c - 0x30 - 7 * (c > '9')); }

constexpr NumDigitTable NumMakeDigitTable() {
    NumDigitTable table{};
    for (Word c = '0'; c <= '9'; c++) table.classes[c] = NumHexClass;
    for (Word c = 'A'; c <= 'F'; c++) table.classes[c] = NumHexClass;
    table.classes['0'] = NumHexClass | NumBinaryClass;
    table.classes['1'] = NumHexClass | NumBinaryClass;
    for (Word c = 0; c < 256; c++) table.value[c] = NumDigitValueOf(static_cast<Byte>(c));
    return table;
}
inline constexpr NumDigitTable numDigitTable = NumMakeDigitTable();

// Each byte joins the classes and the values in radix 16, 2 and the default
// radix when the byte after it is read, so at the end they hold all bytes
// but the last, which decides. The reading starts with a '0' before the
// text, which changes neither the classes nor the values.
struct NumReading {
    Byte before;   // the byte read last
    Byte classes;  // the classes every byte before it has
    Dword value16;
    Dword value2;
    Dword valueDefault;
};

inline constexpr NumReading NumReadingStart = {'0', NumHexClass | NumBinaryClass, 0, 0, 0};

inline void NumReadByte(NumReading& r, Byte c, Dword defaultRadix) {
    const Byte digit = numDigitTable.value[r.before];
    r.classes &= numDigitTable.classes[r.before];
    r.value16 = r.value16 * 16 + digit;
    r.value2 = r.value2 * 2 + digit;
    r.valueDefault = r.valueDefault * defaultRadix + digit;
    r.before = c;
}

// A last H or h means radix 16, a last B or b radix 2 (so '12B' and '0AB'
// are no numbers), else the default radix with the last byte a digit.
inline Dword NumReadEnd(const NumReading& r, Dword defaultRadix, Word& ok) {
    const Byte last = r.before;
    Dword value = r.valueDefault * defaultRadix + numDigitTable.value[last];
    Byte valid = r.classes & numDigitTable.classes[last] & NumHexClass;
    if (last == 'H' || last == 'h') {
        value = r.value16;
        valid = r.classes & NumHexClass;
    } else if (last == 'B' || last == 'b') {
        value = r.value2;
        valid = r.classes & NumBinaryClass;
    }
    ok = valid != 0;
    return ok ? value : NumFailValue;
}
void NumGroupDigits(Str text);
void NumFormatGrouped(Dword value, Dword radix, Str out);
void NumUngroup(Str text);
