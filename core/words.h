// Words, tokens and path elements: the word operations built on StrWord and
// the comparisons of str.h. Copied words, tokens and elements end with CR,
// NUL, cut to the destination as str.h describes.
#pragma once

#include "core/str.h"

// As StrWord, with the bytes of StrPunctSet as separators: status 1 when one
// of them ended word k, 0 when the CR did, negative for fewer words.
void StrWordPunct(CStr s, Word k, Str d, Word& offset, SWord& status);

// Word k of s into d and its bytes removed from s (the separators around it
// stay); the result is the word finder's status. With fewer than k words s
// is left as it is and d holds the last word.
SWord StrDeleteWord(Str s, Word k, Str d);
SWord StrDeleteWordPunct(Str s, Word k, Str d);

// The first word equal to t: found 1 and its offset in s, or 0 and the
// length of s. Words go through resultBuffer (t must not lie there); a word
// too long for it matches nothing.
void StrFindWordNoCase(CStr s, CStr t, Word& found, Word& offset);
void StrFindWordPunctNoCase(CStr s, CStr t, Word& found, Word& offset);
void StrFindWord(CStr s, CStr t, Word& found, Word& offset);
void StrFindWordPunct(CStr s, CStr t, Word& found, Word& offset);

// Every word (StrPunctSet separators) reversed in place.
void StrReverseWords(Str s);

// The token separators of StrToken.
inline constexpr Byte StrTokenSet[] = {0x20, 0x2C, 0x3B, 0x2E, 0x5C, 0x2F, 0x09};

// Token k of the text in lineBuffer into d; empty when there is none.
void StrToken(Word k, Str d);

// Element k of the path s into d, without its blanks; 1 when a backslash,
// slash or tab ended it, 0 when the CR did or there is no element k.
Word StrPathElement(CStr s, Word k, Str d);
