// The seven comparisons: 1 for equal, 0 otherwise. Each walks both strings
// in step; reads past a buffer's end give CR, so every walk ends.
#include "core/str.h"

namespace {

// Two bytes fold together when equal or 20h apart, letters or not.
Word Folds(Byte a, Byte b) {
    Byte d = Byte(a - b);
    return a == b || d == 0x20 || d == 0xE0;
}

// A first word ends at CR or at a byte of the ender set.
Word IsEnder(Byte b, CStr enders) { return b == CR || StrIsInSet(enders, b); }

// Exact: the ender of s must be matched by the same byte in t.
Word EqualFirstWord(CStr s, CStr t, CStr enders) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        if (a != StrGet(t, i)) return 0;
        if (IsEnder(a, enders)) return 1;
    }
}

// Without case, any ender matches any other.
Word EqualFirstWordNoCase(CStr s, CStr t, CStr enders) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        Byte b = StrGet(t, i);
        if (IsEnder(a, enders) || IsEnder(b, enders)) return IsEnder(a, enders) && IsEnder(b, enders);
        if (!Folds(a, b)) return 0;
    }
}

}  // namespace

Word StrEqual(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        if (a != StrGet(t, i)) return 0;
        if (a == CR) return 1;
    }
}

Word StrEqualNoCase(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        Byte b = StrGet(t, i);
        if (a == CR || b == CR) return a == b;
        if (!Folds(a, b)) return 0;
    }
}

// Both strings stay upper-cased.
Word StrEqualUpper(Str s, Str t) {
    StrUpper(s);
    StrUpper(t);
    return StrEqualNoCase(s, t);
}

Word StrEqualFirstWord(CStr s, CStr t) { return EqualFirstWord(s, t, StrOf(StrBlankSet)); }

Word StrEqualFirstWordNoCase(CStr s, CStr t) { return EqualFirstWordNoCase(s, t, StrOf(StrBlankSet)); }

Word StrEqualFirstWordPunct(CStr s, CStr t) { return EqualFirstWord(s, t, StrOf(StrPunctSet)); }

Word StrEqualFirstWordPunctNoCase(CStr s, CStr t) { return EqualFirstWordNoCase(s, t, StrOf(StrPunctSet)); }
