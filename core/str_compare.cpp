// The seven comparisons: 1 for equal, 0 otherwise. Each walks both strings
// in step; reads past a buffer's end give CR, so every walk ends.

#include "core/byte_group.h"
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

// The marks of the bytes of g that equal b, every one of them exact: the
// stops below are tested at every byte, not only at the lowest.
ByteGroup ExactMarks(ByteGroup g, Byte b) { return GroupMarkBelow(g ^ GroupEachByte(b), 1); }

// a - b in every byte, modulo 256: the high bit set before the subtraction
// keeps its borrow inside the byte, then is put right.
ByteGroup ByteDifferences(ByteGroup a, ByteGroup b) {
    return ((a | ByteGroupHighBits) - (b & ~ByteGroupHighBits)) ^ ((a ^ ~b) & ByteGroupHighBits);
}

// The bytes where the no-case walk stops: a CR on either side, or bytes
// that do not fold together (a difference other than 0, 20h and E0h).
ByteGroup NoCaseStops(ByteGroup a, ByteGroup b) {
    const ByteGroup d = ByteDifferences(a, b);
    const ByteGroup folds = ExactMarks(d, 0) | ExactMarks(d, 0x20) | ExactMarks(d, 0xE0);
    return (~folds & ByteGroupHighBits) | ExactMarks(a, CR) | ExactMarks(b, CR);
}

}  // namespace

Word StrEqual(CStr s, CStr t) {
    for (Dword i = 0;; i++) {
        Byte a = StrGet(s, i);
        if (a != StrGet(t, i)) return 0;
        if (a == CR) return 1;
    }
}

// Where both buffers have 8 bytes left, 8 are compared at once: at the
// first lane where the walk would stop, the bytes are equal only when both
// are CR (bytes that do not fold are never equal).
Word StrEqualNoCase(CStr s, CStr t) {
    Dword i = 0;
    for (; i + 8 <= s.size && i + 8 <= t.size; i += 8) {
        const ByteGroup stops = NoCaseStops(GroupLoad(s.at + i), GroupLoad(t.at + i));
        if (stops != 0) {
            const Dword k = GroupBytesBefore(stops);
            return s.at[i + k] == t.at[i + k];
        }
    }
    for (;; i++) {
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
