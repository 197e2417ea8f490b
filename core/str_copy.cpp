// The copies. Those that end with CR are cut so that the CR is the
// destination's last byte; those without a terminator stop at its size.
#include <cstdint>

#include "core/byte_group.h"
#include "core/str.h"
#include "core/str_bounds.h"

namespace {

// The 8 bytes at s up to their first CR, that CR included, go to d; the
// others of d keep what they hold. 1 when a CR was among them. The lowest
// bits of the CR bits up to the first set one cover the bytes to copy, or
// all 8 when none is set.
Word CopyBlockOf8(const Byte* s, Byte* d) {
    const std::uint64_t w = GroupLoad(s);
    const std::uint64_t cr = GroupMarkBytes(w, CR);
    const std::uint64_t copied = cr ^ (cr - 1);
    const std::uint64_t out = (w & copied) | (GroupLoad(d) & ~copied);
    GroupStore(d, out);
    return cr != 0;
}

}  // namespace

// The text is copied as it is measured, up to the limit that the source's
// size or the destination's room sets: 8 bytes at a time where the limit
// allows it, the last 8 overlapping the block before them (whose bytes are
// only copied again).
void StrCopyApart(CStr s, Str d) {
    const Dword limit = s.size < StrRoom(d) ? s.size : StrRoom(d);
    Dword at = 0;
    if (limit < 8) {
        for (; at < limit && s.at[at] != CR; at++) d.at[at] = s.at[at];
        StrEndCut(d, at);
        return;
    }
    for (; at + 8 < limit; at += 8)
        if (CopyBlockOf8(s.at + at, d.at + at)) return;  // its CR is copied
    at = limit - 8;
    if (!CopyBlockOf8(s.at + at, d.at + at)) d.at[limit] = CR;
}

// The two ways lie in functions of their own, so that the test between
// them is all that a copy runs before its way.
void StrCopy(CStr s, Str d) {
    if (StrBuffersApart(s, d)) {
        StrCopyApart(s, d);
        return;
    }
    StrCopyOverlapping(s, d);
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
