// The operand-form keywords and the lookup of a form name in formTable.
#include "encoder/cr_block.h"
#include "encoder/forms.h"
#include "encoder/state.h"

// The keywords of the operand forms 0 to 69, one after the other, each ended
// by CR: entry n is found by counting n CRs from the start.
static constexpr Byte formKeywords[] =
    "R8\rR16\rR32\rSREG\rCR0CR4\rDR0DR7\rTR0TR7\rSTX\rMM0MM7\rMMX0MMX7\r"
    "AL\rAX\rEAX\rDX\rCL\rST\rST(0)\rDX:AX\rEDX:EAX\r"
    "R81\rR8CL\rR161\rR16CL\rR321\rR32CL\r"
    "BX\rSI\rDI\rBP\rECX\rEDX\rEBX\rESP\rEBP\rESI\rEDI\rEAX*2\r"
    "IMM8\rIMM16\rIMM32\r"
    "M8\rM16\rM32\rM16:16\rM16:32\rM16&16\rM32&32\rM16&32\r"
    "MOFFS8\rMOFFS16\rMOFFS32\rPTR16:16\rPTR16:32\r"
    "REL8\rREL16\rREL32\rREL16/32\r"
    "0\r1\r2\r3\r4\r5\r6\r7\r8\r9\r"
    ":\r[\r*\r";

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

static constexpr CrBlockIndex<FormKeywordCount> keywordBounds = EncIndexCrBlock<FormKeywordCount>(formKeywords);
static_assert(keywordBounds.cr[FormKeywordCount - 1] + 2 == sizeof formKeywords,
              "the block holds exactly FormKeywordCount keywords");

CStr EncFormKeyword(Byte form) {
    CStr block{formKeywords, sizeof(formKeywords) - 1};  // without the literal's NUL
    if (form >= FormKeywordCount) return StrFrom(block, block.size);
    const Word start = keywordBounds.start[form];
    return CStr{block.at + start, static_cast<Word>(keywordBounds.cr[form] - start + 1)};
}

// 1 when c is in the set, or the set is empty.
static Word EncCharInSet(Byte c, const char* set) {
    if (*set == 0) return 1;
    for (; *set != 0; ++set) {
        if (static_cast<Byte>(*set) == c) return 1;
    }
    return 0;
}

const Word FormStartRowCount = sizeof formStartRows / sizeof formStartRows[0];

// The rows of each first character are one run: where each character's run
// begins, found once at compile time (FormStartRowCount for a character
// without rows), so the search reads that run alone.
struct StartRuns {
    Word first[256];
};

static constexpr StartRuns EncFindStartRuns() {
    StartRuns runs{};
    for (Word c = 0; c < 256; ++c) runs.first[c] = FormStartRowCount;
    for (Word r = FormStartRowCount; r > 0; --r) runs.first[formStartRows[r - 1].first] = static_cast<Word>(r - 1);
    return runs;
}
static constexpr StartRuns startRuns = EncFindStartRuns();

static constexpr bool EncStartRowsInRuns() {
    for (Word r = 1; r < FormStartRowCount; ++r)
        if (formStartRows[r].first != formStartRows[r - 1].first && startRuns.first[formStartRows[r].first] != r)
            return false;
    return true;
}
static_assert(EncStartRowsInRuns(), "the start rows of a first character stand together");

// The start record for a mnemonic not beginning with F; 0 when its first
// character has no start row.
static Word EncFindStartRecord(const Byte lead[4], Word& start) {
    for (Word r = startRuns.first[lead[0]]; r < FormStartRowCount && formStartRows[r].first == lead[0]; ++r) {
        const FormStartRow& row = formStartRows[r];
        if (EncCharInSet(lead[1], row.second) && EncCharInSet(lead[2], row.third) &&
            EncCharInSet(lead[3], row.fourth)) {
            start = row.start;
            return 1;
        }
    }
    return 0;
}

// The name a record must bear to match formName. The match compares
// formName with the record's blank-padded name: at formName's CR the record
// must hold a blank; before it the bytes must be equal; 25 equal bytes
// match. So formName's first 25 bytes up to its CR, less the blanks at
// their end, must be the record's name: record names hold no blank. A line
// without operands keeps what follows its mnemonic, and a tab there
// separates as a blank does ("REP STOSB<tab>; ..." is STOSB).
struct LookupKey {
    Byte text[FormNameBytes];
    Word length;
};

static void EncLookupKey(LookupKey& key) {
    static_assert(sizeof encoderState.formName >= FormNameBytes, "the key's bytes lie in formName");
    const Byte* name = encoderState.formName;
    key.length = 0;
    for (Word i = 0; i < FormNameBytes && name[i] != CR; ++i) {
        key.text[i] = name[i] == '\t' ? ' ' : name[i];
        key.length = static_cast<Word>(i + 1);
    }
    while (key.length > 0 && key.text[key.length - 1] == ' ') --key.length;
}

// Whether a record bears the key as its name.
static Word EncRecordBears(const LookupKey& key, const FormRecord& record) {
    for (Word i = 0; i < key.length; ++i)
        if (record.name[i] != key.text[i]) return 0;
    return key.length == FormNameBytes || record.name[key.length] == ' ' ? 1 : 0;
}

// The place in formNameOrder of the first record that bears the key, found
// from the key's hash slot; the records of that name follow it in table
// order. FormTableSize when no record bears it.
static Word EncFirstOfName(const LookupKey& key) {
    for (Word s = EncFormNameSlot(key.text, key.length);; s = static_cast<Word>((s + 1) % FormNameSlotCount)) {
        const Word place = formNameSlots[s];
        if (place == FormTableSize || EncRecordBears(key, formTable[formNameOrder[place]])) return place;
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
    // table order, made through the name index.
    LookupKey key;
    EncLookupKey(key);
    const Word firstOfName = EncFirstOfName(key);
    for (Word k = firstOfName; k < FormTableSize; ++k) {
        const Word r = formNameOrder[k];
        if (k != firstOfName && !EncRecordBears(key, formTable[r])) return;  // the first bears it
        if (r < first || r > last) continue;
        found = 1;
        encoding = formTable[r].encoding;
        regDigit = formTable[r].regDigit;
        return;
    }
}
