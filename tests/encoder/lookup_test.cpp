// EncLookupForm: the start-record shortcut, the scan ranges and the matching
// of formName against the blank-padded record names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "encoder/forms.h"
#include "encoder/state.h"
#include "line_fixture.h"

namespace {

using enc_test::RecordName;

struct LookupResult {
    Word found;
    Dword encoding;
    Word regDigit;
};

class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        encoderState = EncoderState{};
        std::memset(encoderState.formName, CR, sizeof encoderState.formName);
        std::memset(encoderState.tokenArea, CR, sizeof encoderState.tokenArea);
    }

    // Writes the mnemonic into Operand1 and the name (without its CR) into
    // formName, then looks it up.
    static LookupResult Run(const std::string& mnemonic, const std::string& name) {
        std::memset(encoderState.formName, CR, sizeof encoderState.formName);
        std::memset(encoderState.tokenArea, CR, sizeof encoderState.tokenArea);
        Str slot = EncSlot(EncSlotOperand1);
        for (std::size_t i = 0; i < mnemonic.size(); ++i) StrPut(slot, i, static_cast<Byte>(mnemonic[i]));
        Str formName = StrOf(encoderState.formName);
        for (std::size_t i = 0; i < name.size(); ++i) StrPut(formName, i, static_cast<Byte>(name[i]));
        LookupResult result{7, 0x12345678, 0x4242};
        EncLookupForm(result.found, result.encoding, result.regDigit);
        return result;
    }
};

struct LookupCase {
    const char* label;
    const char* mnemonic;  // the text of Operand1
    const char* formName;
    Word found;
    Dword encoding;
    Word regDigit;
    Byte fpflag;
};

const std::string blanks22(22, ' ');

const LookupCase lookupCases[] = {
    {"accumulator form", "SUB", "SUBALIMM8", 1, 0x2C, EncNone, 0},
    {"group-1 immediate", "SUB", "SUBR16IMM8", 1, 0x83E8, EncNone, 0},
    {"memory form with digit", "ADC", "ADCM16IMM8", 1, 0x83, 2, 0},
    {"and immediate", "AND", "ANDR16IMM8", 1, 0x83E0, EncNone, 0},
    {"duplicate gives first row", "ADC", "ADCR8R8", 1, 0x12C0, EncNone, 0},
    {"duplicate SETE", "SETE", "SETER8", 1, 0x0F94C0, EncNone, 0},
    {"duplicate SETLE", "SETLE", "SETLER8", 1, 0x0F9EC0, EncNone, 0},
    {"operand text in the name", "INT", "INT3", 1, 0xCC, EncNone, 0},
    {"no operands", "AAA", "AAA", 1, 0x37, EncNone, 0},
    {"XLAT alone", "XLAT", "XLAT", 1, 0xD7, EncNone, 0},
    {"XCHG start record", "XCHG", "XCHGAXR16", 1, 0x90, EncNone, 0},
    {"no such form", "XCHG", "XCHGM16AX", 0, 0, EncNone, 0},
    {"no start row", "???", "???", 0, 0, EncNone, 0},
    {"no start row, no scan", "?", "AAA", 0, 0, EncNone, 0},
    {"digit first", "3", "AAA", 0, 0, EncNone, 0},
    {"empty mnemonic", "", "", 0, 0, EncNone, 0},
    {"lower case", "aaa", "aaa", 0, 0, EncNone, 0},
    {"FWAIT", "FWAIT", "FWAIT", 1, 0x9B, EncNone, 1},
    {"WAIT", "WAIT", "WAIT", 1, 0x9B, EncNone, 0},
    {"F name not found", "FOO", "FOO", 0, 0, EncNone, 1},
    {"trailing blank", "INSB", "INSB ", 1, 0x6C, EncNone, 0},
    {"trailing tabs and blanks", "INSB", "INSB\t \t", 1, 0x6C, EncNone, 0},
    {"tab before more text", "AAA", "AAA\tX", 0, 0, EncNone, 0},
    {"prefix of a name", "AA", "AA", 0, 0, EncNone, 0},
    {"name extends a record's", "AAA", "AAAX", 0, 0, EncNone, 0},
    {"blank before more text", "AAA", "AAA X", 0, 0, EncNone, 0},
    {"last record of the integer scan", "W", "FDIVRM32", 1, 0xD838, EncNone, 0},
    {"past the integer scan", "W", "FADDSTSTX", 0, 0, EncNone, 0},
    {"first record of the F scan", "F", "XLATM8", 1, 0xD7, EncNone, 1},
    {"inside the F scan", "F", "WRMSR", 1, 0x0F30, EncNone, 1},
    {"before the F scan", "F", "XORR32M32", 0, 0, EncNone, 1},
    {"last record", "FRINEAR", "FRINEAR", 1, 0xDFFC, EncNone, 1},
    {"SAL as SHL", "SAL", "SALR16CL", 1, 0xD3E0, EncNone, 0},
};

TEST_F(Lookup, EdgeCases) {
    for (const LookupCase& c : lookupCases) {
        encoderState.FPFLAG = 0;
        LookupResult r = Run(c.mnemonic, c.formName);
        EXPECT_EQ(r.found, c.found) << c.label;
        EXPECT_EQ(r.encoding, c.encoding) << c.label;
        EXPECT_EQ(r.regDigit, c.regDigit) << c.label;
        EXPECT_EQ(encoderState.FPFLAG, c.fpflag) << c.label;
    }
}

TEST_F(Lookup, TwentyFiveEqualBytesMatch) {
    // Equal on all 25 record bytes; what follows in formName is never read.
    LookupResult r = Run("AAA", "AAA" + blanks22 + "XYZ");
    EXPECT_EQ(r.found, 1);
    EXPECT_EQ(r.encoding, 0x37u);
}

TEST_F(Lookup, FormNameWithoutCrStaysInItsBuffer) {
    std::memset(encoderState.formName, 'A', sizeof encoderState.formName);
    Str slot = EncSlot(EncSlotOperand1);
    StrPut(slot, 0, 'A');
    Word found = 9;
    Dword encoding = 1;
    Word regDigit = 1;
    EncLookupForm(found, encoding, regDigit);
    EXPECT_EQ(found, 0);
}

// The plain scan that the shortcut must agree with: the first record of the
// name within 0..1032, or 1013..1197 for names beginning with F.
Word PlainScan(const std::string& name) {
    Word first = name[0] == 'F' ? FormFloatScanFirst : 0;
    Word last = name[0] == 'F' ? FormTableSize - 1 : FormScanLast;
    for (Word r = first; r <= last; ++r) {
        if (RecordName(formTable[r]) == name) return r;
    }
    return FormTableSize;
}

TEST_F(Lookup, EveryRowIsFoundAtTheFirstRowOfItsName) {
    for (Word r = 0; r < FormTableSize; ++r) {
        std::string name = RecordName(formTable[r]);
        Word expected = PlainScan(name);
        ASSERT_LT(expected, FormTableSize) << name;
        Word firstInTable = 0;
        while (RecordName(formTable[firstInTable]) != name) ++firstInTable;
        EXPECT_EQ(expected, firstInTable) << name;

        // Every mnemonic agrees with its form name on the characters that the
        // start rows test (a mnemonic shorter than four characters is never
        // tested past its end), so the name's first four stand for Operand1.
        LookupResult result = Run(name.substr(0, 4), name);
        EXPECT_EQ(result.found, 1) << name << " (record " << r << ")";
        EXPECT_EQ(result.encoding, formTable[expected].encoding) << name << " (record " << r << ")";
        EXPECT_EQ(result.regDigit, formTable[expected].regDigit) << name << " (record " << r << ")";
    }
}

// The name index that formgen writes: each name's hash slot (or a later
// one before the next free slot) holds its first record in table order, and
// the next-record links lead from it through every record of that name, in
// table order, and no other.
TEST(LookupIndex, HashesEachNameAndLinksItsRecords) {
    std::vector<bool> seen(FormTableSize, false);
    for (Word r = 0; r < FormTableSize; ++r) {
        if (seen[r]) continue;  // not the first of its name
        const std::string name = RecordName(formTable[r]);
        Word s = EncFormNameSlot(reinterpret_cast<const Byte*>(name.data()), static_cast<Word>(name.size()));
        while (formNameSlots[s] != r) {
            ASSERT_NE(formNameSlots[s], FormTableSize) << name << " is not in its slots";
            s = static_cast<Word>((s + 1) % FormNameSlotCount);
        }
        Word expected = r;
        for (Word k = r; k != FormTableSize; k = formNameNext[k]) {
            ASSERT_EQ(k, expected) << name;
            seen[k] = true;
            for (++expected; expected < FormTableSize && RecordName(formTable[expected]) != name;) ++expected;
        }
        EXPECT_EQ(expected, FormTableSize) << name << ": a record of the name is not linked";
    }
}

}  // namespace
