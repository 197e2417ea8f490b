// The copies. Those that end with CR are cut so that the CR is the
// destination's last byte; those without a terminator stop at its size.
#include <cstdint>

#include "core/str.h"
#include "core/str_bounds.h"

namespace {

// Whether n bytes at a and n bytes at b share no byte.
bool Disjoint(const Byte* a, const Byte* b, Dword n) {
    const auto x = reinterpret_cast<std::uintptr_t>(a);
    const auto y = reinterpret_cast<std::uintptr_t>(b);
    return x + n <= y || y + n <= x;
}

}  // namespace

// Measured once and copied when the bytes read (up to the terminator) and
// the bytes written (up to the CR) do not overlap; an overlapping copy
// tests every byte it reads, as it always has.
void StrCopy(CStr s, Str d) {
    const Dword length = StrLen(s);
    const Dword n = length < StrRoom(d) ? length : StrRoom(d);
    if (Disjoint(s.at, d.at, n + 1)) {
        for (Dword i = 0; i < n; i++) d.at[i] = s.at[i];
        StrEndCut(d, n);
        return;
    }
    Dword i = 0;
    for (; i < StrRoom(d) && StrGet(s, i) != CR; i++) d.at[i] = s.at[i];
    StrEndCut(d, i);
}

// Stops after n bytes (then adds a CR) or after copying the CR. n = 0 and a
// position outside 1 to length + 1 give the empty string: the bytes after
// the CR are no part of s.
void StrCopyMid(CStr s, Word p, Word n, Str d) {
    Dword i = 0;
    if (p >= 1 && p - 1u <= StrLen(s))
        for (; i < n && i < StrRoom(d) && StrGet(s, p - 1u + i) != CR; i++) d.at[i] = s.at[p - 1u + i];
    StrEndCut(d, i);
}

void StrCopyBytes(CStr source, Str d, Dword n) {
    for (Dword i = 0; i < n && i < d.size; i++) d.at[i] = StrGet(source, i);
}

void StrCopyRaw(CStr source, Str d) {
    for (Dword i = 0; i < d.size; i++) {
        Byte c = StrGet(source, i);
        if (c == CR || c == 0) return;
        d.at[i] = c;
    }
}
