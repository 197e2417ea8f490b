// Editing in place: replace, remove, reverse, insert, delete, truncate,
// overwrite and fill. A string that grows past its buffer is cut so that its
// CR is the buffer's last byte.
#include "core/str.h"
#include "core/str_bounds.h"

namespace {

// A 1-based insert position brought into 1 to length + 1; the offset it names.
Dword InsertOffset(Dword length, Word p) {
    if (p < 1) return 0;
    return p - 1u < length ? p - 1u : length;
}

// The buffered inserts keep the tail from offset `at` in resultBuffer while
// they write; it goes back behind the inserted bytes, which end at `end`, or
// s is cut where they pass its buffer.
void SaveTail(Str s, Dword at) { StrCopy(StrFrom(s, Word(at)), StrOf(resultBuffer)); }

void RestoreTail(Str s, Dword end) {
    if (end < s.size)
        StrCopy(StrOf(resultBuffer), StrFrom(s, Word(end)));
    else
        StrEndCut(s, end);
}

}  // namespace

// CR is never replaced: the walk stops at it.
void StrReplaceChar(Str s, Byte oldByte, Byte newByte) {
    Dword n = StrLen(s);
    for (Dword i = 0; i < n; i++)
        if (s.at[i] == oldByte) s.at[i] = newByte;
}

// Each removal moves the rest of the string, CR included, one place left, so
// the places between the new CR and the old one all end up CR.
void StrRemoveChar(Str s, Byte b) {
    Dword n = StrLen(s);
    Dword kept = 0;
    for (Dword i = 0; i < n; i++)
        if (s.at[i] != b) s.at[kept++] = s.at[i];
    for (Dword i = kept; i < n; i++) s.at[i] = CR;
}

void StrReverse(Str s) {
    Dword n = StrLen(s);
    for (Dword front = 0, back = n; front + 1 < back; front++, back--) {
        Byte c = s.at[front];
        s.at[front] = s.at[back - 1];
        s.at[back - 1] = c;
    }
}

// The tail from the CR back to p moves right, then t goes into the gap. t
// must not lie inside s.
void StrInsert(Str s, CStr t, Word p) {
    Dword n = StrLen(s);
    Dword lt = StrLen(t);
    Dword at = InsertOffset(n, p);
    for (Dword i = n + 1; i-- > at;) StrPut(s, i + lt, StrGet(s, i));
    for (Dword j = 0; j < lt; j++) StrPut(s, at + j, t.at[j]);
    if (n + lt > StrRoom(s)) StrEndCut(s, n + lt);
}

// At the end only the CR moves: where t fits, the CR goes behind where t
// will end and t is copied in front of it, as the insert does; a t too long
// for the room left goes the insert's way. When t lies outside s's buffer,
// both come to the copy of t behind s's text, cut so that the CR is s's
// last byte, and t is measured as it is copied.
void StrAppend(Str s, CStr t) {
    const Dword n = StrLen(s);
    if (n < s.size && StrBuffersApart(s, t)) {
        StrCopyApart(t, StrFrom(s, Word(n)));
        return;
    }
    const Dword lt = StrLen(t);
    if (n + lt >= s.size || n + 1 > 0xFFFF) {
        StrInsert(s, t, Word(n + 1));
        return;
    }
    s.at[n + lt] = CR;
    for (Dword j = 0; j < lt; j++) s.at[n + j] = t.at[j];
}

// The tail goes to resultBuffer, t with its CR to p, then the tail behind it.
void StrInsertBuffered(Str s, CStr t, Word p) {
    Dword at = InsertOffset(StrLen(s), p);
    Dword lt = StrLen(t);
    SaveTail(s, at);
    StrCopy(t, StrFrom(s, Word(at)));
    RestoreTail(s, at + lt);
}

void StrInsertFill(Str s, Byte b, Word n, Word p) {
    if (n == 0) return;
    Dword at = InsertOffset(StrLen(s), p);
    SaveTail(s, at);
    for (Dword j = 0; j < n && at + j < s.size; j++) s.at[at + j] = b;
    RestoreTail(s, at + n);
}

// A range that passes the CR stops at it; p outside the string removes nothing.
void StrDeleteRange(Str s, Word p, Word n) {
    Dword len = StrLen(s);
    if (p < 1 || p > len || n == 0) return;
    Dword at = p - 1u;
    Dword count = n < len - at ? n : len - at;
    for (Dword i = at + count; i <= len; i++) StrPut(s, i - count, StrGet(s, i));
}

// n at or above the length leaves s as it is.
void StrTruncate(Str s, Dword n) {
    if (n < StrLen(s)) s.at[n] = CR;
}

// Bytes of t that would reach the CR of s are dropped.
void StrOverwrite(Str s, CStr t, Word p) {
    Dword len = StrLen(s);
    Dword lt = StrLen(t);
    if (p < 1) return;
    for (Dword j = 0; j < lt && p - 1u + j < len; j++) s.at[p - 1u + j] = t.at[j];
}

Word StrDeleteSubstring(Str s, CStr t) {
    Word position = 0;
    Word found = 0;
    StrFindSubstring(s, t, position, found);
    if (found) StrDeleteRange(s, position, Word(StrLen(t)));
    return found;
}

// Starts over after each deletion, so occurrences that a deletion forms go
// too.
void StrDeleteAllSubstrings(Str s, CStr t) {
    if (StrLen(t) == 0) return;
    while (StrDeleteSubstring(s, t)) {
    }
}

// Positions p to p + n - 1, p first, never at or past the CR.
void StrFillAt(Str s, Byte b, Word p, Word n) {
    Dword len = StrLen(s);
    if (p < 1) return;
    for (Dword j = 0; j < n && p - 1u + j < len; j++) s.at[p - 1u + j] = b;
}
