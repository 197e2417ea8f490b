// The first steps of a line: tokens, a repeat or lock prefix, size keywords
// and blank removal.
#include <cstring>

#include "core/byte_group.h"
#include "core/str.h"
#include "core/str_bounds.h"
#include "encoder/steps.h"

static Word EncIsBlank(Byte c) { return c == ' ' || c == '\t' ? 1 : 0; }

// The line's byte at i; past its buffer the line reads as CR.
static Byte EncLineByte(Word i) { return i < SourceLineSize ? sourceLine[i] : CR; }

// ';' and CR end the line.
static Word EncEndsLine(Byte c) { return c == ';' || c == CR ? 1 : 0; }

// Eight bytes of the line from offset i, read as EncLineByte reads them.
static ByteGroup EncLineGroup(Word i) {
    if (i + ByteGroupSize <= SourceLineSize) return GroupLoad(sourceLine + i);
    ByteGroup bytes = 0;
    for (Word k = ByteGroupSize; k-- > 0;) bytes = bytes << 8 | EncLineByte(static_cast<Word>(i + k));
    return bytes;
}

// Marks the blanks and tabs of a group (the lowest mark right, as
// GroupMarkBytes gives it).
static ByteGroup EncMarkBlanks(ByteGroup bytes) { return GroupMarkBytes(bytes, ' ') | GroupMarkBytes(bytes, '\t'); }

// Marks the bytes of a group that end a token: a comma, or ';' or CR (which
// end the line), and for the mnemonic (`mnemonic` 1) a blank or tab. Every
// later token ends only at a comma, so "WORD PTR [BX]" stays one token.
static ByteGroup EncMarkEnders(ByteGroup bytes, Word mnemonic) {
    const ByteGroup ends = GroupMarkBytes(bytes, ',') | GroupMarkBytes(bytes, ';') | GroupMarkBytes(bytes, CR);
    return mnemonic ? ends | EncMarkBlanks(bytes) : ends;
}

// Copies the token that begins at offset i of the line into the slot while it
// is scanned, eight bytes at a time, each group stored whole at its own place
// in the slot: every byte up to an ender, the first always (it is scanned as
// FFh, which ends nothing, so a comma right after an ender begins the next
// token). The slot's last byte is not copied, so the slot keeps its CR.
// Gives the offset of the ender.
static Word EncCopyToken(Word i, Word mnemonic, Byte* slot) {
    ByteGroup firstByte = 0xFF;
    for (Word n = 0;; n = static_cast<Word>(n + ByteGroupSize)) {
        const ByteGroup bytes = EncLineGroup(static_cast<Word>(i + n));
        const ByteGroup ends = EncMarkEnders(bytes | firstByte, mnemonic);
        firstByte = 0;
        if (n < EncSlotSize) {
            const ByteGroup inSlot = n + ByteGroupSize < EncSlotSize ? ~ByteGroup{0} : ~ByteGroup{0} >> 8;
            GroupStore(slot + n, GroupMerge(GroupLoad(slot + n), bytes, GroupMaskBefore(ends) & inSlot));
        }
        if (ends != 0) return static_cast<Word>(i + n + GroupBytesBefore(ends));
    }
}

Word EncTokenise() {
    Word i = 0;
    Word count = 0;
    for (Word slot = EncSlotOperand1; slot <= EncSlotSpare; ++slot) {
        while (EncIsBlank(EncLineByte(i))) ++i;
        if (EncEndsLine(EncLineByte(i))) break;
        ++count;
        i = EncCopyToken(i, slot == EncSlotOperand1 ? 1 : 0, EncSlot(slot).at);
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
    const Byte w = EncFindWordAmongFirst(EncSlot(EncSlotOperand1), EncPrefixWordCount);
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

// Each keyword's text as one group (CR and zero bytes after it), built at
// compile time.
struct SizeKeywordGroups {
    ByteGroup of[SizeKeywordCount];
};

static constexpr SizeKeywordGroups EncGroupSizeKeywords() {
    SizeKeywordGroups groups{};
    for (Byte k = 0; k < SizeKeywordCount; ++k)
        for (Word i = 0; i < sizeof sizeKeywordTable[k].text; ++i)
            groups.of[k] |= static_cast<ByteGroup>(sizeKeywordTable[k].text[i]) << 8 * i;
    return groups;
}
static constexpr SizeKeywordGroups sizeKeywordGroups = EncGroupSizeKeywords();

static constexpr bool EncSizeKeywordsAreLetters() {
    for (const SizeKeywordRecord& r : sizeKeywordTable)
        for (Byte c : r.text)
            if (c != CR && c != 0 && (c < 'A' || c > 'Z')) return false;
    return true;
}
static_assert(EncSizeKeywordsAreLetters(), "the keyword comparison below holds for letters only");

// Whether the word of `length` bytes at `start` equals keyword k (which is
// as long) as StrEqualNoCase compares: every byte folding together with the
// keyword's letter, that is equal to it or 20h above or below it. For a
// letter from A to Z those are exactly the bytes whose XOR with it is 0, 20h
// or 60h, so the word is compared in one group where the slot has one.
static Word EncWordIsKeyword(CStr text, Word start, Word length, Byte k) {
    if (start + ByteGroupSize > text.size) {
        const Byte* keyword = sizeKeywordTable[k].text;
        for (Word i = 0; i < length; ++i)
            if (!EncFolds(StrGet(text, start + i), keyword[i])) return 0;
        return 1;
    }
    const ByteGroup x = GroupLoad(text.at + start) ^ sizeKeywordGroups.of[k];
    const ByteGroup inWord = (ByteGroup{1} << 8 * length) - 1;  // length is at most SizeKeywordLongest
    return (x & GroupEachByte(0x9F) & inWord) == 0 && (GroupMarkBytes(x, 0x40) & inWord) == 0 ? 1 : 0;
}

// The keywords that a word of a given first letter and length can be,
// found at compile time: the first of them in the order of comparison, and
// after each keyword the next of the same letter and length (SWORD, SHORT);
// SizeKeywordCount ends a chain.
const Word SizeKeywordLongest = 7;
static_assert(SizeKeywordLongest < ByteGroupSize, "a word compared with a keyword lies inside one group");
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

// A word of the text: where it starts, its length, whether a blank or tab
// ends it (or the CR), and for a word that a blank or tab ends, the keyword
// it is (or SizeKeywordCount).
struct TextWord {
    Word start;
    Word length;
    Word blankAfter;
    Byte keyword;
};

// The offset of the first CR, blank or tab at or after i (the text's size
// without one), eight bytes at a time where the text has them: all three lie
// below 21h, and a byte there that is none of them is passed over.
static Word EncWordEnd(CStr text, Word i) {
    while (i + ByteGroupSize <= text.size) {
        const ByteGroup low = GroupMarkBelow(GroupLoad(text.at + i), 0x21);
        if (low == 0) {
            i = static_cast<Word>(i + ByteGroupSize);
            continue;
        }
        i = static_cast<Word>(i + GroupBytesBefore(low));
        if (text.at[i] == CR || EncIsBlank(text.at[i])) return i;
        ++i;
    }
    while (i < text.size && text.at[i] != CR && !EncIsBlank(text.at[i])) ++i;
    return i;
}

// The words that the three passes of StrWord look at, found in one scan:
// word 1, 2 and 3 of the text, up to the first that the CR ends (a pass
// after it finds that word again, and it is never stripped). Without a word
// the last is empty, at the CR. No blank or CR lies before `firstBlank`.
// Gives their count; `end` is the text's length. A deletion moves the words
// after it down whole, so each word is looked up here, where it was found,
// before anything moves.
static Word EncFindPassWords(CStr text, Word firstBlank, TextWord (&words)[3], Word& end) {
    Word i = 0;
    Word count = 0;
    while (count < 3) {
        while (i < text.size && EncIsBlank(text.at[i])) ++i;
        const Word start = i;
        i = EncWordEnd(text, i < firstBlank ? firstBlank : i);
        const Word length = static_cast<Word>(i - start);
        const Word blankAfter = EncIsBlank(StrGet(text, i));
        if (!blankAfter) {
            words[count++] = TextWord{start, length, 0, SizeKeywordCount};
            break;
        }
        words[count++] = TextWord{start, length, 1, EncFindSizeKeyword(text, start, length)};
    }
    while (i < text.size && text.at[i] != CR) ++i;
    end = i;
    return count;
}

// EncHasBlankUpTo of a token slot, eight bytes at a time: CR, the blank and
// the tab all lie below 21h, so the first such byte says which it is; any
// other byte there sends the slot byte-wise.
static Word EncSlotHasBlank(CStr slot, Word& end) {
    if (slot.size != EncSlotSize) return EncHasBlankUpTo(slot, end);
    for (Word i = 0; i < EncSlotSize; i += ByteGroupSize) {
        const ByteGroup low = GroupMarkBelow(GroupLoad(slot.at + i), 0x21);
        if (low == 0) continue;
        end = static_cast<Word>(i + GroupBytesBefore(low));
        if (slot.at[end] == CR) return 0;
        return EncIsBlank(slot.at[end]) ? 1 : EncHasBlankUpTo(slot, end);
    }
    end = EncSlotSize;
    return 0;
}

// The keyword passes over a text that holds a blank or tab, the first at
// `firstBlank`. Gives the size class of a keyword stripped first.
static Word EncStripPassWords(Str slot, Word firstBlank) {
    // Each pass takes the next word, whether the one before went or stayed:
    // a deleted word leaves the blanks around it, which the next pass skips.
    TextWord words[3];
    Word end = 0;
    const Word count = EncFindPassWords(slot, firstBlank, words, end);
    Word sizeClass = 0;
    Word deleted = 0;  // a later word has moved down by the bytes deleted before it
    for (Word pass = 0; pass < count && words[pass].blankAfter; ++pass) {
        const Word start = static_cast<Word>(words[pass].start - deleted);
        const Byte k = words[pass].keyword;
        if (k == SizeKeywordCount) continue;
        if (pass == 0) sizeClass = sizeKeywordTable[k].sizeClass;
        EncDeleteWord(slot, start, words[pass].length, end);
        deleted = static_cast<Word>(deleted + words[pass].length);
    }
    EncTrimBlanks(slot, end);
    return sizeClass;
}

Word EncStripSizeKeywords(Str slot) {
    // A keyword is stripped only when a blank or tab follows it, so a text
    // without either keeps all it holds; its right end is trimmed as below.
    Word firstBlank = 0;
    if (!EncSlotHasBlank(slot, firstBlank)) {
        // StrTrimRight of a text without blanks: CR and NUL at its end.
        StrPut(slot, firstBlank, CR);
        StrPut(slot, firstBlank + 1u, 0);
        return 0;
    }
    return EncStripPassWords(slot, firstBlank);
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
    for (; n < slot.size && n < copy.size && slot.at[n] != CR; ++n) {
        const Byte c = slot.at[n];
        slot.at[kept] = c;
        copy.at[kept] = c;
        kept = static_cast<Word>(kept + 1 - EncIsBlank(c));
    }
    for (Word i = kept; i < n; ++i) slot.at[i] = CR;
    return kept;
}

// The same for a token slot, eight bytes at a time while no blank or tab
// has been met: the slot keeps its bytes and the copy takes those before
// the CR. A slot with a blank or tab goes the byte-wise way from its start.
// Both are a token slot's size at least (the copy is formName or operandText).
static Word EncRemoveBlanksFromSlot(Str slot, Str copy) {
    static_assert(EncSlotSize % ByteGroupSize == 0);
    static_assert(sizeof encoderState.formName >= EncSlotSize, "formName takes a whole slot");
    if (slot.size < EncSlotSize || copy.size < slot.size) return EncRemoveBlanksFrom(slot, copy);
    for (Word i = 0; i < EncSlotSize; i += ByteGroupSize) {
        const ByteGroup bytes = GroupLoad(slot.at + i);
        // CR, the blank and the tab all lie below 21h: the first such byte
        // ends the group's part of the text, or sends the slot byte-wise.
        const ByteGroup low = GroupMarkBelow(bytes, 0x21);
        GroupStore(copy.at + i, GroupMerge(GroupLoad(copy.at + i), bytes, GroupMaskBefore(low)));
        if (low != 0) {
            const Word at = static_cast<Word>(i + GroupBytesBefore(low));
            return slot.at[at] == CR ? at : EncRemoveBlanksFrom(slot, copy);
        }
    }
    return EncSlotSize;
}

// The mnemonic goes to formName and operand 2 to operandText as they are
// cleaned, each then ended with its CR as StrCopy ends a copy; operands 3
// and 4 change only where they hold a blank or tab. On a line of several
// tokens without a prefix this is where formName is first made
// (EncEncodeLine leaves the copy to it), so no step before it reads formName.
void EncRemoveBlanks() {
    StrEndCut(StrOf(encoderState.formName), EncRemoveBlanksFromSlot(EncTokenSlot(1), StrOf(encoderState.formName)));
    StrEndCut(EncOperandText(), EncRemoveBlanksFromSlot(EncTokenSlot(2), EncOperandText()));
    for (Word t = 3; t <= 5; ++t) {
        Word end = 0;
        if (EncSlotHasBlank(EncTokenSlot(t), end)) EncRemoveBlanksFrom(EncTokenSlot(t), EncTokenSlot(t));
    }
}
