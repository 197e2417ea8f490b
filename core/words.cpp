// The word finders, word deletion and matching, word reversal, tokens and
// path elements.
#include "core/words.h"

#include "core/str_bounds.h"

namespace {

Word IsSeparator(CStr set, Byte b) { return b == CR || StrIsInSet(set, b); }

// The length of the word that starts at offset `at` of s.
Dword WordLength(CStr s, Dword at, CStr set) {
    Dword n = 0;
    while (!IsSeparator(set, StrGet(s, at + n))) n++;
    return n;
}

// Copies the run of bytes at `at` that ends at a separator into d, ended by
// CR, NUL; gives the byte that ended it.
Byte CopyWord(CStr s, Dword at, CStr set, Str d) {
    Dword n = WordLength(s, at, set);
    for (Dword i = 0; i < n && i < StrRoom(d); i++) d.at[i] = s.at[at + i];
    StrEndCrNul(d, n);
    return StrGet(s, at + n);
}

// The word finder over a separator set. Each word found overwrites the one
// before in d, so with fewer than k words d keeps the last one. Word 0 never
// exists: d empty, status -1, offset the length of s.
void FindWord(CStr s, Word k, CStr set, Str d, Word& offset, SWord& status) {
    Dword i = 0;
    Dword words = 0;
    offset = Word(StrLen(s));
    StrEndCrNul(d, 0);
    if (k == 0) {
        status = -1;
        return;
    }
    for (;;) {
        while (StrIsInSet(set, StrGet(s, i))) i++;
        if (StrGet(s, i) == CR) break;
        words++;
        offset = Word(i);
        Byte ender = CopyWord(s, i, set, d);
        if (words == k) {
            status = ender == CR ? 0 : 1;
            return;
        }
        if (ender == CR) break;
        i += WordLength(s, i, set);
    }
    int shortBy = int(words) - int(k);
    status = SWord(shortBy < -32768 ? -32768 : shortBy);
}

SWord DeleteWord(Str s, Word k, CStr set, Str d) {
    Word offset = 0;
    SWord status = 0;
    FindWord(s, k, set, d, offset, status);
    if (status >= 0) StrDeleteRange(s, Word(offset + 1), Word(WordLength(s, offset, set)));
    return status;
}

// Each word goes to resultBuffer and is compared there with t, exactly or
// with the case fold.
void MatchWord(CStr s, CStr t, CStr set, Word noCase, Word& found, Word& offset) {
    Str word = StrOf(resultBuffer);
    Dword place = 0;
    found = 0;
    for (;;) {
        Word at = 0;
        SWord status = 0;
        FindWord(StrFrom(s, Word(place)), 1, set, word, at, status);
        if (status < 0) break;
        place += at;
        Dword n = WordLength(s, place, set);
        Word equal = noCase ? StrEqualNoCase(word, t) : StrEqual(word, t);
        if (n <= StrRoom(word) && equal) {
            found = 1;
            offset = Word(place);
            return;
        }
        if (status == 0) break;
        place += n;
    }
    offset = Word(StrLen(s));
}

}  // namespace

void StrWord(CStr s, Word k, Str d, Word& offset, SWord& status) {
    FindWord(s, k, StrOf(StrBlankSet), d, offset, status);
}

void StrWordPunct(CStr s, Word k, Str d, Word& offset, SWord& status) {
    FindWord(s, k, StrOf(StrPunctSet), d, offset, status);
}

SWord StrDeleteWord(Str s, Word k, Str d) { return DeleteWord(s, k, StrOf(StrBlankSet), d); }

SWord StrDeleteWordPunct(Str s, Word k, Str d) { return DeleteWord(s, k, StrOf(StrPunctSet), d); }

void StrFindWordNoCase(CStr s, CStr t, Word& found, Word& offset) {
    MatchWord(s, t, StrOf(StrBlankSet), 1, found, offset);
}

void StrFindWordPunctNoCase(CStr s, CStr t, Word& found, Word& offset) {
    MatchWord(s, t, StrOf(StrPunctSet), 1, found, offset);
}

void StrFindWord(CStr s, CStr t, Word& found, Word& offset) {
    MatchWord(s, t, StrOf(StrBlankSet), 0, found, offset);
}

void StrFindWordPunct(CStr s, CStr t, Word& found, Word& offset) {
    MatchWord(s, t, StrOf(StrPunctSet), 0, found, offset);
}

void StrReverseWords(Str s) {
    CStr set = StrOf(StrPunctSet);
    Dword i = 0;
    for (;;) {
        while (StrIsInSet(set, StrGet(s, i))) i++;
        if (StrGet(s, i) == CR) return;
        Dword n = WordLength(s, i, set);
        StrReverse(Str{s.at + i, Word(n)});
        i += n;
    }
}

void StrToken(Word k, Str d) {
    CStr line{lineBuffer, StrWorkSize};
    CStr set = StrOf(StrTokenSet);
    Dword i = 0;
    Word count = 0;
    StrEndCrNul(d, 0);
    for (;;) {
        while (StrIsInSet(set, StrGet(line, i))) i++;
        if (StrGet(line, i) == CR) return;
        if (++count == k) {
            CopyWord(line, i, set, d);
            return;
        }
        i += WordLength(line, i, set);
    }
}

namespace {

Word IsPathSeparator(Byte b) { return b == '\\' || b == '/'; }

// Copies element bytes from `at` until a tab, slash, backslash or CR; blanks
// are dropped. Gives the status.
Word CopyPathElement(CStr s, Dword at, Str d) {
    Dword n = 0;
    for (;; at++) {
        Byte c = StrGet(s, at);
        if (c == CR || c == '\t' || IsPathSeparator(c)) {
            StrEndCrNul(d, n);
            return c != CR;
        }
        if (c == ' ') continue;
        if (n < StrRoom(d)) d.at[n] = c;
        n++;
    }
}

}  // namespace

// While counting, a tab belongs to the element it is in; while copying, it
// ends the element.
Word StrPathElement(CStr s, Word k, Str d) {
    Dword i = 0;
    Word count = 0;
    StrEndCrNul(d, 0);
    for (;;) {
        while (StrIsInSet(StrOf(StrBlankSet), StrGet(s, i))) i++;
        Byte c = StrGet(s, i);
        if (c == CR) return 0;
        if (IsPathSeparator(c)) {
            while (IsPathSeparator(StrGet(s, i))) i++;
            continue;
        }
        if (++count == k) return CopyPathElement(s, i, d);
        while (StrGet(s, i) != CR && !IsPathSeparator(StrGet(s, i))) i++;
    }
}
