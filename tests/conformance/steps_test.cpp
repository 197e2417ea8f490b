// The runner's display steps called one by one on a bound machine with a
// prepared encoder state: the dump's positions, attributes and radixes, the
// ModRM recomputation, the digit printer, the result rows, the reference
// row, the comparison and the line number.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conformance/runner.h"
#include "core/screen.h"
#include "encoder/encoder.h"
#include "encoder/state.h"
#include "pc/pc.h"
#include "runner_fixture.h"

using namespace conftest;

namespace {

// Drives one display step of the runner at a time and checks the cells it leaves on an 80 x 50
// text screen. The fixture binds a machine, stores the screen geometry, paints the whole screen
// with a marker cell and resets the encoder, so a test starts from a known screen and encoder
// state. The test then fills the encoder state, the source line, the line count or the key queue
// directly, calls a Conf step and compares a snapshot with the expected runs. Cells that still
// hold the marker show where the step stopped writing.
class RunnerSteps : public ::testing::Test {
protected:
    RunnerSteps() : bind_(machine_) {
        screenColumns = 80;
        screenRows = 50;
        // 80 cells of two bytes each, a character and its attribute. The screen writers read this
        // geometry, so it is stored before the first fill.
        screenRowBytes = 160;
        ScrFill(0x1F58);  // 'X' on blue: shows every cell a step writes
        EncResetState();
        EncClearTokens();
    }

    Cells Screen() const { return Snapshot(machine_); }

    // The qualified call is needed: inside the class the plain name finds this member, which hides
    // the free function that takes the cells.
    void ExpectRuns(const std::vector<CellRun>& runs) const { conftest::ExpectRuns(Screen(), runs); }

    // Encoder texts end with CR, not NUL, so the CR is written by hand after the copied
    // characters. The length is not checked: the text and its CR must fit the slot.
    static void SetSlot(Word slot, const char* text) {
        Str s = EncSlot(slot);
        std::size_t n = std::strlen(text);
        std::memcpy(s.at, text, n);
        s.at[n] = CR;
    }

    // Declared before bind_ because members are constructed in this order: bind_ needs a finished
    // machine, and is destroyed before it.
    pc::Machine machine_;
    pc::Bind bind_;
};

// Expected text for n cells that still hold the fixture's marker.
std::string Xs(unsigned n) { return std::string(n, 'X'); }

TEST_F(RunnerSteps, DumpShowsEveryFieldAtItsPlaceInItsRadix) {
    EncoderState& s = encoderState;
    const char form[] = "ABCDEFGHIJKLMNOPQRSTUVWXY\r";
    // The size less one drops the literal's NUL and keeps the CR that ends the name. The 25
    // letters start at column 20 and would reach column 44, far enough to run under the numbers
    // printed from column 39 on.
    std::memcpy(s.formName, form, sizeof form - 1);
    // The three numbers on row 0 follow one another with gaps of five cells, so each position
    // depends on the digits before it: 25 fills columns 39 and 40, A stands at 46, and this count
    // at 52. With two-digit forms the count moves to 53, as the test of a line without operands
    // shows.
    s.tokenCount = 3;
    s.operandForm[2] = 0x25;
    s.operandForm[3] = 0x0A;
    s.InstructionPrefix = 0xF3;
    s.AddressSizePrefix = 0x67;
    s.OperandSizePrefix = 0x66;
    s.SegmentOverridePrefix = 0x64;
    // Printed as F01D0: numbers carry no leading zero, even where the value is a row of bytes.
    s.Mnemonic = 0x0F01D0;
    s.ModRegRM = 0x5F;  // kept: no 16-bit r/m and no second register
    s.SIB = 0x24;
    s.Displacement = 0x12345678;
    s.Immediate = 0xFFFFFFFF;
    s.AddressTableIndex = 0x180;
    // Only the first register is set. The second keeps EncNone, which is 99 and shows as 63 in
    // hexadecimal.
    s.operandReg[2] = 0;
    s.operandSize[2] = 16;
    s.operandSize[3] = 32;
    s.ScaleFactor = 4;
    // Shown in decimal as 128, unlike the displacement and the immediate, which are shown in
    // hexadecimal.
    s.ScaleIndex = 0x80;
    // One digit here puts the caption of the second index at column 26, ten cells past the number.
    // A two-digit value pushes that caption and its number one column to the right.
    s.Op32Index1 = 3;
    // The same number as EncNone, but this field is printed in decimal, so row 19 shows 99 where
    // row 20 shows 63.
    s.OpTableIndex = 99;
    s.MEM1SIZEFLAG = 2;
    s.SPFACTOR = 0x24;
    s.BPFLAG = 1;
    s.OFFSETFLAG = 1;
    s.IMMEDIATEFLAG = 1;
    SetSlot(EncSlotPrefix, "REP");
    const char* tokens[] = {"SUB", "AX", "BX", "T4", "T5", "T6", "T7"};
    // Token numbers start at 1, the array at 0. Seven slots are filled although the token count is
    // 3: the dump shows the operand slots whatever the count says.
    for (Word t = 1; t <= 7; ++t) SetSlot(EncSlotOfToken(t), tokens[t - 1]);

    ConfDumpState();

    // A run gives row, column, text and attribute. The runs of X between the fields check that the
    // dump steps over those cells instead of blanking them.
    ExpectRuns({
        // Row 0: the form name, partly overwritten at column 39; the gaps of
        // five cells are passed over, so its letters V to Y stay.
        {0, 0, "Opcode Type : ", 0x0A},
        {0, 14, Xs(6), 0x1F},
        {0, 20, "ABCDEFGHIJKLMNOPQRS", 0x1F},
        {0, 39, "25", 0x0E},
        {0, 41, "VWXY", 0x1F},
        {0, 46, "A", 0x0E},
        {0, 47, Xs(5), 0x1F},
        {0, 52, "3", 0x0E},
        {5, 0, "Instruction Prefix : ", 0x0A},
        {5, 21, "X", 0x1F},
        {5, 22, "F3", 0x0F},
        {6, 23, "67", 0x0F},
        {7, 23, "66", 0x0F},
        {8, 0, "Segment Override Prefix : ", 0x0A},
        {8, 27, "64", 0x0F},
        {9, 12, "F01D0", 0x0F},
        {10, 0, "Mod Reg R/M : ", 0x0A},
        {10, 15, "5F", 0x0F},
        {11, 7, "24", 0x0F},
        {12, 16, "12345678", 0x0F},
        {13, 0, "Immediate  : ", 0x0A},
        {13, 14, "FFFFFFFF", 0x0F},
        {14, 23, "180", 0x0F},
        // Row 15: two registers in hexadecimal, two sizes in decimal.
        {15, 0, "Operand Index : ", 0x0A},
        {15, 17, "0", 0x0F},
        {15, 18, Xs(5), 0x1F},
        {15, 23, "63", 0x0F},
        {15, 30, "16", 0x0A},
        {15, 37, "32", 0x0A},
        {16, 16, "4", 0x0F},
        {17, 0, "ScaleIndex  : ", 0x0A},
        {17, 15, "128", 0x0F},
        {18, 0, "Op32Index1  : ", 0x0C},
        {18, 15, "3", 0x0F},
        {18, 16, Xs(10), 0x1F},
        {18, 26, "Op32Index2  : ", 0x0C},
        {18, 41, "63", 0x0F},
        {19, 0, "OpTableIndex  : ", 0x0E},
        {19, 17, "99", 0x0E},
        {20, 0, "Address 16 Mod  : ", 0x0A},
        {20, 19, "63", 0x0F},
        {21, 17, "2", 0x0F},
        {22, 17, "0", 0x0F},
        {23, 0, "Prefix   : REP", 0x0A},
        {24, 0, "Operand1 : SUB", 0x0A},
        {25, 0, "Operand2 : AX", 0x0A},
        {30, 0, "Operand7 : T7", 0x0A},
        {31, 0, "SPFACTOR  : ", 0x0A},
        {31, 13, "24", 0x0F},
        {32, 13, "1", 0x0F},
        {33, 13, "0", 0x0F},
        {34, 0, "OFFSETFLAG    : ", 0x0A},
        {34, 17, "1", 0x0F},
        {35, 0, "IMMEDIATE FLAG    : ", 0x0A},
        {35, 21, "1", 0x0F},
        {40, 0, "X", 0x1F},
        {40, 1, "SUB", 0x1F},
        {41, 1, "AX", 0x1F},
        {42, 1, "BX", 0x1F},
        {43, 1, "T4", 0x1F},
        {46, 1, "T7", 0x1F},
    });
    // Rows the dump does not touch.
    Cells screen = Screen();
    // A sample of untouched rows, compared over their full width so that a stray write in any
    // column of them is caught.
    for (unsigned row : {1u, 2u, 3u, 4u, 36u, 39u, 47u}) EXPECT_EQ(TextAt(screen, row, 0, 80), Xs(80)) << row;
}

// The dump shows the recomputed ModRM byte; the produced bytes keep theirs.
TEST_F(RunnerSteps, DumpShowsTheRecomputedModRm) {
    // The old byte 5F goes into both the state and the output buffer, so the checks at the end can
    // tell which of the two the dump changed. Entry 48 of the table, 6 * 8 + 0, is 0 * 8 + 6 = 6.
    // It prints as one digit, and the marker in column 16 confirms that.
    EncoderState& s = encoderState;
    s.ModRegRM = 0x5F;
    s.Address16Mod = 6;  // a 16-bit direct address with AX: T[6 * 8 + 0]
    s.operandReg[2] = 0;
    s.outputBuffer[0] = 0x5F;
    ConfDumpState();
    ExpectRuns({{10, 15, "6", 0x0F}, {10, 16, "X", 0x1F}});
    EXPECT_EQ(s.ModRegRM, 0x06);
    EXPECT_EQ(s.outputBuffer[0], 0x5F);
}

// A line with only a mnemonic shows its operands' fields as the reset left
// them: registers and forms EncNone, sizes 0, no base or index register.
TEST_F(RunnerSteps, DumpOfALineWithoutOperandsShowsTheResetFields) {
    const char form[] = "NOP\r";
    std::memcpy(encoderState.formName, form, sizeof form - 1);
    encoderState.tokenCount = 1;
    ConfDumpState();
    // The 63s are EncNone, 99, in hexadecimal. They are two digits wide, so the second register
    // starts at 17 + 2 + 5 = 24 and the first size at 24 + 2 + 5 = 31; that size, 0, has one
    // digit, which puts the next at 37.
    ExpectRuns({
        {0, 20, "NOP", 0x1F},
        {0, 39, "63", 0x0E},
        {0, 46, "63", 0x0E},
        {0, 53, "1", 0x0E},
        {10, 15, "0", 0x0F},  // Mod Reg R/M unchanged: nothing to recompute it from
        {15, 17, "63", 0x0F},
        {15, 24, "63", 0x0F},
        {15, 31, "0", 0x0A},
        {15, 37, "0", 0x0A},
        {18, 15, "63", 0x0F},
        {18, 42, "63", 0x0F},
        {20, 19, "63", 0x0F},
    });
}

// One set of inputs for the recomputation. The registers go to operand places 2 and 3, since place
// 1 belongs to the mnemonic's token.
struct ModRmCase {
    const char* name;
    Word address16Mod;
    Byte reg1;
    Byte reg2;
    // Start of the table row, added to the index before the lookup.
    Word tableIndex;
    Byte expected;
};

// modrmTable turns row + a * 8 + b into row + b * 8 + a; EncNone adds 99.
TEST_F(RunnerSteps, RecomputeModRm) {
    // With two registers the second counts as a and the first as b. For 2 and 5 in row 40h the
    // index is 40h + 5 * 8 + 2 = 6Ah, and the entry is 40h + 2 * 8 + 5 = 55h. An EncNone first
    // register gives index 99, which is 40h + 4 * 8 + 3, and so 40h + 3 * 8 + 4 = 5Ch. The last
    // case reaches index 2F0h + 31 * 8 = 1000, beyond the table, and the byte must stay.
    const ModRmCase cases[] = {
        {"no r/m, no second register: unchanged", EncNone, 0, EncNone, 0, 0x5F},
        {"no r/m, EncNone first: unchanged", EncNone, EncNone, EncNone, 0x40, 0x5F},
        {"two registers", EncNone, 3, 0, 0, 0x18},
        {"two registers, row 40h", EncNone, 2, 5, 0x40, 0x55},
        {"EncNone first register counts 99", EncNone, EncNone, 0, 0, 0x5C},
        {"16-bit direct address, AX", 6, 0, EncNone, 0, 0x06},
        {"[BP+SI], SP", 2, 4, EncNone, 0, 0x22},
        {"[BX+SI], second register taken for EncNone", 0, EncNone, 1, 0, 0x08},
        {"shift count CL (14) with no r/m", EncNone, 14, EncNone, 0, 0x34},
        {"index past the table: unchanged", 0x1F, 0, EncNone, 0x2F0, 0x5F},
    };
    for (const ModRmCase& c : cases) {
        // Set again for each case, because the step overwrites it and the unchanged cases are
        // recognised by this value.
        encoderState.ModRegRM = 0x5F;
        encoderState.Address16Mod = c.address16Mod;
        encoderState.operandReg[2] = c.reg1;
        encoderState.operandReg[3] = c.reg2;
        encoderState.AddressTableIndex = c.tableIndex;
        ConfRecomputeModRm();
        EXPECT_EQ(encoderState.ModRegRM, c.expected) << c.name;
    }
}

// Zero must still give one digit, and digits above 9 are capital letters.
TEST_F(RunnerSteps, PrintNumberWritesTheFewestDigits) {
    struct Case {
        Dword value;
        Word radix;
        std::string text;
    };
    const Case cases[] = {
        {0, 10, "0"}, {0, 16, "0"}, {9, 16, "9"}, {10, 16, "A"}, {0xFFFFFFFF, 16, "FFFFFFFF"},
        {10000, 10, "10000"}, {99, 10, "99"}, {0x63, 16, "63"},
    };
    for (const Case& c : cases) {
        ScrFill(0x1F58);
        // The return value is the screen offset just past the last digit, from which a caller can
        // go on printing. 10000 from column 3 ends at column 8.
        Word end = ConfPrintNumber(c.value, c.radix, 0x0F, ScrOffsetOf(7, 3));
        EXPECT_EQ(end, ScrOffsetOf(7, static_cast<Word>(3 + c.text.size()))) << c.text;
        ExpectRuns({{7, 3, c.text, 0x0F}, {7, static_cast<unsigned>(3 + c.text.size()), "X", 0x1F}});
    }
}

// The output buffer holds the last byte of the instruction first, so the step reads it backwards.
// Zero bytes are skipped until the first other byte and shown from there on: 00 07 00 in the
// buffer order gives 0700.
TEST_F(RunnerSteps, ProducedBytesSkipOnlyLeadingZeroBytes) {
    struct Case {
        const char* name;
        std::vector<Byte> lastByteFirst;
        std::string shown;
    };
    const Case cases[] = {
        {"no bytes", {}, ""},
        {"00 00", {0x00, 0x00}, ""},
        {"2C 99", {0x99, 0x2C}, "2C99"},
        {"zero inside and at the end", {0x00, 0x00, 0x05, 0x0F}, "0F050000"},
        {"00 after leading zeros", {0x00, 0x07, 0x00}, "0700"},
        {"all sixteen bytes", std::vector<Byte>(16, 0xAB), "ABABABABABABABABABABABABABABABAB"},
    };
    for (const Case& c : cases) {
        // Clears all sixteen bytes, so that a short case does not inherit bytes from the longer
        // one before it.
        std::memset(encoderState.outputBuffer, 0, 16);
        for (std::size_t i = 0; i < c.lastByteFirst.size(); ++i) encoderState.outputBuffer[i] = c.lastByteFirst[i];
        ScrFill(0x1F58);
        ConfShowEncoding();
        std::string shown;
        Cells s = Screen();
        // Collects characters from column 0 as long as the attribute, the high byte of the cell,
        // is 0E. The first cell in another colour ends the text, so an empty result needs no
        // special case.
        for (unsigned column = 0; column < 80 && (CellAt(s, 1, column) >> 8) == 0x0E; ++column)
            shown += static_cast<char>(CellAt(s, 1, column));
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// The state is freshly reset, so no digits precede the captions. The 85 blanks written from the
// start of row 2 fill its 80 cells and five cells of row 3.
TEST_F(RunnerSteps, ResultRowsOfTheEightyFiveBlankBuild) {
    TestCorpus corpus({"NOP"}, {"90"});
    ConfShowEncoding();
    ExpectRuns({
        {0, 0, Xs(80), 0x1F},
        {1, 0, Blanks(30), 0x00},
        {1, 30, "OPCODE BY ZEK", 0x1F},
        {1, 43, Blanks(37), 0x00},
        {2, 0, Blanks(30), 0x00},
        {2, 30, "OPCODE BY CODEVIEW", 0x47},
        {2, 48, Blanks(32), 0x00},
        {3, 0, Blanks(5), 0x00},  // the blank line runs on into row 3
        {3, 5, Xs(75), 0x1F},
    });
}

TEST_F(RunnerSteps, ResultRowsOfTheThirtyBlankBuild) {
    // The last argument selects the build with 30 blanks. They end just before the caption at
    // column 30, so the marker survives to the right of both captions.
    TestCorpus corpus({"NOP"}, {"90"}, true);
    ConfShowEncoding();
    ExpectRuns({
        {1, 0, Blanks(30), 0x00},
        {1, 30, "OPCODE BY TORVANEST ZEK", 0x1F},
        {1, 53, Xs(27), 0x1F},
        {2, 0, Blanks(30), 0x00},
        {2, 30, "OPCODE BY MICROSOFT CODEVIEW", 0x47},
        {2, 58, Xs(22), 0x1F},
        {3, 0, Xs(80), 0x1F},
    });
}

TEST_F(RunnerSteps, SourceLineOnRowFortyFromColumnForty) {
    const char line[] = "SUB CX,07BH\r";
    // Copies the CR but not the NUL. The CR ends the shown text and is not drawn itself: column 51
    // keeps its marker.
    std::memcpy(sourceLine, line, sizeof line - 1);
    ConfShowSource();
    ExpectRuns({{40, 39, "X", 0x1F}, {40, 40, "SUB CX,07BH", 0x47}, {40, 51, "X", 0x1F}});
}

TEST_F(RunnerSteps, ReferenceItemIsFoundByCountingNuls) {
    struct Case {
        Dword line;
        Word found;
        std::string shown;
    };
    const Case cases[] = {
        {1, 1, "2C99"}, {2, 1, "90"}, {3, 1, "660FC8"}, {4, 0, ""}, {5, 0, ""}, {100, 0, ""},
    };
    TestCorpus corpus(TestCorpus::Raw{}, SourceBlock({"NOP"}), ExpectedBlock({"2C99", "90", "660FC8"}, 1));
    for (const Case& c : cases) {
        ScrFill(0x1F58);
        linesRun = c.line;
        EXPECT_EQ(ConfShowReference(), c.found) << c.line;
        ExpectRuns({{2, 0, c.shown, 0x0E}, {2, static_cast<unsigned>(c.shown.size()), "X", 0x1F}});
    }
}

// Items of every length from 0 to 10 (an empty one is two NULs in a row),
// so that the NULs passed fall at every place of the 8-byte groups the walk
// counts them in; lines past the last item find none.
TEST_F(RunnerSteps, ReferenceItemIsFoundWhereverItsNulsFall) {
    std::vector<std::string> items;
    // Lengths repeat every 11 items, but items of equal length have different letters, so landing
    // on the wrong one is noticed.
    for (unsigned i = 0; i < 40; i++) items.push_back(std::string(i % 11, static_cast<char>('A' + i % 26)));
    TestCorpus corpus(TestCorpus::Raw{}, SourceBlock({"NOP"}), ExpectedBlock(items));
    for (Dword line = 1; line <= items.size() + 2; line++) {
        const std::string shown = line <= items.size() ? items[line - 1] : "";
        ScrFill(0x1F58);
        linesRun = line;
        EXPECT_EQ(ConfShowReference(), shown.empty() ? 0 : 1) << line;
        ExpectRuns({{2, 0, shown, 0x0E}, {2, static_cast<unsigned>(shown.size()), "X", 0x1F}});
    }
}

TEST_F(RunnerSteps, ReferenceOfAnItemThatRunsToTheBlockEnd) {
    std::vector<Byte> expected = ExpectedBlock({"90"});
    expected.push_back('C');
    expected.push_back('3');  // no NUL: the block ends inside the item
    TestCorpus corpus(TestCorpus::Raw{}, SourceBlock({"NOP"}), expected);
    // One NUL lies before this item, the one that ends 90. The end of the block then has to stop
    // the copy after C3.
    linesRun = 2;
    EXPECT_EQ(ConfShowReference(), 1);
    ExpectRuns({{2, 0, "C3", 0x0E}, {2, 2, "X", 0x1F}});
}

// Columns 0 to 18 count, with both character and attribute. A difference from column 19 on is
// ignored.
TEST_F(RunnerSteps, CompareRowsLooksAtNineteenCells) {
    struct Case {
        const char* name;
        unsigned column;
        std::uint16_t row2Cell;
        Word match;
    };
    const Case cases[] = {
        {"equal rows", 0, 0x0E41, 1},
        {"character differs in column 0", 0, 0x0E42, 0},
        {"attribute differs in column 5", 5, 0x0F41, 0},
        {"differs in column 18", 18, 0x0020, 0},
        {"differs in column 19 only", 19, 0x0020, 1},
    };
    for (const Case& c : cases) {
        // Both rows are written anew for each case, which removes the single cell changed by the
        // case before.
        for (Word column = 0; column < 80; ++column) {
            ScrPutCell(1, column, 0x0E41, ScrTextSeg);
            ScrPutCell(2, column, 0x0E41, ScrTextSeg);
        }
        ScrPutCell(2, c.column, c.row2Cell, ScrTextSeg);
        EXPECT_EQ(ConfCompareRows(), c.match) << c.name;
    }
}

// The clearing covers 98 cells from the start of row 46: 80 on that row and 18 on row 47. The
// number stands on top of it, so it has to be printed after the clearing.
TEST_F(RunnerSteps, LineNumberClearsItsRowAndEighteenCellsOfTheNext) {
    linesRun = 1234;
    ConfShowLineNumber();
    ExpectRuns({
        {45, 0, Xs(80), 0x1F},
        {46, 0, "1234", 0x0F},
        {46, 4, Blanks(76), 0x00},
        {47, 0, Blanks(18), 0x00},
        {47, 18, Xs(62), 0x1F},
    });
}

TEST_F(RunnerSteps, VerdictMessages) {
    // Queued before the call, since the mismatch branch reads keys until it gets Esc.
    machine_.keys.push_back(pc::key::Esc);
    ConfShowVerdict(0);
    EXPECT_TRUE(machine_.keys.empty());  // the mismatch waited for Esc
    ExpectRuns({{3, 0, "OPCODES DO NOT MATCH PRESS ESC TO CONTINUE", 0x1F}, {3, 42, "X", 0x1F}});
    // The match message is three cells shorter than the mismatch message, so without a new fill
    // the old text would still stand at column 39.
    ScrFill(0x1F58);
    machine_.keys.push_back(KeyA);
    ConfShowVerdict(1);
    EXPECT_EQ(machine_.keys.size(), 1u);  // the match waits for nothing
    ExpectRuns({{3, 0, "OPCODES MATCH PRESS ANY KEY TO CONTINUE", 0x47}, {3, 39, "X", 0x1F}});
}

TEST_F(RunnerSteps, WaitEscConsumesEveryKeyUpToEsc) {
    // The third key ends the wait although it carries no character: its scan code alone makes it
    // count as Esc. The last key is left for the second wait, which takes any key.
    machine_.keys = {KeyA, pc::key::Enter, 0x0100 /* Esc scan code, no character */, KeyA};
    ConfWaitEsc();
    EXPECT_EQ(machine_.keys.size(), 1u);
    ConfWaitKey();
    EXPECT_TRUE(machine_.keys.empty());
}

}  // namespace
