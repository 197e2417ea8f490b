// Measuring, filling, case and trimming.
#include <cstring>

#include "core/str.h"
#include "core/variant.h"

namespace {

// The bytes of StrBlankSet, tested without walking the set.
Word IsBlank(Byte b) { return b == 0x20 || b == 0x09; }

}  // namespace

// The count comes from the build: conform-a fills its whole buffers.
void StrFillCr(Str buffer) {
    Dword n = buildVariant->fillCrCount;
    for (Dword i = 0; i < n && i < buffer.size; i++) buffer.at[i] = CR;
}

// The CR itself is counted, so b = CR gives 1.
Word StrCountChar(CStr s, Byte b) {
    Word count = 0;
    for (Dword i = 0;; i++) {
        Byte c = StrGet(s, i);
        if (c == b) count++;
        if (c == CR) return count;
    }
}

void StrBlank(Str s) {
    Dword n = StrLen(s);
    for (Dword i = 0; i < n; i++) s.at[i] = ' ';
}

// 60h is taken as a lower-case letter here (it becomes 40h); StrUpperChar
// starts at 'a'.
void StrUpper(Str s) {
    Dword n = StrLen(s);
    for (Dword i = 0; i < n; i++)
        if (s.at[i] >= 0x60 && s.at[i] <= 0x7A) s.at[i] -= 0x20;
}

void StrLower(Str s) {
    Dword n = StrLen(s);
    for (Dword i = 0; i < n; i++)
        if (s.at[i] >= 0x41 && s.at[i] <= 0x5A) s.at[i] += 0x20;
}

Word StrUpperChar(Byte b) { return b >= 0x61 && b <= 0x7A ? Word(b - 0x20) : Word(b); }

Word StrLowerChar(Byte b) { return b >= 0x41 && b <= 0x5A ? Word(b + 0x20) : Word(b); }

// The rest, CR included, moves to the start; what lies after the new CR
// keeps its old bytes.
void StrTrimLeft(Str s) {
    Dword n = StrLen(s);
    Dword c = 0;
    while (c < n && IsBlank(s.at[c])) c++;
    if (c == 0) return;
    // A buffer without CR reads one past its end as CR, so the moved text
    // always ends with one.
    std::memmove(s.at, s.at + c, n - c);
    s.at[n - c] = CR;
}

// CR, NUL goes after the last byte kept, also when nothing was trimmed.
void StrTrimRight(Str s) {
    Dword end = StrLen(s);
    while (end > 0 && IsBlank(s.at[end - 1])) end--;
    StrPut(s, end, CR);
    StrPut(s, end + 1, 0);
}
