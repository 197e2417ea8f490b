// The CR-string library. Positions count from 1, offsets from 0; a search
// that finds nothing gives the length plus 1. Every operation stays inside
// the buffers it is handed (see Str in types.h):
// - a string that grows past its buffer (insert, append, fill) is cut so that
//   its CR is the buffer's last byte; a copy into a destination that is too
//   small is cut the same way; copies without a terminator stop at its size;
// - a terminator stored after text already in place (StrTrimRight,
//   StrTruncate) is written only inside the buffer, and the NUL of a CR, NUL
//   ending is dropped when no byte is left for it;
// - insert positions outside 1 to length + 1 are brought to the nearer end;
//   a delete, overwrite, fill or mid copy that starts outside the string
//   does nothing (an empty string for the copy), and one that would pass
//   the CR stops at it.
// The measuring, copying and comparing operations read eight bytes at a
// time, so they may read any byte of a buffer up to its size, past the CR:
// a buffer's size must be the size it really has.
#pragma once

#include "core/byte_group.h"
#include "core/types.h"
#include "pc/memory.h"

// The separator sets of the word finders.
inline constexpr Byte StrBlankSet[] = {0x20, 0x09};
inline constexpr Byte StrPunctSet[] = {0x20, 0x09, 0x2C, 0x2E, 0x22, 0x28, 0x29,
                                       0x3F, 0x21, 0x27, 0x3A, 0x5B, 0x5D};

// 1 when b is one of the bytes of a separator set (every byte of the
// buffer counts, CR included).
Word StrIsInSet(CStr set, Byte b);

// The two shared 255-byte work buffers, CR-filled before the run.
const Word StrWorkSize = 255;
extern Byte lineBuffer[StrWorkSize];
extern Byte resultBuffer[StrWorkSize];

// Measuring and filling.
// Inline: the steps that call it most measure short texts. A buffer of 8
// bytes or more is read a byte group at a time (core/byte_group.h), the
// last group overlapping the one before it, so a text shorter than 8 costs
// one test that seldom fails; a smaller buffer is read byte by byte.
inline Dword StrLen(CStr s) {
    if (s.size < 8) {
        Dword n = 0;
        while (n < s.size && s.at[n] != CR) n++;
        return n;
    }
    Dword at = 0;
    for (; at + 8 < s.size; at += 8) {
        const Dword k = GroupBytesBefore(GroupMarkBytes(GroupLoad(s.at + at), CR));
        if (k < 8) return at + k;
    }
    at = s.size - 8u;
    return at + GroupBytesBefore(GroupMarkBytes(GroupLoad(s.at + at), CR));
}
void StrFillCr(Str buffer);
Word StrCountChar(CStr s, Byte b);
void StrBlank(Str s);

// Case.
void StrUpper(Str s);
void StrLower(Str s);
Word StrUpperChar(Byte b);
Word StrLowerChar(Byte b);

// Trimming.
void StrTrimLeft(Str s);
void StrTrimRight(Str s);

// Searching.
void StrFindChar(CStr s, Byte b, Word& position, Word& found);
Word StrHasCharInField(CStr s, Byte b);
void StrFindSubstring(CStr s, CStr t, Word& position, Word& found);

// Editing in place.
void StrReplaceChar(Str s, Byte oldByte, Byte newByte);
void StrRemoveChar(Str s, Byte b);
void StrReverse(Str s);
void StrInsert(Str s, CStr t, Word p);
void StrAppend(Str s, CStr t);
void StrInsertBuffered(Str s, CStr t, Word p);
void StrInsertFill(Str s, Byte b, Word n, Word p);
void StrDeleteRange(Str s, Word p, Word n);
void StrTruncate(Str s, Dword n);
void StrOverwrite(Str s, CStr t, Word p);
Word StrDeleteSubstring(Str s, CStr t);
void StrDeleteAllSubstrings(Str s, CStr t);
void StrFillAt(Str s, Byte b, Word p, Word n);  // positions p to p + n - 1

// Comparisons: 1 for equal, 0 otherwise.
Word StrEqual(CStr s, CStr t);
Word StrEqualNoCase(CStr s, CStr t);
Word StrEqualUpper(Str s, Str t);
Word StrEqualFirstWord(CStr s, CStr t);
Word StrEqualFirstWordNoCase(CStr s, CStr t);
Word StrEqualFirstWordPunct(CStr s, CStr t);
Word StrEqualFirstWordPunctNoCase(CStr s, CStr t);

// Copies.
void StrCopy(CStr s, Str d);
void StrCopyMid(CStr s, Word p, Word n, Str d);  // n = 0: the empty string
void StrCopyBytes(CStr source, Str d, Dword n);
void StrCopyRaw(CStr source, Str d);

// The word finder: word k (from 1) into d; offset of that word in s; status
// 1 (a blank or tab ended it), 0 (the CR ended it) or negative (fewer words:
// their count less k, d holding the last). Word 0 never exists: d empty,
// offset the length of s, status -1.
void StrWord(CStr s, Word k, Str d, Word& offset, SWord& status);

// Cell text, read from far memory.
void StrFromCells(pc::FarPtr cells, Str d, Dword n);
Word StrEqualCellsNoCase(pc::FarPtr cells, Dword n, CStr t);
void StrCellsToLineBuffer(pc::FarPtr cells);
Word StrFindCellChar(CStr cells, Byte b, Word m, Word limit);
