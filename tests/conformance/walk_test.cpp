// The walk through the corpus: where it ends, the line cap, the final wait
// for Esc, and the bounds of the line copy and the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conformance/runner.h"
#include "core/screen.h"
#include "encoder/state.h"
#include "runner_fixture.h"

using namespace conftest;

namespace {

std::vector<long> LineNumbers(const Recording& r) {
    std::vector<long> numbers;
    for (const Cells& screen : r.waits) {
        long n = LineNumberShown(screen);
        if (n >= 0 && (numbers.empty() || numbers.back() != n)) numbers.push_back(n);
    }
    return numbers;
}

std::vector<Byte> Bytes(const std::string& text) { return std::vector<Byte>(text.begin(), text.end()); }

TEST(CorpusWalk, CorpusThatBeginsWithNulGoesStraightToTheFinalWait) {
    TestCorpus corpus(TestCorpus::Raw{}, std::vector<Byte>{0}, std::vector<Byte>{0});
    Recording r = RunScript({pc::key::Esc});
    ASSERT_TRUE(r.result.exited);
    EXPECT_EQ(r.result.code, 0);
    ASSERT_EQ(r.waits.size(), 1u);
    for (unsigned row = 0; row < Rows; ++row) EXPECT_EQ(RowText(r.waits[0], row), "") << "row " << row;
}

// Start-up sets the 80 x 50 text mode, stores the geometry the screen
// writers read and starts the walk at the first line, whatever a run before
// left behind.
TEST(CorpusWalk, StartUpSetsTheFiftyRowModeAndStartsAtLineOne) {
    TestCorpus corpus({"SUB AL,99H", "NOP"}, {"2C99", "90"});
    screenColumns = 40;
    screenRows = 25;
    screenRowBytes = 80;
    lineStart = 12;  // the start of the second line
    linesRun = 7;
    pc::Headless h;
    Cells first;
    unsigned mode = 0, columns = 0, rows = 0;
    h.onWait([&](pc::Headless& self) {
        if (first.empty()) {
            first = Snapshot(self.machine());
            mode = self.machine().videoMode();
            columns = self.machine().textColumns();
            rows = self.machine().textRows();
        }
        self.pushKey(pc::key::Esc);
        return true;
    });
    ASSERT_TRUE(h.run(ConfMain).exited);
    EXPECT_EQ(mode, 3u);
    EXPECT_EQ(columns, 80u);
    EXPECT_EQ(rows, 50u);
    EXPECT_EQ(screenColumns, 80);
    EXPECT_EQ(screenRows, 50);
    EXPECT_EQ(screenRowBytes, 160);
    EXPECT_EQ(TextAt(first, 40, 40, 10), "SUB AL,99H");
    EXPECT_EQ(LineNumberShown(first), 1);
}

// Nothing of one line's state reaches the next: the prefix, its token and
// the produced bytes are gone when the next line is shown.
TEST(CorpusWalk, EachLineStartsFromAResetState) {
    TestCorpus corpus({"REP MOVSB", "NOP"}, {"F3A4", "90"});
    Recording r = RunScript(EscKeys(10));
    ASSERT_TRUE(r.result.exited);
    const Cells* second = nullptr;
    for (const Cells& screen : r.waits)
        if (LineNumberShown(screen) == 2) second = &screen;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TextAt(*second, 1, 0, 4), "90  ");
    EXPECT_EQ(RowText(*second, 5), "Instruction Prefix :  0");
    EXPECT_EQ(RowText(*second, 23), "Prefix   :");
    EXPECT_EQ(RowText(*second, 24), "Operand1 : NOP");
}

TEST(CorpusWalk, NulWhereALineWouldBeginEndsTheRun) {
    std::vector<Byte> source = SourceBlock({"NOP", "NOP"}, 1);
    std::vector<Byte> after = Bytes("NOP\r\n");
    source.insert(source.end(), after.begin(), after.end());
    source.push_back(0);
    TestCorpus corpus(TestCorpus::Raw{}, source, ExpectedBlock({"90", "90", "90"}));
    Recording r = RunScript(EscKeys(10));
    ASSERT_TRUE(r.result.exited);
    EXPECT_EQ(r.result.code, 0);
    EXPECT_EQ(LineNumbers(r), (std::vector<long>{1, 2}));
    ASSERT_EQ(r.waits.size(), 3u);  // two matching lines, then the final wait
    EXPECT_TRUE(IsCleared(r.waits.back()));
}

TEST(CorpusWalk, ALineWithoutLfAtTheBlockEndIsTheLast) {
    const char* blocks[] = {"NOP\r\nNOP", "NOP\r\nNOP\r"};
    for (const char* block : blocks) {
        TestCorpus corpus(TestCorpus::Raw{}, Bytes(block), ExpectedBlock({"90", "90"}));
        Recording r = RunScript(EscKeys(10));
        ASSERT_TRUE(r.result.exited) << block;
        EXPECT_EQ(LineNumbers(r), (std::vector<long>{1, 2})) << block;
        EXPECT_EQ(TextAt(r.waits[1], 40, 40, 4), "NOP ") << block;
        EXPECT_TRUE(IsCleared(r.waits.back())) << block;
    }
}

// Lines without reference items mismatch, so every line takes Esc and then
// one more key; the handler answers every wait with Esc.
TEST(CorpusWalk, MoreThanTheCapRunsExactlyTenThousandLines) {
    std::vector<std::string> lines(ConfLineCap + 5, "NOP");
    TestCorpus corpus(TestCorpus::Raw{}, SourceBlock(lines), std::vector<Byte>{0});
    pc::Headless h;
    std::vector<long> numbers;
    unsigned clearedWaits = 0;
    // Every line's waits show its verdict on row 3, so only a wait with a
    // blank row 3 needs the whole screen looked at.
    h.onWait([&](pc::Headless& self) {
        long n = 0;
        unsigned column = 0;
        for (; (self.cell(46, column) & 0xFF) >= '0' && (self.cell(46, column) & 0xFF) <= '9'; ++column)
            n = n * 10 + (self.cell(46, column) & 0xFF) - '0';
        if (column > 0) numbers.push_back(n);
        if (self.cell(3, 0) == 0x0F20 && IsCleared(Snapshot(self.machine()))) ++clearedWaits;
        self.pushKey(pc::key::Esc);
        return true;
    });
    pc::Headless::Result result = h.run(ConfMain);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.code, 0);
    ASSERT_EQ(numbers.size(), ConfLineCap);
    for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], static_cast<long>(i + 1));
    EXPECT_EQ(clearedWaits, 1u);
    EXPECT_EQ(result.waits, 2 * ConfLineCap + 1);
}

TEST(CorpusWalk, KeysOtherThanEscAtTheFinalWaitChangeNothing) {
    TestCorpus corpus({"NOP"}, {"90"});
    Recording r = RunScript({pc::key::Enter, KeyA, pc::key::Space, pc::key::F1, pc::key::Esc});
    ASSERT_TRUE(r.result.exited);
    EXPECT_EQ(r.result.code, 0);
    ASSERT_EQ(r.waits.size(), 5u);  // the line's wait, then four at the end
    for (std::size_t i = 1; i < r.waits.size(); ++i) {
        EXPECT_TRUE(IsCleared(r.waits[i])) << "wait " << i;
    }
}

TEST(CorpusWalk, RunWithoutEscAtTheEndNeverExits) {
    TestCorpus corpus({"NOP"}, {"90"});
    Recording r = RunScript({KeyA, KeyA, KeyA});
    EXPECT_FALSE(r.result.exited);
    EXPECT_EQ(r.waits.size(), 4u);
}

struct FetchCase {
    const char* name;
    std::string block;
    Word start;
    std::string copied;  // up to and including the CR
};

TEST(CorpusWalk, FetchCopiesOneLineAndStaysInsideSourceLine) {
    const FetchCase cases[] = {
        {"first line", std::string("SUB AX,BX\r\nNOP\r\n\0", 17), 0, "SUB AX,BX\r"},
        {"second line", std::string("SUB AX,BX\r\nNOP\r\n\0", 17), 11, "NOP\r"},
        {"trailing blank kept", "REP INSB \r\n", 0, "REP INSB \r"},
        {"NUL before the CR cuts the line", std::string("NO\0P\r\n", 6), 0, "NO\r"},
        {"block ends before the CR", "NOP", 0, "NOP\r"},
        {"no CR in 127 characters", std::string(200, 'A') + "\r\n", 0, std::string(127, 'A') + "\r"},
        {"127 characters and the CR", std::string(127, 'B') + "\r\n", 0, std::string(127, 'B') + "\r"},
    };
    for (const FetchCase& c : cases) {
        TestCorpus corpus(TestCorpus::Raw{}, Bytes(c.block), std::vector<Byte>{0});
        std::memset(sourceLine, 'z', sizeof sourceLine);
        lineStart = c.start;
        ConfFetchLine();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sourceLine), c.copied.size()), c.copied) << c.name;
        EXPECT_EQ(lineStart, c.start) << c.name;
    }
}

struct NextCase {
    const char* name;
    std::string block;
    Word start;
    Word next;
    Word ended;
};

TEST(CorpusWalk, NextLineMovesPastTheLfAndStopsAtTheBlockEnd) {
    const NextCase cases[] = {
        {"to the second line", std::string("AB\r\nCD\r\n\0", 9), 0, 4, 0},
        {"to the end marker", std::string("AB\r\nCD\r\n\0", 9), 4, 8, 1},
        {"no LF before the end", "AB\r\nCD", 4, 6, 1},
        {"CR alone is no line end", "AB\rCD\r\nEF\r\n", 0, 7, 0},
    };
    for (const NextCase& c : cases) {
        TestCorpus corpus(TestCorpus::Raw{}, Bytes(c.block), std::vector<Byte>{0});
        lineStart = c.start;
        linesRun = 41;
        ConfNextLine();
        EXPECT_EQ(lineStart, c.next) << c.name;
        EXPECT_EQ(linesRun, 42u) << c.name;
        EXPECT_EQ(ConfCorpusEnded(), c.ended) << c.name;
    }
}

}  // namespace
