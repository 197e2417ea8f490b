// Number text: digit classes and conversions, the syntax of source numbers
// and their parsing.
#include "core/num.h"

#include "core/str.h"

Word NumIsDigit(Byte c) { return c >= '0' && c <= '9'; }

// Only upper-case letters are digits.
Word NumIsHexDigit(Byte c) { return NumIsDigit(c) || (c >= 'A' && c <= 'F'); }

Word NumIsLetterRange(Byte c) { return c >= 0x41 && c <= 0x7F; }

Word NumIsTextChar(Byte c) { return c >= 0x1E && c <= 0x7F; }

namespace {

// Every byte above '9' is mapped by the same subtraction, so '@' gives 9.
// Written as arithmetic, so that no branch depends on the byte.
constexpr Byte DigitValueOf(Byte c) { return Byte(c - 0x30 - 7 * (c > '9')); }

}  // namespace

Byte NumDigitValue(Byte c) { return DigitValueOf(c); }

Byte NumDigitChar(Byte v) { return Byte(v > 9 ? v + 0x37 : v + 0x30); }

namespace {

Word IsHexSuffix(Byte c) { return c == 'H' || c == 'h'; }

Word IsBinarySuffix(Byte c) { return c == 'B' || c == 'b'; }

// The digit classes a byte belongs to, as bits, and its digit value: a
// table made at compile time, so that the parse takes both for a byte with
// one look-up each.
const Byte HexClass = 1;
const Byte BinaryClass = 2;

struct DigitTable {
    Byte classes[256];
    Byte value[256];
};

constexpr DigitTable MakeDigitTable() {
    DigitTable table{};
    for (Word c = '0'; c <= '9'; c++) table.classes[c] = HexClass;
    for (Word c = 'A'; c <= 'F'; c++) table.classes[c] = HexClass;
    table.classes['0'] = HexClass | BinaryClass;
    table.classes['1'] = HexClass | BinaryClass;
    for (Word c = 0; c < 256; c++) table.value[c] = DigitValueOf(static_cast<Byte>(c));
    return table;
}
constexpr DigitTable digitTable = MakeDigitTable();

}  // namespace

Word NumIsNumber(CStr text) {
    Word ok = 0;
    NumParse(text, 10, ok);
    return ok;
}

// A trailing B always means radix 2, so '12B' and '0AB' are no numbers.
// Digits are not checked against the radix, and the value wraps at 32 bits.
// A text that is no number gives NumFailValue, which callers that skip ok
// go on with. The value is the sum of each digit times the radix to the
// power of its place; Horner's rule gives the same sum, modulo 2^32, in
// the one walk that also checks the syntax. That walk gathers what each
// reading needs: each byte joins the classes and the values in radix 16, 2
// and the default radix when the byte after it is read, so at the CR they
// hold all bytes but the last, which decides. The walk starts with a '0'
// before the text, which changes neither the classes nor the values.
Dword NumParse(CStr text, Dword defaultRadix, Word& ok) {
    ok = 0;
    if (StrGet(text, 0) > '9') return NumFailValue;
    Byte before = '0';
    Byte classes = HexClass | BinaryClass;
    Dword value16 = 0;
    Dword value2 = 0;
    Dword valueDefault = 0;
    Dword i = 0;
    for (; i < text.size && text.at[i] != CR; i++) {
        const Byte digit = digitTable.value[before];
        classes &= digitTable.classes[before];
        value16 = value16 * 16 + digit;
        value2 = value2 * 2 + digit;
        valueDefault = valueDefault * defaultRadix + digit;
        before = text.at[i];
    }
    if (i == 0) return NumFailValue;
    const Byte last = before;
    Dword value = valueDefault * defaultRadix + digitTable.value[last];
    Byte valid = classes & digitTable.classes[last] & HexClass;
    if (IsHexSuffix(last)) {
        value = value16;
        valid = classes & HexClass;
    } else if (IsBinarySuffix(last)) {
        value = value2;
        valid = classes & BinaryClass;
    }
    ok = valid != 0;
    return ok ? value : NumFailValue;
}
