// The first steps of a line: tokens, a repeat or lock prefix, size keywords
// and blank removal.
#include <cstring>

#include "core/str.h"
#include "core/str_bounds.h"
#include "encoder/steps.h"

static Word EncIsBlank(Byte c) { return c == ' ' || c == '\t' ? 1 : 0; }

// What a byte of the line can end: bit 0 the mnemonic (a blank or a tab),
// bit 1 every token (a comma), bit 2 the line (';' or CR). Every later token
// ends only at a comma, so "WORD PTR [BX]" stays one token.
const Byte EncEndsMnemonic = 1;
const Byte EncEndsAnyToken = 2;
const Byte EncEndsTheLine = 4;

struct LineByteClasses {
    Byte of[256];
};

static constexpr LineByteClasses EncClassifyLineBytes() {
    LineByteClasses classes{};
    classes.of[' '] = EncEndsMnemonic;
    classes.of['\t'] = EncEndsMnemonic;
    classes.of[','] = EncEndsAnyToken;
    classes.of[';'] = EncEndsTheLine;
    classes.of[CR] = EncEndsTheLine;
    return classes;
}
static constexpr LineByteClasses lineByteClasses = EncClassifyLineBytes();

// The line's byte at i; past its buffer the line reads as CR.
static Byte EncLineByte(Word i) { return i < SourceLineSize ? sourceLine[i] : CR; }

static Word EncEndsLine(Byte c) { return lineByteClasses.of[c] & EncEndsTheLine ? 1 : 0; }

// Copies the token that begins at offset i of the line into the slot while it
// is scanned: the first byte always belongs to it (so a comma right after an
// ender begins the next one), then every byte up to one of `enders`. Bytes
// past the slot's last character are not copied, so the slot keeps its CR.
// Gives the offset of the ender.
static Word EncCopyToken(Word i, Byte enders, Byte* slot) {
    const Word lastCharInSlot = EncSlotSize - 1;
    Word n = 0;
    Byte c = EncLineByte(i);
    do {
        if (n < lastCharInSlot) slot[n] = c;
        ++n;
        c = EncLineByte(++i);
    } while ((lineByteClasses.of[c] & enders) == 0);
    return i;
}

Word EncTokenise() {
    Word i = 0;
    Word count = 0;
    for (Word slot = EncSlotOperand1; slot <= EncSlotSpare; ++slot) {
        while (EncIsBlank(EncLineByte(i))) ++i;
        if (EncEndsLine(EncLineByte(i))) break;
        ++count;
        const Byte enders = slot == EncSlotOperand1 ? EncEndsMnemonic | EncEndsAnyToken | EncEndsTheLine
                                                    : EncEndsAnyToken | EncEndsTheLine;
        i = EncCopyToken(i, enders, EncSlot(slot).at);
        if (EncEndsLine(EncLineByte(i))) break;
        ++i;  // the ender
    }
    // Tokens after the spare slot have no room; they are neither kept nor counted.
    return count;
}

// The prefix words in the order of comparison, each with its byte.
const Byte EncPrefixWordCount = 6;
static const Byte prefixBytes[EncPrefixWordCount] = {0xF3, 0xF3, 0xF3, 0xF2, 0xF2, 0xF0};

void EncTakePrefix(Word count) {
    EncoderState& st = encoderState;
    // Every prefix word begins with R or L, so a mnemonic whose first byte
    // folds with neither is none of them.
    const Byte first = EncSlot(EncSlotOperand1).at[0];
    const Byte w = EncFolds(first, 'R') || EncFolds(first, 'L')
                       ? EncFindWordAmongFirst(EncSlot(EncSlotOperand1), EncPrefixWordCount)
                       : EncPrefixWordCount;
    if (w < EncPrefixWordCount) {
        st.InstructionPrefix = prefixBytes[w];
        // Operand1 to the spare slot move down one slot; the spare is left empty.
        std::memmove(EncSlot(EncSlotPrefix).at, EncSlot(EncSlotOperand1).at,
                     (EncSlotSpare - EncSlotPrefix) * EncSlotSize);
        EncClearSlot(EncSlot(EncSlotSpare));
        --count;
    }
    st.tokenCount = count;
}

// The size and distance keywords in the order of comparison: the keyword,
// CR, zero bytes, and the class in the last byte.
struct SizeKeywordRecord {
    Byte text[7];
    Byte sizeClass;
};
static_assert(sizeof(SizeKeywordRecord) == 8);

template <std::size_t N>
constexpr SizeKeywordRecord EncSizeKeyword(const char (&keyword)[N], Byte sizeClass) {
    static_assert(N <= 7, "keyword and its CR fit in 7 bytes");
    SizeKeywordRecord r{};
    for (std::size_t i = 0; i + 1 < N; ++i) r.text[i] = static_cast<Byte>(keyword[i]);
    r.text[N - 1] = CR;
    r.sizeClass = sizeClass;
    return r;
}

const Byte SizeKeywordCount = 13;
static constexpr SizeKeywordRecord sizeKeywordTable[SizeKeywordCount] = {
    EncSizeKeyword("OFFSET", 0x0D), EncSizeKeyword("SDWORD", 1), EncSizeKeyword("SWORD", 2),
    EncSizeKeyword("FAR", 3),       EncSizeKeyword("NEAR", 4),   EncSizeKeyword("SHORT", 5),
    EncSizeKeyword("TBYTE", 6),     EncSizeKeyword("DWORD", 7),  EncSizeKeyword("QWORD", 8),
    EncSizeKeyword("FWORD", 9),     EncSizeKeyword("BYTE", 0x0A), EncSizeKeyword("WORD", 0x0B),
    EncSizeKeyword("PTR", 0x0C),
};

// The upper-case letter a byte folds together with as StrEqualNoCase folds
// (equal, or 20h apart), or 0 for a byte that folds with none.
static Byte EncFoldedLetter(Byte c) {
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return static_cast<Byte>(c - 0x20);
    if (c >= 'A' - 0x20 && c <= 'Z' - 0x20) return static_cast<Byte>(c + 0x20);
    return 0;
}

// Whether the word of `length` bytes at `start` equals keyword k as
// StrEqualNoCase compares (a word holds no CR): as long, every byte folding
// together with the keyword's.
static Word EncWordIsKeyword(CStr text, Word start, Word length, Byte k) {
    const Byte* keyword = sizeKeywordTable[k].text;
    for (Word i = 0; i < length; ++i)
        if (keyword[i] == CR || !EncFolds(StrGet(text, start + i), keyword[i])) return 0;
    return keyword[length] == CR ? 1 : 0;
}

// The keywords that a word of a given first letter and length can be,
// found at compile time: the first of them in the order of comparison, and
// after each keyword the next of the same letter and length (SWORD, SHORT);
// SizeKeywordCount ends a chain.
const Word SizeKeywordLongest = 7;
struct SizeKeywordIndex {
    Byte first[26][SizeKeywordLongest + 1];
    Byte next[SizeKeywordCount];
};

static constexpr Word EncSizeKeywordLength(Byte k) {
    Word length = 0;
    while (sizeKeywordTable[k].text[length] != CR) ++length;
    return length;
}

static constexpr SizeKeywordIndex EncIndexSizeKeywords() {
    SizeKeywordIndex index{};
    for (auto& lengths : index.first)
        for (Byte& k : lengths) k = SizeKeywordCount;
    for (Byte k = SizeKeywordCount; k > 0; --k) {
        Byte& first = index.first[sizeKeywordTable[k - 1].text[0] - 'A'][EncSizeKeywordLength(k - 1)];
        index.next[k - 1] = first;
        first = static_cast<Byte>(k - 1);
    }
    return index;
}
static constexpr SizeKeywordIndex sizeKeywordIndex = EncIndexSizeKeywords();

// The record index of the keyword that the word at `start` is, or
// SizeKeywordCount. Every keyword begins with a letter, so only those of
// the word's folded first letter and its length are compared, in the order
// of comparison.
static Byte EncFindSizeKeyword(CStr text, Word start, Word length) {
    const Byte letter = EncFoldedLetter(StrGet(text, start));
    if (letter == 0 || length > SizeKeywordLongest) return SizeKeywordCount;
    for (Byte k = sizeKeywordIndex.first[letter - 'A'][length]; k < SizeKeywordCount; k = sizeKeywordIndex.next[k])
        if (EncWordIsKeyword(text, start, length, k)) return k;
    return SizeKeywordCount;
}

// The first word at or after `from` of the text whose CR is at `end`, as
// StrWord finds word 1 of the rest of the text: blanks and tabs before it
// passed over, its start and length. 1 when a blank or tab ends it, 0 when
// the CR does; without a word, 0 with the start at the CR. The word is
// compared where it stands, so it is not copied to wordScratch.
static Word EncNextWord(CStr text, Word from, Word end, Word& start, Word& length) {
    Word i = from;
    while (i < end && EncIsBlank(text.at[i])) ++i;
    start = i;
    while (i < end && !EncIsBlank(text.at[i])) ++i;
    length = static_cast<Word>(i - start);
    return i < end ? 1 : 0;
}

// StrDeleteRange of a word inside the text whose CR is at `end`: the rest of
// the text, its CR included, moves down over the word, and the bytes after
// the new CR keep what they held. One move where the text's length is known.
static void EncDeleteWord(Str slot, Word start, Word length, Word& end) {
    const Word rest = static_cast<Word>(end - start - length);
    std::memmove(slot.at + start, slot.at + start + length, rest);
    StrPut(slot, static_cast<Dword>(start) + rest, CR);
    end = static_cast<Word>(end - length);
}

// StrTrimLeft, then StrTrimRight, of the text whose CR is at `end`.
static void EncTrimBlanks(Str slot, Word end) {
    Word lead = 0;
    while (lead < end && EncIsBlank(slot.at[lead])) ++lead;
    if (lead > 0) {
        std::memmove(slot.at, slot.at + lead, end - lead);
        end = static_cast<Word>(end - lead);
        slot.at[end] = CR;
    }
    while (end > 0 && EncIsBlank(slot.at[end - 1])) --end;
    StrPut(slot, end, CR);
    StrPut(slot, end + 1u, 0);
}

Word EncStripSizeKeywords(Str slot) {
    // A keyword is stripped only when a blank or tab follows it, so a text
    // without either keeps all it holds; its right end is trimmed as below.
    Word end = 0;
    if (!EncHasBlankUpTo(slot, end)) {
        // StrTrimRight of a text without blanks: CR and NUL at its end.
        StrPut(slot, end, CR);
        StrPut(slot, end + 1u, 0);
        return 0;
    }
    // The scan stopped at the first blank; the CR lies further on.
    while (end < slot.size && slot.at[end] != CR) ++end;
    Word position = 0;
    Word sizeClass = 0;
    for (Word pass = 0; pass < 3; ++pass) {
        Word start = 0;
        Word length = 0;
        if (EncNextWord(slot, position, end, start, length) != 1) {
            // The word ends the text, or no word is left: keywords stay.
            position = start;
            continue;
        }
        Byte k = EncFindSizeKeyword(slot, start, length);
        if (k == SizeKeywordCount) {
            position = static_cast<Word>(start + length);
            continue;
        }
        if (pass == 0) sizeClass = sizeKeywordTable[k].sizeClass;
        EncDeleteWord(slot, start, length, end);
        position = start;
    }
    EncTrimBlanks(slot, end);
    return sizeClass;
}

// StrRemoveChar of the blank, then of the tab, in one pass: the bytes kept
// move down and the places between the new CR and the old one become CR.
// Each byte kept is also written to `copy` (at least a slot long) where it
// lands, so that `copy` needs only its CR to end as StrCopy of the result
// leaves it; a slot whose result is not copied is its own copy. Gives the
// length left.
static Word EncRemoveBlanksFrom(Str slot, Str copy) {
    Word kept = 0;
    Word n = 0;
    for (; n < slot.size && slot.at[n] != CR; ++n) {
        const Byte c = slot.at[n];
        slot.at[kept] = c;
        copy.at[kept] = c;
        kept = static_cast<Word>(kept + 1 - EncIsBlank(c));
    }
    for (Word i = kept; i < n; ++i) slot.at[i] = CR;
    return kept;
}

// The mnemonic goes to formName and operand 2 to operandText as they are
// cleaned, each then ended with its CR as StrCopy ends a copy.
void EncRemoveBlanks() {
    StrEndCut(StrOf(encoderState.formName), EncRemoveBlanksFrom(EncTokenSlot(1), StrOf(encoderState.formName)));
    StrEndCut(EncOperandText(), EncRemoveBlanksFrom(EncTokenSlot(2), EncOperandText()));
    for (Word t = 3; t <= 5; ++t) EncRemoveBlanksFrom(EncTokenSlot(t), EncTokenSlot(t));
}
