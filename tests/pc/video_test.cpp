// BIOS video service: mode 3, the 8 x 8 font, the cursor and the teletype.
#include <gtest/gtest.h>

#include "bound_machine.h"

namespace {

// Each test has a machine of its own, already in the state that the first test below checks.
class Video : public ::testing::Test, public BoundMachine {};

TEST_F(Video, PostLeavesMode3With80By25) {
    EXPECT_EQ(m.videoMode(), 3);
    EXPECT_EQ(m.textColumns(), 80);
    EXPECT_EQ(m.textRows(), 25);
    // The byte at 0x84 holds the rows less one, and the word at 0x85 the character height.
    EXPECT_EQ(bda8(0x84), 24);
    EXPECT_EQ(bda16(0x85), 16);
    EXPECT_EQ(bda16(0x4C), 4096);
    EXPECT_EQ(m.cursorStart(), 0x06);
    EXPECT_EQ(m.cursorEnd(), 0x07);
    EXPECT_EQ(m.textCell(0, 0), 0x0720);
    EXPECT_EQ(m.textCell(24, 79), 0x0720);
}

TEST_F(Video, SetMode3ClearsTheScreenAndHomesTheCursor) {
    m.memory.write16(pc::TextBufferSeg, 0, 0x1F41);
    // Offset 49 * 160 + 158 lies beyond the 4000 bytes of 25 rows, so clearing just the visible
    // screen would leave this cell behind.
    m.memory.write16(pc::TextBufferSeg, 7998, 0x1F42);  // a cell of row 49
    // Moves the cursor away from home, as the font call below moves the rows to 50; otherwise the
    // checks would hold without any reset.
    call10(0x0200, 0, 0, 0x0A05);
    call10(0x1112);
    call10(0x0003);
    EXPECT_EQ(m.textRows(), 25);
    EXPECT_EQ(m.textCell(0, 0), 0x0720);
    EXPECT_EQ(m.memory.read16(pc::TextBufferSeg, 7998), 0x0720);
    EXPECT_EQ(m.cursorRow(), 0);
    EXPECT_EQ(m.cursorColumn(), 0);
}

TEST_F(Video, SetMode3ResetsTheBiosDataAfterAFontAndCursorChange) {
    call10(0x1112);
    call10(0x0100, 0, 0x2000, 0);
    call10(0x0003);
    EXPECT_EQ(bda8(0x49), 3);
    EXPECT_EQ(bda16(0x4A), 80);
    EXPECT_EQ(bda16(0x4C), 0x1000);
    EXPECT_EQ(bda16(0x4E), 0);
    EXPECT_EQ(bda16(0x60), 0x0607);
    EXPECT_EQ(bda8(0x62), 0);
    EXPECT_EQ(bda8(0x84), 24);
    EXPECT_EQ(bda16(0x85), 16);
}

TEST_F(Video, SetModeWithBit7KeepsTheCells) {
    m.memory.write16(pc::TextBufferSeg, 0, 0x1F41);
    call10(0x0200, 0, 0, 0x0A05);
    // 0x83 is mode 3 with bit 7 set. The BIOS data area keeps the bit at 0x87, and the next mode
    // set without it clears both the screen and the bit.
    call10(0x0083);
    EXPECT_EQ(m.textCell(0, 0), 0x1F41);
    EXPECT_EQ(m.cursorRow(), 0) << "the rest of the mode set happens";
    EXPECT_EQ(bda8(0x87) & 0x80, 0x80);
    call10(0x0003);
    EXPECT_EQ(m.textCell(0, 0), 0x0720);
    EXPECT_EQ(bda8(0x87) & 0x80, 0);
}

TEST_F(Video, RomFontOf8LinesGives50Rows) {
    call10(0x0003);
    // The hidden cursor set here has to be replaced by the font load.
    call10(0x0100, 0, 0x2000, 0);
    call10(0x1112);
    EXPECT_EQ(m.textRows(), 50);
    EXPECT_EQ(bda8(0x84), 49);
    EXPECT_EQ(bda16(0x85), 8);
    // 50 rows of 160 bytes are 8000; with the 256 added, the page size is 8256.
    EXPECT_EQ(bda16(0x4C), 80 * 50 * 2 + 256);
    EXPECT_EQ(bda16(0x60), 0x0607) << "the underline cursor of an 8-line cell";
    EXPECT_EQ(m.textColumns(), 80);
    EXPECT_EQ(m.videoMode(), 3);
    EXPECT_EQ(m.textCell(49, 79), 0x0720);  // the new rows are blank too
}

struct RomFontCase {
    std::uint16_t ax;
    std::uint8_t rows;
    std::uint8_t charHeight;
    // Shape expected after the load. It follows the cell height: 14 and 16 lines give height - 3
    // to height - 2, while 8 lines give height - 2 to height - 1.
    std::uint16_t cursor;  // start line * 256 + end line
};

TEST_F(Video, EachRomFontRecomputesRowsPageAndCursor) {
    const RomFontCase cases[] = {
        {0x1111, 28, 14, 0x0B0C},
        {0x1112, 50, 8, 0x0607},
        {0x1114, 25, 16, 0x0D0E},
    };
    for (const RomFontCase& c : cases) {
        // Back to 16 lines and the default cursor, so no case can pass on what the one before it
        // left.
        call10(0x0003);
        call10(c.ax);
        EXPECT_EQ(m.textRows(), c.rows) << std::hex << c.ax;
        EXPECT_EQ(bda16(0x85), c.charHeight) << std::hex << c.ax;
        // For the 14-line font: 28 * 160 + 256 = 4736.
        EXPECT_EQ(bda16(0x4C), 80 * c.rows * 2 + 256) << std::hex << c.ax;
        EXPECT_EQ(bda16(0x60), c.cursor) << std::hex << c.ax;
    }
}

TEST_F(Video, CursorPositionAndShapeReadBack) {
    // Row 29 is below the 25 rows now shown; the position is stored as given, without being
    // clamped.
    call10(0x0200, 0x0000, 0, 0x1D2A);  // row 29, column 42
    call10(0x0100, 0, 0x2607, 0);       // hidden (bit 5), lines 6 to 7
    // CX and DX go in as 0xFFFF, so the expected values have to come from the call.
    const pc::Regs r = call10(0x0300, 0x0000, 0xFFFF, 0xFFFF);
    EXPECT_EQ(r.dx, 0x1D2A);
    EXPECT_EQ(r.cx, 0x2607);
    EXPECT_EQ(r.ax, 0x0300);
    EXPECT_EQ(m.cursorRow(), 29);
    EXPECT_EQ(m.cursorColumn(), 42);
    EXPECT_EQ(m.cursorStart(), 0x26);
    EXPECT_EQ(bda16(0x50), 0x1D2A);
    EXPECT_EQ(bda16(0x60), 0x2607);
}

TEST_F(Video, CursorOfAnotherPageIsKeptApart) {
    // BH is the page. Page 0 is the one shown, so the cursor that the machine reports stays at
    // home.
    call10(0x0200, 0x0100, 0, 0x0304);
    EXPECT_EQ(m.cursorRow(), 0);
    EXPECT_EQ(call10(0x0300, 0x0100).dx, 0x0304);
    EXPECT_EQ(call10(0x0300, 0x0000).dx, 0x0000);
}

TEST_F(Video, TeletypeWritesCharactersAndKeepsTheAttribute) {
    // Attribute 0x1E with no character. A takes over this attribute, B the 0x07 of the untouched
    // next cell.
    m.memory.write16(pc::TextBufferSeg, 0, 0x1E00);
    teletype("AB");
    EXPECT_EQ(m.textCell(0, 0), 0x1E41);
    EXPECT_EQ(m.textCell(0, 1), 0x0742);
    EXPECT_EQ(m.cursorColumn(), 2);
}

struct TeletypeCase {
    const char* name;
    std::uint16_t startDx;  // row * 256 + column
    const char* text;
    std::uint16_t endDx;
};

TEST_F(Video, TeletypeMovesTheCursor) {
    // Two cases traced: in 0x034F, x fills column 79 and the cursor goes to row 4, column 0. From
    // 0x0A20, a and b lead to 0x0A22, the carriage return to 0x0A00 and the line feed to 0x0B00.
    const TeletypeCase cases[] = {
        {"carriage return", 0x0305, "\r", 0x0300},
        {"line feed keeps the column", 0x0305, "\n", 0x0405},
        {"backspace", 0x0305, "\b", 0x0304},
        {"backspace stops at column 0", 0x0300, "\b", 0x0300},
        {"bell moves nothing", 0x0305, "\a", 0x0305},
        {"last column wraps", 0x034F, "x", 0x0400},
        {"CR LF", 0x0A20, "ab\r\n", 0x0B00},
    };
    for (const TeletypeCase& c : cases) {
        call10(0x0200, 0, 0, c.startDx);
        teletype(c.text);
        EXPECT_EQ(call10(0x0300).dx, c.endDx) << c.name;
    }
    // Cell (3, 5) was under the cursor for several control characters, and no printed character of
    // these cases lands on it.
    EXPECT_EQ(m.textCell(3, 5), 0x0720) << "control characters are not written";
}

TEST_F(Video, BackspaceAndBellWriteNothing) {
    // Column 1, so that the backspace really moves and a version that erased would touch cell 0.
    call10(0x0200, 0, 0, 0x0001);
    teletype("\b\a");
    EXPECT_EQ(m.textCell(0, 0), 0x0720);
    EXPECT_EQ(m.textCell(0, 1), 0x0720);
    // The bell is counted on the machine instead of showing on the screen.
    EXPECT_EQ(m.bells, 1u);
}

TEST_F(Video, TeletypeScrollsAtTheBottomOf50Rows) {
    call10(0x1112);
    m.memory.write16(pc::TextBufferSeg, 0, 0x0F54);                  // row 0: goes
    m.memory.write16(pc::TextBufferSeg, 160, 0x0F55);                // row 1: becomes row 0
    m.memory.write16(pc::TextBufferSeg, 49 * 160 + 2 * 3, 0x4F20);   // attribute under the cursor
    call10(0x0200, 0, 0, 0x3103);                                    // row 49, column 3
    teletype("\n");
    // The screen moves up under the cursor, which stays at row 49, column 3.
    EXPECT_EQ(call10(0x0300).dx, 0x3103);
    EXPECT_EQ(m.textCell(0, 0), 0x0F55);
    // The coloured blank has gone up with its row, so its attribute must be read before or carried
    // through the scroll for the new row to get it.
    EXPECT_EQ(m.textCell(48, 3), 0x4F20);
    EXPECT_EQ(m.textCell(49, 0), 0x4F20) << "the new row is blank in the attribute under the cursor";
    EXPECT_EQ(m.textCell(49, 79), 0x4F20);
    // Offset 8000 is the first byte after 50 rows; a scroll that moved or filled one row too many
    // would show here.
    EXPECT_EQ(m.memory.read16(pc::TextBufferSeg, 50 * 160), 0x0720) << "nothing below the screen changes";
}

TEST_F(Video, WritingTheLastCellScrolls) {
    call10(0x0200, 0, 0, 0x184F);  // row 24, column 79 of 80 x 25
    teletype("Z");
    // Past column 79 the cursor goes to column 0 of the next row. There is no row 25, so the
    // screen scrolls at once and Z is found in row 23.
    EXPECT_EQ(call10(0x0300).dx, 0x1800);
    EXPECT_EQ(m.textCell(23, 79), 0x075A);
    EXPECT_EQ(m.textCell(24, 0), 0x0720);
}

TEST_F(Video, UnknownFunctionsAndModesChangeNothing) {
    call10(0x0200, 0, 0, 0x0102);
    // Copied after the cursor has been moved, so a call that sent it home would show up in the
    // comparison.
    const pc::Memory before = m.memory;
    // The last call is a teletype write, a known function that has to be ignored because of its
    // page.
    const std::uint16_t calls[] = {0x0012, 0x0007, 0x5002, 0x1130, 0x7700, 0x0E41};
    for (std::uint16_t ax : calls) {
        const pc::Regs r = call10(ax, ax == 0x0E41 ? 0x0900 : 0x1234, 0x5678, 0x9ABC);  // page 9 does not exist
        EXPECT_EQ(r.ax, ax);
        EXPECT_EQ(r.bx, ax == 0x0E41 ? 0x0900 : 0x1234);
        EXPECT_EQ(r.cx, 0x5678);
        EXPECT_EQ(r.dx, 0x9ABC);
    }
    // Covers the whole memory, BIOS data area and display included. ASSERT stops at the first
    // difference instead of reporting up to a million.
    for (std::uint32_t a = 0; a < pc::MemorySize; ++a) ASSERT_EQ(m.memory.at(a), before.at(a)) << std::hex << a;
}

TEST_F(Video, StateAndCharacterReads) {
    call10(0x0200, 0, 0, 0x0000);
    m.memory.write16(pc::TextBufferSeg, 0, 0x4E58);
    // Function 08h gives the attribute in AH and the character in AL, which is the cell word as
    // stored.
    EXPECT_EQ(call10(0x0800).ax, 0x4E58);
    const pc::Regs state = call10(0x0F00);
    // AH = 0x50 is 80 columns, AL = 3 the mode; BH is the page shown.
    EXPECT_EQ(state.ax, 0x5003);
    EXPECT_EQ(state.bh(), 0);
}

}  // namespace
