// The first steps of a line: tokens, a repeat or lock prefix, size keywords
// and blank removal.
#include <cstring>

#include "core/str.h"
#include "encoder/steps.h"

static Word EncIsBlank(Byte c) { return c == ' ' || c == '\t' ? 1 : 0; }

// The mnemonic ends at a blank, a tab or a comma; every later token only at
// a comma, so "WORD PTR [BX]" stays one token.
static Word EncEndsToken(Byte c, Word first) { return c == ',' || (first && EncIsBlank(c)) ? 1 : 0; }

static Word EncEndsLine(Byte c) { return c == ';' || c == CR ? 1 : 0; }

Word EncTokenise() {
    CStr line = StrOf(sourceLine);
    const Word lastCharInSlot = EncSlotSize - 1;  // the slot keeps its CR
    Word i = 0;
    Word count = 0;
    for (Word slot = EncSlotOperand1; slot <= EncSlotSpare; ++slot) {
        while (EncIsBlank(StrGet(line, i))) ++i;
        if (EncEndsLine(StrGet(line, i))) break;
        ++count;
        Str token = EncSlot(slot);
        // The first character always belongs to the token, so a comma right
        // after an ender begins the next one.
        Word n = 0;
        do {
            if (n < lastCharInSlot) StrPut(token, n, StrGet(line, i));
            ++n;
            ++i;
        } while (!EncEndsLine(StrGet(line, i)) && !EncEndsToken(StrGet(line, i), slot == EncSlotOperand1));
        if (EncEndsLine(StrGet(line, i))) break;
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
    for (Byte w = 0; w < EncPrefixWordCount; ++w) {
        if (EncMnemonicIsWord(EncSlot(EncSlotOperand1), w)) {
            st.InstructionPrefix = prefixBytes[w];
            // Operand1 to the spare slot move down one slot; the spare is left empty.
            std::memmove(EncSlot(EncSlotPrefix).at, EncSlot(EncSlotOperand1).at,
                         (EncSlotSpare - EncSlotPrefix) * EncSlotSize);
            EncClearSlot(EncSlot(EncSlotSpare));
            --count;
            break;
        }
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
static const SizeKeywordRecord sizeKeywordTable[SizeKeywordCount] = {
    EncSizeKeyword("OFFSET", 0x0D), EncSizeKeyword("SDWORD", 1), EncSizeKeyword("SWORD", 2),
    EncSizeKeyword("FAR", 3),       EncSizeKeyword("NEAR", 4),   EncSizeKeyword("SHORT", 5),
    EncSizeKeyword("TBYTE", 6),     EncSizeKeyword("DWORD", 7),  EncSizeKeyword("QWORD", 8),
    EncSizeKeyword("FWORD", 9),     EncSizeKeyword("BYTE", 0x0A), EncSizeKeyword("WORD", 0x0B),
    EncSizeKeyword("PTR", 0x0C),
};

// The record index of the keyword in wordScratch, or SizeKeywordCount.
static Byte EncFindSizeKeyword(CStr word) {
    for (Byte k = 0; k < SizeKeywordCount; ++k) {
        if (EncEqualNoCase(word, CStr{sizeKeywordTable[k].text, 7})) return k;
    }
    return SizeKeywordCount;
}

// The first word at or after `from`, as StrWord finds word 1 of the rest of
// the text: blanks and tabs before it passed over, its start and length, and
// its copy in wordScratch. 1 when a blank or tab ends it, 0 when the CR does;
// without a word, 0 with the start at the CR.
static Word EncNextWord(CStr text, Word from, Word& start, Word& length) {
    Word i = from;
    while (EncIsBlank(StrGet(text, i))) ++i;
    start = i;
    length = 0;
    Str word = StrOf(encoderState.wordScratch);
    while (StrGet(text, i) != CR && !EncIsBlank(StrGet(text, i))) {
        StrPut(word, length++, StrGet(text, i));
        ++i;
    }
    StrPut(word, length, CR);
    StrPut(word, length + 1, 0);
    return EncIsBlank(StrGet(text, i));
}

Word EncStripSizeKeywords(Str slot) {
    // A keyword is stripped only when a blank or tab follows it, so a text
    // without either keeps all it holds; its right end is trimmed as below.
    if (!EncHasBlank(slot)) {
        StrTrimRight(slot);
        return 0;
    }
    Str word = StrOf(encoderState.wordScratch);
    Word position = 0;
    Word sizeClass = 0;
    for (Word pass = 0; pass < 3; ++pass) {
        Word start = 0;
        Word length = 0;
        if (EncNextWord(slot, position, start, length) != 1) {
            // The word ends the text, or no word is left: keywords stay.
            position = start;
            continue;
        }
        Byte k = EncFindSizeKeyword(word);
        if (k == SizeKeywordCount) {
            position = static_cast<Word>(start + length);
            continue;
        }
        if (pass == 0) sizeClass = sizeKeywordTable[k].sizeClass;
        StrDeleteRange(slot, static_cast<Word>(start + 1), length);
        position = start;
    }
    StrTrimLeft(slot);
    StrTrimRight(slot);
    return sizeClass;
}

void EncRemoveBlanks() {
    for (Word t = 1; t <= 5; ++t) {
        if (!EncHasBlank(EncTokenSlot(t))) continue;  // nothing to remove
        StrRemoveChar(EncTokenSlot(t), ' ');
        StrRemoveChar(EncTokenSlot(t), '\t');
    }
    StrCopy(EncTokenSlot(1), StrOf(encoderState.formName));
    StrCopy(EncTokenSlot(2), EncOperandText());
}
