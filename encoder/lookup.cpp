// The lookup of a form name in formTable.
#include <bit>
#include <cstdint>

#include "core/byte_group.h"
#include "core/str.h"
#include "encoder/forms.h"
#include "encoder/state.h"

// Where the scan for a mnemonic starts. The first row whose characters match
// decides; an empty set matches any character (CR included). Every start
// record lies at or before the first record of each mnemonic its row serves.
struct FormStartRow {
    Byte first;
    const char* second;
    const char* third;
    const char* fourth;
    Word start;
};

static constexpr FormStartRow formStartRows[] = {
    {'A', "D", "C", "", 4},
    {'A', "D", "", "", 29},
    {'A', "NR", "", "", 54},
    {'A', "", "", "", 0},
    {'B', "S", "", "", 81},
    {'B', "T", "", "", 90},
    {'B', "", "", "", 122},
    {'C', "A", "", "", 169},
    {'C', "", "", "SX", 149},
    {'C', "", "", "V", 162},
    {'C', "ML", "", "", 124},
    {'C', "", "", "", 179},
    {'D', "E", "", "", 190},
    {'D', "I", "", "", 198},
    {'D', "", "", "", 188},
    {'E', "S", "", "", 207},
    {'E', "", "", "", 204},
    {'H', "", "", "", 212},
    {'I', "M", "", "", 222},
    {'I', "N", "S", "", 254},
    {'I', "N", "C", "", 260},
    {'I', "N", "T", "", 268},
    {'I', "N", "", "", 248},
    {'I', "", "", "", 216},
    {'J', "Z", "", "", 348},
    {'J', "E", "", "", 287},
    {'J', "N", "", "", 310},
    {'J', "A", "", "", 275},
    {'J', "B", "", "", 279},
    {'J', "C", "", "", 283},
    {'J', "G", "", "", 291},
    {'J', "L", "", "", 306},
    {'J', "M", "", "", 295},
    {'J', "O", "", "", 338},
    {'J', "P", "", "", 340},
    {'J', "", "", "", 346},
    {'L', "O", "", "", 380},
    {'L', "", "", "", 351},
    {'M', "U", "", "", 449},
    {'M', "", "", "", 394},
    {'N', "", "", "", 455},
    {'O', "R", "", "", 468},
    {'O', "", "", "", 493},
    {'P', "U", "", "", 518},
    {'P', "", "", "", 505},
    {'R', "C", "R", "", 555},
    {'R', "C", "", "", 537},
    {'R', "E", "T", "", 606},
    {'R', "E", "", "", 573},
    {'R', "O", "R", "", 628},
    {'R', "O", "", "", 610},
    {'R', "", "", "", 646},
    {'S', "A", "R", "", 668},
    {'S', "A", "H", "", 686},
    {'S', "A", "", "", 649},
    {'S', "B", "", "", 687},
    {'S', "C", "", "", 712},
    {'S', "E", "", "", 718},
    {'S', "U", "", "", 847},
    {'S', "LM", "", "", 826},
    {'S', "T", "", "", 836},
    {'S', "H", "R", "", 780},
    {'S', "H", "", "", 774},
    {'S', "", "", "", 834},
    {'T', "", "", "", 872},
    {'V', "", "", "", 930},
    {'W', "", "", "", 934},
    {'X', "C", "", "", 887},
    {'X', "O", "", "", 687},
    {'X', "", "", "", 928},
};

const Word FormStartRowCount = sizeof formStartRows / sizeof formStartRows[0];

// The start rows that a mnemonic's first four characters match, as bits of
// two 64-bit words (row r is bit r % 64 of word r / 64), so that the first
// matching row is the lowest bit of the four characters' sets ANDed. The
// rows' characters are all letters; every other byte stands for one class.
const Word StartRowWords = 2;
static_assert(FormStartRowCount <= 64 * StartRowWords, "every start row has its bit");
const Byte StartOtherClass = 26;  // a byte that is no letter

struct StartRowBits {
    std::uint64_t word[StartRowWords];
};

// For each place (first to fourth character) and each class, the rows that
// match a character of that class there: at the first place the rows of
// that character; at the others the rows whose set holds it or is empty.
struct StartRowIndex {
    Byte classOf[256];
    StartRowBits rows[4][StartOtherClass + 1];
    Word start[FormStartRowCount];  // each row's start record, kept beside its bits
};

static constexpr bool EncIsStartLetter(Byte c) { return c >= 'A' && c <= 'Z'; }

static constexpr void EncAddStartRow(StartRowBits& bits, Word r) {
    bits.word[r / 64] |= std::uint64_t{1} << (r % 64);
}

static constexpr Word EncStartSetHolds(const char* set, Byte c) {
    if (*set == 0) return 1;
    for (const char* p = set; *p != 0; ++p)
        if (static_cast<Byte>(*p) == c) return 1;
    return 0;
}

static constexpr StartRowIndex EncIndexStartRows() {
    StartRowIndex index{};
    for (Word c = 0; c < 256; ++c)
        index.classOf[c] = EncIsStartLetter(static_cast<Byte>(c)) ? static_cast<Byte>(c - 'A') : StartOtherClass;
    for (Word r = 0; r < FormStartRowCount; ++r) {
        const FormStartRow& row = formStartRows[r];
        const char* sets[3] = {row.second, row.third, row.fourth};
        index.start[r] = row.start;
        for (Byte k = 0; k <= StartOtherClass; ++k) {
            const Byte c = k == StartOtherClass ? Byte{0} : static_cast<Byte>('A' + k);
            if (row.first == c) EncAddStartRow(index.rows[0][k], r);
            for (Word place = 1; place < 4; ++place)
                if (EncStartSetHolds(sets[place - 1], c)) EncAddStartRow(index.rows[place][k], r);
        }
    }
    return index;
}
static constexpr StartRowIndex startRowIndex = EncIndexStartRows();

static constexpr bool EncStartRowsAreLetters() {
    for (Word r = 0; r < FormStartRowCount; ++r) {
        const FormStartRow& row = formStartRows[r];
        if (!EncIsStartLetter(row.first)) return false;
        for (const char* set : {row.second, row.third, row.fourth})
            for (const char* p = set; *p != 0; ++p)
                if (!EncIsStartLetter(static_cast<Byte>(*p))) return false;
    }
    return true;
}
static_assert(EncStartRowsAreLetters(), "a byte that is no letter matches only the empty sets");

// The start record for a mnemonic not beginning with F; 0 when no start row
// matches its first four characters.
static Word EncFindStartRecord(const Byte lead[4], Word& start) {
    StartRowBits match = startRowIndex.rows[0][startRowIndex.classOf[lead[0]]];
    for (Word place = 1; place < 4; ++place)
        for (Word w = 0; w < StartRowWords; ++w)
            match.word[w] &= startRowIndex.rows[place][startRowIndex.classOf[lead[place]]].word[w];
    if ((match.word[0] | match.word[1]) == 0) return 0;
    const Word r = match.word[0] != 0 ? static_cast<Word>(std::countr_zero(match.word[0]))
                                      : static_cast<Word>(64 + std::countr_zero(match.word[1]));
    start = startRowIndex.start[r];
    return 1;
}

// The name a record must bear to match formName. The match compares
// formName with the record's blank-padded name: at formName's CR the record
// must hold a blank; before it the bytes must be equal; 25 equal bytes
// match. So formName's first 25 bytes up to its CR, less the blanks at
// their end, must be the record's name: record names hold no blank. A line
// without operands keeps what follows its mnemonic, and a tab there
// separates as a blank does ("REP STOSB<tab>; ..." is STOSB). The key is
// that name blank-padded as the records are, so a record bears it when all
// 25 bytes are equal, and its slot is EncFormNameSlot of the 25 bytes.
struct LookupKey {
    Byte name[FormNameBytes];
    Word slot;
};

// The bytes from formName's CR on become blanks, tabs before it too.
static void EncLookupKey(LookupKey& key) {
    static_assert(sizeof encoderState.formName >= FormNameBytes, "the key's bytes lie in formName");
    const Byte* name = encoderState.formName;
    const Byte length = static_cast<Byte>(StrLen(CStr{name, FormNameBytes}));
    for (Byte i = 0; i < FormNameBytes; ++i) {
        const Byte c = name[i] == '\t' ? Byte{' '} : name[i];
        key.name[i] = i < length ? c : Byte{' '};
    }
    key.slot = EncPaddedNameSlot(key.name);
}

// Whether a record bears the key as its name: all 25 bytes compared, 8 at a
// time, the differences gathered, so that the comparison has no exit of its
// own.
static Word EncRecordBears(const LookupKey& key, const FormRecord& record) {
    std::uint64_t differ = record.name[24] ^ key.name[24];
    for (Word at = 0; at < 24; at += 8) differ |= GroupLoad(record.name + at) ^ GroupLoad(key.name + at);
    return differ == 0;
}

// The first record in table order that bears the key, found from the key's
// hash slot; FormTableSize when no record bears it.
static Word EncFirstOfName(const LookupKey& key) {
    for (Word s = key.slot;; s = static_cast<Word>((s + 1) & (FormNameSlotCount - 1))) {
        const Word r = formNameSlots[s];
        if (r == FormTableSize || EncRecordBears(key, formTable[r])) return r;
    }
}

void EncLookupForm(Word& found, Dword& encoding, Word& regDigit) {
    found = 0;
    encoding = 0;
    regDigit = EncNone;

    CStr mnemonic = EncSlot(EncSlotOperand1);
    Byte lead[4];
    for (Word i = 0; i < 4; ++i) lead[i] = StrGet(mnemonic, i);

    Word first = 0;
    Word last = FormScanLast;
    if (lead[0] == 'F') {
        encoderState.FPFLAG = 1;
        first = FormFloatScanFirst;
        last = FormTableSize - 1;
    } else if (!EncFindStartRecord(lead, first)) {
        return;
    }

    // The first record of the scan range that bears the name: the scan in
    // table order, made through the records of that name.
    LookupKey key;
    EncLookupKey(key);
    for (Word r = EncFirstOfName(key); r != FormTableSize; r = formNameNext[r]) {
        if (r < first || r > last) continue;
        found = 1;
        encoding = formTable[r].encoding;
        regDigit = formTable[r].regDigit;
        return;
    }
}
