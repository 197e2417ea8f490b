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
void NumGroupDigits(Str text);
void NumFormatGrouped(Dword value, Dword radix, Str out);
void NumUngroup(Str text);
