// StrCopy between buffers that share bytes.
#include "core/str.h"
#include "core/str_bounds.h"

// Buffers that share bytes: measured once and copied when the bytes read
// (up to the terminator) and the bytes written (up to the CR) do not
// overlap; otherwise every byte read is tested, as it always has been.
void StrCopyOverlapping(CStr s, Str d) {
    const Dword length = StrLen(s);
    const Dword n = length < StrRoom(d) ? length : StrRoom(d);
    const Word span = static_cast<Word>(n + 1);  // n is at most the room, so n + 1 fits
    if (StrBuffersApart(CStr{s.at, span}, CStr{d.at, span})) {
        for (Dword i = 0; i < n; i++) d.at[i] = s.at[i];
        StrEndCut(d, n);
        return;
    }
    Dword i = 0;
    for (; i < StrRoom(d) && StrGet(s, i) != CR; i++) d.at[i] = s.at[i];
    StrEndCut(d, i);
}

