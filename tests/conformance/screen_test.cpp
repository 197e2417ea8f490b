// Whole screens of one line: the result rows, the verdict, the token rows,
// the source line and the line number, and the key protocol after a match
// and after a mismatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conformance/runner.h"
#include "runner_fixture.h"

using namespace conftest;

namespace {

// SUB AL,99H gives 2C 99 (its form SUBALIMM8, the accumulator taking one
// byte of immediate).
TEST(LineScreen, MatchingLine) {
    TestCorpus corpus({"SUB AL,99h"}, {"2C99"});
    Recording r = RunScript(EscKeys(3));
    ASSERT_EQ(r.waits.size(), 2u);  // the line's one wait, then the final one
    const Cells& s = r.waits[0];
    ExpectRuns(s, {
                      {0, 0, "Opcode Type : ", 0x0A},
                      {0, 20, "SUBALIMM8", 0x1F},
                      {1, 0, "2C99", 0x0E},
                      {1, 4, Blanks(26), 0x00},
                      {1, 30, "OPCODE BY ZEK", 0x1F},
                      {1, 43, Blanks(37), 0x00},
                      {2, 0, "2C99", 0x0E},
                      {2, 4, Blanks(26), 0x00},
                      {2, 30, "OPCODE BY CODEVIEW", 0x47},
                      {2, 48, Blanks(32), 0x00},
                      {3, 0, "OPCODES MATCH PRESS ANY KEY TO CONTINUE", 0x47},
                      {9, 0, "Mnemonic : ", 0x0A},
                      {9, 12, "2C", 0x0F},
                      {13, 14, "99", 0x0F},
                      {40, 1, "SUB", 0x1F},
                      {40, 40, "SUB AL,99H", 0x47},
                      {41, 1, "AL", 0x1F},
                      {42, 1, "99H", 0x1F},
                      {46, 0, "1", 0x0F},
                      {46, 1, Blanks(79), 0x00},
                      {47, 0, Blanks(18), 0x00},
                  });
    EXPECT_NE(CellAt(s, 47, 18) >> 8, 0x00);  // the 98 blanks end there
    EXPECT_EQ(RowText(s, 24), "Operand1 : SUB");
    EXPECT_EQ(RowText(s, 25), "Operand2 : AL");
    EXPECT_EQ(RowText(s, 26), "Operand3 : 99H");
}

TEST(LineScreen, MismatchingLineWaitsForEscBeforeTheLineNumber) {
    TestCorpus corpus({"SUB AL,99H"}, {"2C98"});
    Recording r = RunScript(EscKeys(4));
    ASSERT_EQ(r.waits.size(), 3u);
    const Cells& beforeEsc = r.waits[0];
    ExpectRuns(beforeEsc, {
                              {1, 0, "2C99", 0x0E},
                              {2, 0, "2C98", 0x0E},
                              {3, 0, "OPCODES DO NOT MATCH PRESS ESC TO CONTINUE", 0x1F},
                          });
    EXPECT_EQ(LineNumberShown(beforeEsc), -1);
    const Cells& afterEsc = r.waits[1];
    EXPECT_EQ(LineNumberShown(afterEsc), 1);
    for (unsigned row = 0; row < 46; ++row) EXPECT_EQ(TextAt(afterEsc, row, 0, 80), TextAt(beforeEsc, row, 0, 80));
}

TEST(LineScreen, LeadingZeroBytesAreNotShownAndMismatch) {
    TestCorpus corpus({"ADD BYTE PTR [BX+SI],AL"}, {"0000"});
    Recording r = RunScript(EscKeys(4));
    ASSERT_EQ(r.waits.size(), 3u);
    ExpectRuns(r.waits[0], {
                               {1, 0, Blanks(30), 0x00},
                               {2, 0, "0000", 0x0E},
                               {3, 0, "OPCODES DO NOT MATCH PRESS ESC TO CONTINUE", 0x1F},
                           });
}

TEST(LineScreen, LongCaptionBuildBlanksThirtyCellsOnly) {
    TestCorpus corpus({"NOP"}, {"90"}, true);
    Recording r = RunScript(EscKeys(2));
    ASSERT_EQ(r.waits.size(), 2u);
    const Cells& s = r.waits[0];
    ExpectRuns(s, {
                      {1, 0, "90", 0x0E},
                      {1, 2, Blanks(28), 0x00},
                      {1, 30, "OPCODE BY TORVANEST ZEK", 0x1F},
                      {2, 30, "OPCODE BY MICROSOFT CODEVIEW", 0x47},
                  });
    // Right of the captions the cells keep what the mode set left.
    EXPECT_NE(CellAt(s, 1, 53) >> 8, 0x00);
    EXPECT_NE(CellAt(s, 2, 58) >> 8, 0x00);
}

// After a mismatch keys other than Esc are consumed without effect, Esc shows
// the line number and the key after it advances; after a match any key
// advances, Esc included.
TEST(KeyProtocol, MismatchThenMatch) {
    TestCorpus corpus({"SUB AL,99H", "NOP"}, {"FFFF", "90"});
    Recording r = RunScript({KeyA, pc::key::Enter, pc::key::Space, pc::key::Esc, KeyA, pc::key::Esc, pc::key::Esc});
    ASSERT_TRUE(r.result.exited);
    EXPECT_EQ(r.result.code, 0);
    ASSERT_EQ(r.waits.size(), 7u);
    for (unsigned i = 1; i < 4; ++i) EXPECT_EQ(r.waits[i], r.waits[0]) << "wait " << i;
    EXPECT_EQ(LineNumberShown(r.waits[3]), -1);
    EXPECT_EQ(LineNumberShown(r.waits[4]), 1);
    EXPECT_EQ(LineNumberShown(r.waits[5]), 2);
    EXPECT_EQ(TextAt(r.waits[5], 40, 40, 3), "NOP");
    EXPECT_TRUE(IsCleared(r.waits[6]));
}

TEST(KeyProtocol, AfterAMatchEscAdvances) {
    TestCorpus corpus({"NOP", "NOP"}, {"90", "90"});
    Recording r = RunScript(EscKeys(3));
    ASSERT_TRUE(r.result.exited);
    ASSERT_EQ(r.waits.size(), 3u);
    EXPECT_EQ(LineNumberShown(r.waits[0]), 1);
    EXPECT_EQ(LineNumberShown(r.waits[1]), 2);
    EXPECT_TRUE(IsCleared(r.waits[2]));
}

// Lines beyond the last item show nothing on row 2 and never match, not even
// a line that produced no bytes either.
TEST(ReferenceItems, FewerItemsThanLines) {
    struct Case {
        const char* name;
        std::vector<Byte> expected;
    };
    const Case cases[] = {
        {"block ends after item 1", ExpectedBlock({"90"})},
        {"padding after item 1", ExpectedBlock({"90"}, 5)},
    };
    for (const Case& c : cases) {
        TestCorpus corpus(TestCorpus::Raw{}, SourceBlock({"NOP", "NOP", "???"}), c.expected);
        Recording r = RunScript(EscKeys(10));
        ASSERT_TRUE(r.result.exited) << c.name;
        ASSERT_EQ(r.waits.size(), 6u) << c.name;  // 1 for the match, 2 each for the mismatches, 1 final
        EXPECT_EQ(LineNumberShown(r.waits[0]), 1) << c.name;
        for (unsigned w : {1u, 3u}) {
            ExpectRuns(r.waits[w], {
                                       {2, 0, Blanks(30), 0x00},
                                       {3, 0, "OPCODES DO NOT MATCH PRESS ESC TO CONTINUE", 0x1F},
                                   });
        }
        ExpectRuns(r.waits[3], {{1, 0, Blanks(30), 0x00}});  // "???" produced nothing
    }
}

}  // namespace
