// Text of cell buffers: far cells through the PC, and near cells.
#include <gtest/gtest.h>

#include <string>

#include "core/str.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "str_test_buffer.h"

namespace {

class StrCells : public ::testing::Test {
protected:
    pc::Machine machine;
    // Declared after `machine` because members are built in declaration order and destroyed in
    // reverse, so the machine exists for as long as the binding to it.
    pc::Bind bind{machine};
    const pc::FarPtr cells{0x2000, 0x0010};

    // One cell per character, each with attribute 0Eh.
    void PutCells(pc::FarPtr at, const std::string& text) {
        // The character goes to the even distance from `at` and the attribute to the byte after
        // it. The casts to Word wrap the offset, so a cell past FFFFh lands at the start of the
        // same segment.
        for (std::size_t i = 0; i < text.size(); i++) {
            pc::poke8(at.seg, static_cast<Word>(at.off + 2 * i), static_cast<Byte>(text[i]));
            pc::poke8(at.seg, static_cast<Word>(at.off + 2 * i + 1), 0x0E);
        }
    }
};

TEST_F(StrCells, FromCellsCopiesCharactersWithoutTerminator) {
    PutCells(cells, "ABCD");
    struct Case {
        // n counts cells, not bytes. With n = 100 the six-byte destination ends the copy, and the
        // two cells that were never put read as NUL.
        Dword n;
        std::string raw;
    } cases[] = {{3, "ABC###"}, {0, "######"}, {4, "ABCD##"}, {100, std::string("ABCD\0\0", 6)}};
    for (const Case& c : cases) {
        TestBuffer d("", 6, '#');
        // Clears the terminator of the empty text, so that a byte still '#' afterwards is one the
        // copy did not write.
        d.bytes[0] = '#';
        StrFromCells(cells, d.str(), c.n);
        EXPECT_EQ(d.raw(), c.raw) << c.n;
    }
}

// The first cell fills FFFEh and FFFFh, so the second must be read from offset 0 of segment 2000h
// and not from the bytes that follow the segment in memory.
TEST_F(StrCells, OffsetsWrapInsideTheSegment) {
    PutCells({0x2000, 0xFFFE}, "A");
    PutCells({0x2000, 0x0000}, "B");
    TestBuffer d("", 3, '#');
    StrFromCells({0x2000, 0xFFFE}, d.str(), 2);
    EXPECT_EQ(d.raw(), "AB#");
}

TEST_F(StrCells, EqualCellsNoCaseUpperCasesTheCopy) {
    PutCells(cells, "mov`x");
    struct Case {
        Dword n;
        const char* t;
        Word equal;
    } cases[] = {
        {3, "MOV", 1}, {3, "mov", 1}, {2, "MOV", 0}, {0, "", 1}, {4, "MOV@", 1}, {5, "MOV@Y", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrEqualCellsNoCase(cells, c.n, Text(c.t).cstr()), c.equal) << c.n << " " << c.t;
    // Holds the upper-cased copy from the last case, n = 5, so this line depends on that case
    // staying last. The backquote (60h) became @ (40h).
    EXPECT_EQ(TextOf(StrOf(resultBuffer)), "MOV@X");
}

TEST_F(StrCells, EqualCellsNoCaseStaysInResultBuffer) {
    PutCells(cells, std::string(400, 'A'));
    // 400 cells are cut to 254 characters, which leaves offset 254 for the CR, and the cut text is
    // what gets compared.
    EXPECT_EQ(StrEqualCellsNoCase(cells, 400, Text(std::string(254, 'a')).cstr()), 1);
    EXPECT_EQ(resultBuffer[254], CR);
}

TEST_F(StrCells, CellsToLineBufferEndsWithCrNulLfNul) {
    PutCells(cells, "AB\rZZ");
    StrCellsToLineBuffer(cells);
    // The CR found in the cells is copied and ends the copy, so ZZ is missing; CR NUL LF NUL then
    // follow it. The explicit length 7 is needed because a plain literal would end at the first
    // NUL.
    EXPECT_EQ(std::string(lineBuffer, lineBuffer + 7), std::string("AB\r\r\0\n\0", 7));
}

TEST_F(StrCells, CellsToLineBufferEndsALongLineAtTheBuffer) {
    PutCells(cells, std::string(300, 'X'));
    StrCellsToLineBuffer(cells);
    EXPECT_EQ(std::string(lineBuffer, lineBuffer + 250), std::string(250, 'X'));
    // After 250 characters, five bytes remain for the closing CR and the CR NUL LF NUL, which fill
    // the buffer to its last byte.
    EXPECT_EQ(std::string(lineBuffer + 250, lineBuffer + StrWorkSize), std::string("\r\r\0\n\0", 5));
}

TEST(StrFindCellChar, GivesTheOffsetOfTheMthMatch) {
    const Byte aba[] = {'A', 7, 'B', 7, 'A', 7};
    struct Case {
        Byte b;
        Word m;
        Word limit;
        // A byte offset, twice the cell index: the second A is in cell index 2, so 4. A result of
        // 0 stands for a match in the first cell and for no match alike.
        Word offset;
    } cases[] = {
        {'A', 2, 4, 4},
        {'A', 1, 4, 0},  // the first cell: offset 0 as well
        {'A', 3, 4, 0},
        {'A', 0, 4, 0},
        {'B', 1, 4, 2},
        {'A', 2, 2, 0},  // beyond the limit
        {'A', 2, 3, 0},
        {7, 1, 4, 0},  // attributes are not characters
        {CR, 1, 400, 0},  // nothing past the buffer is looked at
        {'A', 2, 0xFFFF, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrFindCellChar(StrOf(aba), c.b, c.m, c.limit), c.offset)
            << int(c.b) << " m=" << c.m << " limit=" << c.limit;
}

}  // namespace
