// The seven comparisons: 1 for equal, 0 otherwise. Each walks both strings
// in step; reads past a buffer's end give CR, so every walk ends.
#include "core/str.h"

namespace {

// Two bytes fold together when equal or 20h apart, letters or not.
Word Folds(Byte a, Byte b) {
    Byte d = Byte(a - b);
    return a == b || d == 0x20 || d == 0xE0;
}

Word IsWordEnder(Byte b) { return b == CR || StrIsInSet(StrOf(StrBlankSet), b); }

Word IsPunctEnder(Byte b) { return b == CR || StrIsInSet(StrOf(StrPunctSet), b); }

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

// Exact: the ender of s must be matched by the same byte in t.
Word StrEqualFirstWord(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        if (a != StrGet(t, i)) return 0;
        if (IsWordEnder(a)) return 1;
    }
}

// Without case, any ender matches any other.
Word StrEqualFirstWordNoCase(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        Byte b = StrGet(t, i);
        if (IsWordEnder(a) || IsWordEnder(b)) return IsWordEnder(a) && IsWordEnder(b);
        if (!Folds(a, b)) return 0;
    }
}

Word StrEqualFirstWordPunct(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        if (a != StrGet(t, i)) return 0;
        if (IsPunctEnder(a)) return 1;
    }
}

Word StrEqualFirstWordPunctNoCase(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        Byte b = StrGet(t, i);
        if (IsPunctEnder(a) || IsPunctEnder(b)) return IsPunctEnder(a) && IsPunctEnder(b);
        if (!Folds(a, b)) return 0;
    }
}
