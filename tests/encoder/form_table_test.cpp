// The instruction-form table as built from encoder/forms.txt, the operand-form
// keywords, and the expansion of the table notation.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "encoder/forms.h"
#include "encoder/state.h"
#include "line_fixture.h"
#include "tools/formgen/form_parse.h"

namespace {

using enc_test::RecordName;

// Pins down the generated instruction-form table, the keyword list its names are made of, and the
// parser that expands the table notation into rows. The table tests go from single records,
// through their byte layout, to rules that hold over all rows: name format, the split at row 1024,
// and the exact set of repeated names. The keyword tests tie each form number to its text. The
// expansion tests run formgen::ExpandForms on short texts of their own and do not touch formTable,
// so a failure there points at the parser and not at the table's contents.
struct RecordCase {
    Word index;
    const char* name;
    Word regDigit;
    Dword encoding;
};

// The ADC rows show the two ways a digit is kept. The memory form ADCM16IMM8 has 83h and digit 2
// apart, because its ModRM byte depends on the address. The register form has the digit folded
// into the ModRM byte already, C0h + 2*8 = D0h, so its regDigit is EncNone.
const RecordCase recordCases[] = {
    {0, "AAA", EncNone, 0x37},
    {17, "ADCM16IMM8", 2, 0x83},
    {29, "ADCR16IMM8", EncNone, 0x83D0},
    {77, "ANDR16IMM8", EncNone, 0x83E0},
    {797, "SETLER8", EncNone, 0x0F9EC0},
    {1020, "WAIT", EncNone, 0x9B},
    {1023, "WRMSR", EncNone, 0x0F30},
    {1024, "FWAIT", EncNone, 0x9B},
    {1197, "FRINEAR", EncNone, 0xDFFC},
};

TEST(FormTable, RecordsHoldTheirRows) {
    for (const RecordCase& c : recordCases) {
        const FormRecord& record = formTable[c.index];
        EXPECT_EQ(RecordName(record), c.name) << "record " << c.index;
        EXPECT_EQ(record.regDigit, c.regDigit) << c.name;
        EXPECT_EQ(record.encoding, c.encoding) << c.name;
    }
}

TEST(FormTable, RecordBytesAreTheStoredLayout) {
    // ADCM16IMM8: digit 2 and encoding 83h, little-endian behind the CR.
    Byte bytes[32];
    std::memcpy(bytes, &formTable[17], sizeof bytes);
    // Name in bytes 0 to 24, CR at 25, regDigit in 26 and 27, encoding in 28 to 31. A changed
    // field size or order in FormRecord shows up here.
    const Byte expected[32] = {'A', 'D', 'C', 'M', '1', '6', 'I', 'M', 'M', '8', ' ', ' ', ' ', ' ', ' ', ' ',
                               ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', CR,  2,   0,   0x83, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
    std::memcpy(bytes, &formTable[797], sizeof bytes);
    // A row without a digit stores EncNone as a whole Word, so its high byte is 0. The encoding
    // 0F9EC0h then follows as C0, 9E, 0F, 00.
    EXPECT_EQ(bytes[26], EncNone);
    EXPECT_EQ(bytes[27], 0);
    EXPECT_EQ(bytes[28], 0xC0);
    EXPECT_EQ(bytes[29], 0x9E);
    EXPECT_EQ(bytes[30], 0x0F);
    EXPECT_EQ(bytes[31], 0);
}

TEST(FormTable, EveryNameIsUpperCaseBlankPaddedAndShort) {
    for (Word r = 0; r < FormTableSize; ++r) {
        const FormRecord& record = formTable[r];
        std::string name = RecordName(record);
        EXPECT_GE(name.size(), 1u) << r;
        EXPECT_LE(name.size(), 15u) << r;
        // Starts at the end of the trimmed name and runs to the end of the field, so stray
        // characters in the padding are caught.
        for (Word i = static_cast<Word>(name.size()); i < FormNameBytes; ++i) {
            EXPECT_EQ(record.name[i], ' ') << "record " << r << " byte " << i;
        }
        for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
        EXPECT_EQ(record.cr, CR) << r;
        // The digit goes into the three-bit reg field of a ModRM byte, hence 0 to 7; EncNone marks
        // a row that has none.
        EXPECT_TRUE(record.regDigit <= 7 || record.regDigit == EncNone) << name;
    }
}

TEST(FormTable, FloatingPointNamesFillTheSecondPart) {
    for (Word r = 0; r < FormTableSize; ++r) {
        // The equality works both ways: an F name before row 1024 fails, and so does any other
        // name from there on.
        EXPECT_EQ(formTable[r].name[0] == 'F', r >= 1024) << RecordName(formTable[r]) << " at " << r;
    }
}

TEST(FormTable, DuplicateNamesAreExactlyTheRepeatedRows) {
    // Where a name occurs twice, the first row decides the encoding, so an unplanned repeat would
    // add a row that is never used.
    const std::set<std::string> duplicates = {
        "ADCR8R8",   "ADCR16R16",  "ADCR32R32",   "ADDR8R8",     "ADDR16R16",   "ADDR32R32",  "ANDR8R8",
        "ANDR16R16", "ANDR32R32",  "CMPR8R8",     "CMPR16R16",   "CMPR32R32",   "DECR16",     "DECR32",
        "INCR16",    "INCR32",     "JCXZREL8",    "JECXZREL8",   "JZREL16/32",  "LMSWR16",    "LEAVE",
        "MOVR8R8",   "MOVR16R16",  "MOVR32R32",   "MOVR8IMM8",   "MOVR16IMM8",  "MOVR16IMM16", "MOVR32IMM32",
        "MOVR32IMM8", "MOVR32IMM16", "ORR8R8",    "ORR16R16",    "ORR32R32",    "PUSHR16",    "PUSHR32",
        "RET",       "SBBR8R8",    "SBBR16R16",   "SBBR32R32",   "SETBR8",      "SETER8",     "SETLER8",
        "SMSWR32/M16", "SUBR8R8",  "SUBR16R16",   "SUBR32R32",   "XCHGR8R8",    "XCHGR16R16", "XCHGR32R32",
        "XORR8R8",   "XORR16R16",  "XORR32R32",   "FADDM32",     "FMULM32",     "FCOMM32",    "FCOMPM32",
        "FSUBM32",   "FSUBRM32",   "FDIVM32",     "FDIVRM32",    "FLDM32",      "FSTM32",     "FSTPM32",
        "FIADDM16",  "FIMULM16",   "FICOMM16",    "FICOMPM16",   "FISUBM16",    "FISUBRM16",  "FIDIVM16",
        "FIDIVRM16", "FILDM16",    "FISTM16",     "FISTPM16",
    };
    // A set silently drops a name typed twice, so the size is checked before the comparison relies
    // on the list.
    ASSERT_EQ(duplicates.size(), 74u);
    std::map<std::string, int> occurrences;
    for (const FormRecord& record : formTable) ++occurrences[RecordName(record)];
    std::set<std::string> repeated;
    for (const auto& [name, count] : occurrences) {
        if (count > 1) repeated.insert(name);
    }
    EXPECT_EQ(repeated, duplicates);
}

// SAL is encoded as the shift it is: SHL's register values, digit 6 in memory.
TEST(FormTable, SalRowsEncodeTheShift) {
    const std::map<std::string, std::pair<Word, Dword>> sal = {
        {"SALR81", {EncNone, 0xD0E0}}, {"SALR8CL", {EncNone, 0xD2E0}},  {"SALR8IMM8", {EncNone, 0xC0E0}},
        {"SALR161", {EncNone, 0xD1E0}}, {"SALR16CL", {EncNone, 0xD3E0}}, {"SALR16IMM8", {EncNone, 0xC1E0}},
        {"SALR321", {EncNone, 0xD1E0}}, {"SALR32CL", {EncNone, 0xD3E0}}, {"SALR32IMM8", {EncNone, 0xC1E0}},
        {"SALM81", {6, 0xD0}},         {"SALM16CL", {6, 0xD3}},         {"SALM32IMM8", {6, 0xC1}},
    };
    // Rows are matched by name, so a name absent from the table would simply never be compared.
    // The count exposes that: a missing row leaves it short, a repeated one takes it over.
    std::size_t seen = 0;
    for (const FormRecord& record : formTable) {
        auto it = sal.find(RecordName(record));
        if (it == sal.end()) continue;
        ++seen;
        EXPECT_EQ(record.regDigit, it->second.first) << it->first;
        EXPECT_EQ(record.encoding, it->second.second) << it->first;
        EXPECT_EQ(RecordName(record).substr(0, 3), "SAL");
    }
    EXPECT_EQ(seen, sal.size());
}

std::string KeywordText(CStr keyword) {
    std::string text;
    // The CR alone ends the loop, not keyword.size, so the text must have one.
    for (Word i = 0; StrGet(keyword, i) != CR; ++i) text += static_cast<char>(StrGet(keyword, i));
    return text;
}

struct KeywordCase {
    Byte form;
    const char* keyword;
};

// A form number is a position in the list, so an entry inserted or removed shifts all the later
// ones. 70 is the first number past the end and 255 the largest a Byte holds.
const KeywordCase keywordCases[] = {
    {0, "R8"},     {3, "SREG"},    {9, "MMX0MMX7"}, {10, "AL"},      {16, "ST(0)"},    {17, "DX:AX"},
    {18, "EDX:EAX"}, {19, "R81"},  {23, "R321"}, {24, "R32CL"},    {36, "EAX*2"},   {37, "IMM8"},     {39, "IMM32"},
    {40, "M8"},    {43, "M16:16"}, {47, "M16&32"},  {52, "PTR16:32"}, {56, "REL16/32"}, {57, "0"},
    {58, "1"},     {66, "9"},      {67, ":"},       {68, "["},       {69, "*"},
    {70, ""},      {255, ""},  // past the list: empty
};

TEST(FormKeywords, EntryNIsTheNthCrTerminatedText) {
    for (const KeywordCase& c : keywordCases) {
        CStr keyword = EncFormKeyword(c.form);
        EXPECT_EQ(KeywordText(keyword), c.keyword) << "form " << int(c.form);
        // The extra 1 leaves room for the CR; a larger size would reach into the next entry.
        EXPECT_LE(keyword.size, std::strlen(c.keyword) + 1) << "form " << int(c.form);
    }
}

TEST(FormKeywords, SeventyEntriesNoneEmpty) {
    for (Word form = 0; form < FormKeywordCount; ++form) {
        // Empty text is the answer for a number past the list, so an empty entry could not be told
        // from a missing one.
        EXPECT_FALSE(KeywordText(EncFormKeyword(static_cast<Byte>(form))).empty()) << form;
    }
}

// The expansion of the table notation, on small inputs.
struct ExpansionCase {
    const char* label;
    const char* text;
    std::size_t expectedRows;
    const char* error;  // a part of the message, or nullptr for success
};

// A header gives the first and last row, both included. A colon after a mnemonic shares it among
// the comma-separated items, and '*' marks a name that an earlier row already has. So "0-2: AAA
// 37; ADC: R8R8 12C0, R8R8 10C0*." is three rows: AAA, ADCR8R8 and ADCR8R8 again. Some cases sit
// just over a limit: digit 8, nine hexadecimal digits, a name of 26 letters.
const ExpansionCase expansionCases[] = {
    {"one paragraph", "0-2: AAA 37; ADC: R8R8 12C0, R8R8 10C0*.\n", 3, nullptr},
    {"comments and a wrapped paragraph", "# rows\n\n0-1: AAA 37;\n    AAD D50A\n2-2: JNB: F83\n", 3, nullptr},
    {"too few rows", "0-1: AAA 37; AAD D50A\n", 3, "the table has 2 rows, not 3"},
    {"too many rows", "0-1: AAA 37; AAD D50A\n2-3: AAM D40A; AAS 3F\n", 3, "the table has 4 rows, not 3"},
    {"paragraph starts late", "0-0: AAA 37\n2-2: AAD D50A\n", 2, "line 2: paragraph 2-2 starts at row 1"},
    {"paragraph starts early", "0-1: AAA 37; AAD D50A\n1-1: AAM D40A\n", 3, "paragraph 1-1 starts at row 2"},
    {"paragraph ends early", "0-2: AAA 37; AAD D50A\n", 3, "paragraph 0-2 ends at row 1"},
    {"paragraph ends late", "0-0: AAA 37; AAD D50A\n", 2, "paragraph 0-0 ends at row 1"},
    {"no header", "AAA 37\n", 1, "line 1: text outside a paragraph"},
    {"broken header", "0: AAA 37\n", 1, "expected a paragraph header"},
    {"not hexadecimal", "0-0: AAA 3G\n", 1, "bad value \"3G\" of AAA"},
    {"digit out of range", "0-0: ADC: M8IMM8 80/8\n", 1, "bad value \"80/8\" of ADCM8IMM8"},
    {"value too wide", "0-0: AAA 123456789\n", 1, "bad value"},
    {"item of three words", "0-0: ADC: R8 R8 12C0\n", 1, "bad item"},
    {"repeat without star", "0-1: LEAVE C9, C9\n", 2, "LEAVE repeats an earlier row's name but lacks the '*'"},
    {"star on a first row", "0-0: LEAVE C9*\n", 1, "LEAVE is marked '*' but is the first row"},
    {"empty entry", "0-0: AAA 37;; \n", 1, "empty entry"},
    {"name too long", "0-0: ABCDEFGHIJKLMNOPQRSTUVWXYZ 1\n", 1, "is not 1 to 25 characters"},
    {"lower-case name", "0-0: aaa 37\n", 1, "cannot hold"},
    {"word integer form of another size", "0-0: FIADDM16 DA00\n", 1, "FIADDM16 is a word integer form"},
    {"doubleword integer form of another size", "0-0: FILDM32 DF28\n", 1, "FILDM32 is a doubleword integer form"},
    {"a later row of another size is never found", "0-1: FILDM16 DF00; FILDM16 DB00*\n", 2, nullptr},
    {"waiting form without its 9Bh", "0-1: FNCLEX DBE2; FCLEX DBE2\n", 2, "FCLEX is not FNCLEX with 9Bh in front"},
    {"waiting form and its no-wait twin", "0-1: FCLEX 9BDBE2; FNCLEX DBE2\n", 2, nullptr},
};

TEST(FormExpansion, ChecksRowsAgainstTheirParagraphs) {
    for (const ExpansionCase& c : expansionCases) {
        formgen::Expansion expansion = formgen::ExpandForms(c.text, c.expectedRows);
        if (c.error == nullptr) {
            EXPECT_EQ(expansion.error, "") << c.label;
            EXPECT_EQ(expansion.rows.size(), c.expectedRows) << c.label;
        } else {
            // Only a part of the message is compared, so its wording around that part may change.
            EXPECT_NE(expansion.error.find(c.error), std::string::npos)
                << c.label << ": got \"" << expansion.error << "\"";
            // An error must leave no rows behind, not even those read before it.
            EXPECT_TRUE(expansion.rows.empty()) << c.label;
        }
    }
}

TEST(FormExpansion, ItemsBecomeNamedRows) {
    formgen::Expansion expansion =
        formgen::ExpandForms("0-4: JNB: F83, REL8 73; LEAVE C9, C9*; ADC: M16IMM8 83/2\n", 5);
    // Has to be an ASSERT: after an error there are no rows, and the loop below would index an
    // empty vector.
    ASSERT_EQ(expansion.error, "");
    // JNB with a bare value keeps its name without a suffix, and 83/2 is split into encoding 83h
    // and digit 2. Both LEAVE rows are kept; only the starred one has repeated set.
    const struct {
        const char* name;
        Word regDigit;
        Dword encoding;
        bool repeated;
    } expected[] = {
        {"JNB", EncNone, 0xF83, false},  {"JNBREL8", EncNone, 0x73, false}, {"LEAVE", EncNone, 0xC9, false},
        {"LEAVE", EncNone, 0xC9, true}, {"ADCM16IMM8", 2, 0x83, false},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(expansion.rows[i].name, expected[i].name) << i;
        EXPECT_EQ(expansion.rows[i].regDigit, expected[i].regDigit) << i;
        EXPECT_EQ(expansion.rows[i].encoding, expected[i].encoding) << i;
        EXPECT_EQ(expansion.rows[i].repeated, expected[i].repeated) << i;
    }
}

}  // namespace
