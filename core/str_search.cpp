// Searching for bytes and substrings.
#include "core/str.h"

// b is compared before the CR test, so b = CR is found at length + 1.
void StrFindChar(CStr s, Byte b, Word& position, Word& found) {
    for (Dword i = 0;; i++) {
        Byte c = StrGet(s, i);
        if (c == b || c == CR) {
            position = Word(i + 1);
            found = c == b;
            return;
        }
    }
}

// A field ends at the first comma, semicolon or CR; b is compared first, so a
// comma or a semicolon is found at the first such byte.
Word StrHasCharInField(CStr s, Byte b) {
    for (Dword i = 0;; i++) {
        Byte c = StrGet(s, i);
        if (c == b) return 1;
        if (c == ',' || c == ';' || c == CR) return 0;
    }
}

void StrFindSubstring(CStr s, CStr t, Word& position, Word& found) {
    Dword ls = StrLen(s);
    Dword lt = StrLen(t);
    position = 1;
    found = 1;
    if (lt == 0) return;
    for (Dword p = 0; p + lt <= ls; p++) {
        Dword j = 0;
        while (j < lt && s.at[p + j] == t.at[j]) j++;
        if (j == lt) {
            position = Word(p + 1);
            return;
        }
    }
    position = Word(ls + 1);
    found = 0;
}
