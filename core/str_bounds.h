// Bounded stores shared by the string, word and number operations: where a
// result ends when its buffer is too small for it.
#pragma once

#include <cstdint>

#include "core/types.h"

// The longest string a buffer can hold with its CR.
inline Dword StrRoom(Str d) { return d.size ? d.size - 1u : 0u; }

// Ends a result of n bytes with CR; a result too long for d is cut so that
// the CR is d's last byte.
inline void StrEndCut(Str d, Dword n) {
    if (d.size) d.at[n < StrRoom(d) ? n : StrRoom(d)] = CR;
}

// The CR, NUL ending of built results: cut like StrEndCut, and the NUL only
// where a byte is left for it.
inline void StrEndCrNul(Str d, Dword n) {
    if (!d.size) return;
    Dword end = n < StrRoom(d) ? n : StrRoom(d);
    d.at[end] = CR;
    StrPut(d, end + 1, 0);
}

// 1 when two whole buffers share no byte, so that a copy between them may
// write as it reads.
inline Word StrBuffersApart(CStr a, CStr b) {
    const auto x = reinterpret_cast<std::uintptr_t>(a.at);
    const auto y = reinterpret_cast<std::uintptr_t>(b.at);
    return (x + a.size <= y) | (y + b.size <= x);
}

// StrCopy's two ways: between buffers that StrBuffersApart has shown to
// share no byte, and between buffers that share bytes.
void StrCopyApart(CStr s, Str d);
void StrCopyOverlapping(CStr s, Str d);
