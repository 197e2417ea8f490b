#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/screen.h"
#include "pc/machine.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    pc::Machine machine;
    pc::Bind bind{machine};

    void SetUp() override {
        screenColumns = 80;
        screenRows = 50;
        screenRowBytes = 160;
    }

    Word Cell(Word offset, Word seg = ScrTextSeg) const { return machine.memory.read16(seg, offset); }

    void Paint(Word seg, Dword bytes, Word cell) {
        for (Dword off = 0; off < bytes; off += 2) machine.memory.write16(seg, static_cast<Word>(off), cell);
    }
};

// A CR-terminated text in a buffer of its own length plus the CR.
struct Text {
    std::vector<Byte> bytes;
    explicit Text(const std::string& s) : bytes(s.begin(), s.end()) { bytes.push_back(CR); }
    CStr str() const { return CStr{bytes.data(), static_cast<Word>(bytes.size())}; }
};

const Word untouched = 0xA5A5;

TEST_F(ScreenTest, OffsetOfWrapsAt64K) {
    struct Case { Word row, column, offset; } cases[] = {
        {0, 0, 0}, {3, 10, 500}, {49, 79, 7998}, {410, 0, 64}, {0, 40000, 14464}, {409, 48, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrOffsetOf(c.row, c.column), c.offset) << c.row << "," << c.column;
}

TEST_F(ScreenTest, OffsetOf32WrapsOnlyTheRowPart) {
    struct Case { Word row; Dword column; Dword offset; } cases[] = {
        {49, 79, 7998}, {410, 1, 66}, {1, 0x10000, 160 + 0x20000}, {0, 0x80000000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrOffsetOf32(c.row, c.column), c.offset) << c.row << "," << c.column;
}

TEST_F(ScreenTest, OffsetsWrapForEveryRowStride) {
    screenRowBytes = 0xFFFF;  // FFFFh x FFFFh is 1 modulo 65536
    EXPECT_EQ(ScrOffsetOf(0xFFFF, 0), 1);
    EXPECT_EQ(ScrOffsetOf32(0xFFFF, 1), 3u);
}

TEST_F(ScreenTest, RowColumnConversions) {
    struct Case { Dword offset, row, column; } cases[] = {
        {0, 0, 0}, {483, 3, 1}, {7998, 49, 79}, {100000, 625, 0}, {159, 0, 79},
    };
    for (const Case& c : cases) {
        Dword row = 99, column = 99;
        ScrRowColOf(c.offset, row, column);
        EXPECT_EQ(row, c.row) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
    }
}

TEST_F(ScreenTest, OffsetToRowGivesTheByteInTheRow) {
    struct Case { Word offset, row, byteInRow; } cases[] = {{486, 3, 6}, {0, 0, 0}, {7999, 49, 159}, {65535, 409, 95}};
    for (const Case& c : cases) {
        Word row = 99, byteInRow = 99;
        ScrOffsetToRow(c.offset, row, byteInRow);
        EXPECT_EQ(row, c.row) << c.offset;
        EXPECT_EQ(byteInRow, c.byteInRow) << c.offset;
    }
}

TEST_F(ScreenTest, NextRowAtKeepsTheReferenceColumn) {
    struct Case { Dword offset, reference, result; } cases[] = {{325, 168, 488}, {0, 0, 160}, {159, 1000, 200}, {7998, 0, 8000}};
    for (const Case& c : cases) EXPECT_EQ(ScrNextRowAt(c.offset, c.reference), c.result) << c.offset;
}

TEST_F(ScreenTest, ConversionsReadTheGeometryOnEveryCall) {
    screenRowBytes = 264;  // 132 columns
    EXPECT_EQ(ScrOffsetOf(1, 1), 266);
    Dword row, column;
    ScrRowColOf(266, row, column);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(column, 1u);
}

TEST_F(ScreenTest, ARowStrideOfZeroDoesNotTrap) {
    screenRowBytes = 0;
    Dword row, column;
    ScrRowColOf(483, row, column);
    EXPECT_EQ(row, 483u);
    EXPECT_EQ(column, 0u);
    Word row16, byteInRow;
    ScrOffsetToRow(486, row16, byteInRow);
    EXPECT_EQ(row16, 486);
    EXPECT_EQ(byteInRow, 0);
    EXPECT_EQ(ScrNextRowAt(10, 3), 11u);
}

TEST_F(ScreenTest, PrintWritesCellsUpToTheCr) {
    Paint(ScrTextSeg, 400, untouched);
    EXPECT_EQ(ScrPrint(Text("AB").str(), 100, 0x1E), 104);
    EXPECT_EQ(Cell(100), 0x1E41);
    EXPECT_EQ(Cell(102), 0x1E42);
    EXPECT_EQ(Cell(104), untouched);
}

TEST_F(ScreenTest, PrintWritesControlCharactersAndNul) {
    const Byte text[] = {0x00, 0x07, 'x', CR, 'y'};
    EXPECT_EQ(ScrPrint(StrOf(text), 0, 0x0F), 6);
    EXPECT_EQ(Cell(0), 0x0F00);
    EXPECT_EQ(Cell(2), 0x0F07);
    EXPECT_EQ(Cell(4), 0x0F78);
}

TEST_F(ScreenTest, PrintStopsAtTheEndOfABufferWithoutCr) {
    Paint(ScrTextSeg, 400, untouched);
    const Byte text[] = {'A', 'B', 'C'};
    EXPECT_EQ(ScrPrint(StrOf(text), 0, 0x0F), 6);
    EXPECT_EQ(Cell(6), untouched);
}

TEST_F(ScreenTest, PrintOfEmptyTextWritesNothing) {
    Paint(ScrTextSeg, 400, untouched);
    EXPECT_EQ(ScrPrint(Text("").str(), 40, 0x0F), 40);
    EXPECT_EQ(Cell(40), untouched);
}

TEST_F(ScreenTest, PrintLineReturnsTheStartOfTheNextRow) {
    struct Case { std::string text; Word offset, result; } cases[] = {
        {"", 0, 160},
        {"", 800, 960},
        {std::string(79, 'x'), 800, 960},
        {std::string(80, 'x'), 800, 1120},  // ends on the next row's start already
        {"AB", 500, 640},                   // row 3, column 10
    };
    for (const Case& c : cases) EXPECT_EQ(ScrPrintLine(Text(c.text).str(), c.offset, 0x0F), c.result) << c.text.size();
    EXPECT_EQ(Cell(500), 0x0F41);
}

TEST_F(ScreenTest, PrintAtWritesIntoTheTarget) {
    Paint(ScrTextSeg, 400, untouched);
    EXPECT_EQ(ScrPrintAt(Text("Hi").str(), 2, 3, 0x47, 0x5000), 330);
    EXPECT_EQ(Cell(326, 0x5000), 0x4748);
    EXPECT_EQ(Cell(328, 0x5000), 0x4769);
    EXPECT_EQ(Cell(326), untouched);
}

TEST_F(ScreenTest, PutCellWritesOneCellAndWrapsInItsSegment) {
    Paint(0x5000, 400, untouched);
    ScrPutCell(2, 5, 0x1F41, 0x5000);
    EXPECT_EQ(Cell(330, 0x5000), 0x1F41);
    EXPECT_EQ(Cell(332, 0x5000), untouched);
    ScrPutCell(1, 0x8000, 0x1F42, 0x5000);  // offset 160 + 10000h
    EXPECT_EQ(Cell(160, 0x5000), 0x1F42);
    EXPECT_EQ(machine.memory.at(0x50000 + 0x100A0), 0);
}

TEST_F(ScreenTest, FillStrideSpacesTheCellsByTheGap) {
    struct Case { Word row, column, count, gap; std::set<Word> written; } cases[] = {
        {0, 5, 3, 79, {10, 170, 330}},
        {1, 0, 4, 0, {160, 162, 164, 166}},
        {0, 5, 0, 79, {}},
    };
    for (const Case& c : cases) {
        Paint(ScrTextSeg, 1000, untouched);
        ScrFillStride(c.row, c.column, 0x3741, c.count, c.gap, ScrTextSeg);
        for (Word off = 0; off < 1000; off += 2)
            EXPECT_EQ(Cell(off), c.written.count(off) ? 0x3741 : untouched) << "count " << c.count << " at " << off;
    }
}

TEST_F(ScreenTest, PrintNumberWritesDigitsMostSignificantFirst) {
    struct Case { Dword value, radix; std::string digits; } cases[] = {
        {0, 10, "0"},
        {0xFFFFFFFF, 16, "FFFFFFFF"},
        {35, 36, "Z"},
        {36, 36, "10"},
        {255, 2, "11111111"},
        {0xFFFFFFFF, 2, std::string(32, '1')},
        {1234567, 10, "1234567"},
        {10, 16, "A"},
        {0x0ABC, 16, "ABC"},
    };
    for (const Case& c : cases) {
        Paint(0x5000, 200, untouched);
        const Word end = ScrPrintNumber(c.value, c.radix, 0x0E, 20, 0x5000);
        ASSERT_EQ(end, 20 + 2 * c.digits.size()) << c.digits;
        for (std::size_t i = 0; i < c.digits.size(); ++i)
            EXPECT_EQ(Cell(static_cast<Word>(20 + 2 * i), 0x5000), 0x0E00 | static_cast<Byte>(c.digits[i])) << c.digits;
        EXPECT_EQ(Cell(end, 0x5000), untouched) << c.digits;
    }
}

TEST_F(ScreenTest, PrintNumberWithoutARadixWritesNothing) {
    for (Dword radix : {0u, 1u, 37u}) {
        Paint(0x5000, 200, untouched);
        EXPECT_EQ(ScrPrintNumber(12, radix, 0x0E, 20, 0x5000), 20) << radix;
        EXPECT_EQ(Cell(20, 0x5000), untouched) << radix;
    }
}

TEST_F(ScreenTest, ClearAndFillCoverExactlyTheScreen) {
    struct Case { Word columns, rows; ScreenCell cell; bool clear; } cases[] = {
        {80, 50, 0x0F20, true},
        {80, 50, 0x1E41, false},
        {80, 25, 0x0F20, true},
    };
    for (const Case& c : cases) {
        screenColumns = c.columns;
        screenRows = c.rows;
        Paint(ScrTextSeg, 0x10000, untouched);
        if (c.clear) ScrClear(); else ScrFill(c.cell);
        const Dword end = Dword{c.columns} * c.rows * 2;
        for (Dword off = 0; off < end; off += 2) ASSERT_EQ(Cell(static_cast<Word>(off)), c.cell) << off;
        for (Dword off = end; off < 0x10000; off += 2) ASSERT_EQ(Cell(static_cast<Word>(off)), untouched) << off;
    }
}

TEST_F(ScreenTest, FillOfAHugeGeometryStaysInOneSegment) {
    screenColumns = 0xFFFF;
    screenRows = 0xFFFF;
    machine.memory.at(0xB8000 + 0x10000) = 0x5A;
    ScrFill(0x0720);
    EXPECT_EQ(Cell(0xFFFE), 0x0720);
    EXPECT_EQ(machine.memory.at(0xB8000 + 0x10000), 0x5A);
}

TEST_F(ScreenTest, HideAndShowCursorChangeOnlyTheFlagBits) {
    struct Case { Byte start, end, hidden, shown; } cases[] = {
        {0x06, 0x07, 0x26, 0x06},
        {0x46, 0x0E, 0x26, 0x06},
        {0x66, 0x0F, 0x26, 0x06},
        {0x9F, 0x00, 0xBF, 0x9F},
    };
    for (const Case& c : cases) {
        ScrSetCursorShape(c.start, c.end);
        EXPECT_EQ(machine.cursorStart(), c.start);
        ScrHideCursor();
        EXPECT_EQ(machine.cursorStart(), c.hidden) << int{c.start};
        EXPECT_EQ(machine.cursorEnd(), c.end);
        ScrSetCursorShape(c.start, c.end);
        ScrShowCursor();
        EXPECT_EQ(machine.cursorStart(), c.shown) << int{c.start};
        EXPECT_EQ(machine.cursorEnd(), c.end);
    }
}

TEST_F(ScreenTest, SetCursorPosMovesTheBiosCursor) {
    ScrSetCursorPos(10, 20);
    EXPECT_EQ(machine.cursorRow(), 10);
    EXPECT_EQ(machine.cursorColumn(), 20);
}

TEST_F(ScreenTest, TeletypeSpaceWritesAndBackspaceReturns) {
    machine.memory.write16(ScrTextSeg, ScrOffsetOf(3, 5), 0x4E51);
    machine.memory.write16(ScrTextSeg, ScrOffsetOf(3, 6), 0x4E52);
    ScrSetCursorPos(3, 5);
    ScrTtySpace();
    EXPECT_EQ(machine.textCell(3, 5) & 0xFF, 0x20);
    EXPECT_EQ(machine.cursorColumn(), 6);
    ScrTtyBackspace();
    EXPECT_EQ(machine.cursorRow(), 3);
    EXPECT_EQ(machine.cursorColumn(), 5);
    EXPECT_EQ(machine.textCell(3, 6), 0x4E52);  // backspace moves, it does not erase
}

}  // namespace
