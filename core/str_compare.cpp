// The seven comparisons: 1 for equal, 0 otherwise. Each walks both strings
// in step; reads past a buffer's end give CR, so every walk ends.
#include <cstdint>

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

// Eight bytes at a time, each byte a lane: the top bit of every lane of x
// that is 0, every lane on its own (no carry leaves a lane).
const std::uint64_t LaneLow = 0x7F7F7F7F7F7F7F7Fu;
const std::uint64_t LaneTop = 0x8080808080808080u;
const std::uint64_t LaneOnes = 0x0101010101010101u;

std::uint64_t ZeroLanes(std::uint64_t x) { return ~(((x & LaneLow) + LaneLow) | x) & LaneTop; }

// a - b in every lane, modulo 256: the top bit set before the subtraction
// keeps its borrow inside the lane, then is put right.
std::uint64_t LaneDifference(std::uint64_t a, std::uint64_t b) {
    return ((a | LaneTop) - (b & LaneLow)) ^ ((a ^ ~b) & LaneTop);
}

// The lanes where the no-case walk stops: a CR on either side, or bytes
// that do not fold together (a difference other than 0, 20h and E0h).
std::uint64_t NoCaseStops(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t d = LaneDifference(a, b);
    const std::uint64_t folds = ZeroLanes(d) | ZeroLanes(d ^ (0x20 * LaneOnes)) | ZeroLanes(d ^ (0xE0 * LaneOnes));
    return (~folds & LaneTop) | ZeroLanes(a ^ (CR * LaneOnes)) | ZeroLanes(b ^ (CR * LaneOnes));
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
        const std::uint64_t a = GroupLoad(s.at + i);
        const std::uint64_t b = GroupLoad(t.at + i);
        const std::uint64_t stops = NoCaseStops(a, b);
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
