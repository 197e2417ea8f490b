/*
 * Drives the window calls on an emulated machine and checks their effect on the window record, the
 * allocator's table and the screen. WinCreate claims the blocks and draws into the image block
 * only, WinShow brings the image to the screen, and WinCloseTop puts the covered cells back and
 * frees the blocks. Several tests copy the screen or the table first and expect the same contents
 * at the end. windowTable holds the address of the caller's record, so a record has to outlive its
 * open window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/mem.h"
#include "window_fixture.h"
#include "windows/button.h"
#include "windows/rect.h"

namespace {

using uitest::Text;

// Fields not passed here stay zero, the buffer segments among them, so a nonzero segment later
// shows that WinCreate filled it. x is the column and y the row.
WindowRecord Preset(Word x, Word y, Word width, Word height, Byte colour) {
    WindowRecord window{};
    window.x = x;
    window.y = y;
    window.width = width;
    window.height = height;
    window.colour = colour;
    return window;
}

class WinCreateTest : public WindowTest {
protected:
    // Image rows follow each other without a gap, width cells of two bytes each. In a window 30
    // wide, row 1 starts at byte 60. The cast to char keeps the low byte, the character.
    std::string ImageText(const WindowRecord& window, unsigned row) const {
        std::string text;
        for (unsigned c = 0; c < window.width; ++c)
            text += static_cast<char>(Far16(window.buffers[WinImage].segment, (row * window.width + c) * 2));
        return text;
    }
    // The high byte of a cell is its attribute: 0x1F58 is "X" in 0x1F.
    std::uint8_t ImageAttr(const WindowRecord& window, unsigned row, unsigned column) const {
        return static_cast<std::uint8_t>(Far16(window.buffers[WinImage].segment, (row * window.width + column) * 2) >> 8);
    }
};

TEST_F(WinCreateTest, OpensOnTopWithTitleBarInItsImageAndNothingOnTheScreen) {
    ui.FillScreen();
    const golden::Cells before = ui.Screen();
    WindowRecord window = Preset(10, 5, 30, 6, 0x7F);
    const Text title("MY WINDOW");
    WinCreate(window, title.str());

    EXPECT_EQ(windowCount, 1);
    EXPECT_EQ(window.id, 1);
    EXPECT_EQ(windowTable[0], &window);
    EXPECT_EQ(window.visibleWidth, 30);
    EXPECT_EQ(window.visibleHeight, 6);
    EXPECT_EQ(window.controlCount, 0);
    // The table's base entry counts as one, and each buffer of the window adds one more.
    EXPECT_EQ(blockTableCount, 1 + WinBufferCount);
    for (const BufferDescriptor& buffer : window.buffers) EXPECT_NE(buffer.segment, 0u);
    EXPECT_EQ(ui.Screen(), before);

    // "X", "M" and "=" at width - 2, - 5 and - 8; the title centred.
    EXPECT_EQ(ImageText(window, 0), "          MY WINDOW   =  M  X ");
    // The title row has its own colour, 0x1F; the window's 0x7F starts below it, here up to the
    // last cell of the 30 by 6 image.
    for (unsigned c = 0; c < window.width; ++c) EXPECT_EQ(ImageAttr(window, 0, c), 0x1F) << c;
    EXPECT_EQ(ImageText(window, 1), std::string(30, ' '));
    EXPECT_EQ(ImageAttr(window, 5, 29), 0x7F);
    // The stored title ends with CR, here right after its nine characters.
    EXPECT_EQ(window.title[9], CR);
}

// With a width of 16, ten characters remain and start at column (16 - 10) / 2 = 3. They reach
// column 12 and so cover "=" at 8 and "M" at 11; only "X" at 14 is left.
TEST_F(WinCreateTest, CutsTheTitleToTheWidthLessSix) {
    WindowRecord window = Preset(0, 0, 16, 8, 0x7F);
    const Text title("ABCDEFGHIJKLMNOP");
    WinCreate(window, title.str());
    // Ten characters, centred; the title is drawn over the buttons.
    EXPECT_EQ(ImageText(window, 0), "   ABCDEFGHIJ X ");
}

// Both windows are open at once, so equal keys would make WinOfOwner ambiguous.
TEST_F(WinCreateTest, OwnerKeysAreNewForEveryWindow) {
    WindowRecord a = Preset(0, 0, 10, 4, 0x1F), b = Preset(2, 2, 10, 4, 0x1F);
    const Text title("T");
    WinCreate(a, title.str());
    WinCreate(b, title.str());
    EXPECT_NE(a.owner, b.owner);
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(WinOfOwner(a.owner), &a);
    EXPECT_EQ(WinOfOwner(b.owner), &b);
}

// A table with room for the base entry and four blocks: the fifth of the six
// allocations fails.
TEST_F(WinCreateTest, WithoutItsBlocksTheWindowIsNotOpenedAndNothingIsWritten) {
    ASSERT_EQ(MemSetup(uitest::TableSeg, 5 * MemSlotBytes, uitest::BaseSeg, 16), 1);
    ui.FillScreen();
    const golden::Cells screen = ui.Screen();
    // Taken after MemSetup, which lays out the smaller table. The four blocks that were granted
    // must be given back for the table to match this copy again.
    const std::vector<std::uint8_t> table = ui.BlockTable();
    WindowRecord window = Preset(10, 5, 30, 6, 0x7F);
    const WindowRecord preset = window;
    const Text title("NO ROOM");
    WinCreate(window, title.str());

    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(windowTable[0], nullptr);
    EXPECT_EQ(blockTableCount, 1);
    EXPECT_EQ(ui.BlockTable(), table);
    EXPECT_EQ(ui.Screen(), screen);
    // The caller's record must come out of a failed open byte for byte as it went in, so no id,
    // size or segment may remain in it.
    EXPECT_EQ(std::memcmp(&window, &preset, sizeof window), 0);
    // Nothing landed at segment 0 either.
    for (unsigned off = 0; off < 0x400; ++off) EXPECT_EQ(ui.m.memory.read8(0, static_cast<std::uint16_t>(off)), 0) << off;
}

// A caller that draws into a window that could not be opened (no result
// tells it) finds no block behind it: nothing reaches the screen or segment 0.
TEST_F(WinCreateTest, AWindowThatDidNotOpenDrawsNowhere) {
    ASSERT_EQ(MemSetup(uitest::TableSeg, 5 * MemSlotBytes, uitest::BaseSeg, 16), 1);
    ui.FillScreen();
    const golden::Cells screen = ui.Screen();
    WindowRecord window = Preset(10, 5, 30, 6, 0x7F);
    const Text title("NO ROOM");
    WinCreate(window, title.str());
    ASSERT_EQ(windowCount, 0);

    WinShow(window);
    // The window's segments are still zero, so an unchecked write would go to low memory. The
    // values drawn are nonzero, which makes such a write show up in the scan for zeros below.
    WinFill(window, 1, 1, 10, 2, 0x4741);
    WinPrint(window, 2, 2, title.str(), 7, 0x47);
    BtnDraw(window, 3, 3, title.str(), 0x7F);
    ControlRecord control{};
    EXPECT_EQ(WinAddControl(window, control), 0);
    EXPECT_EQ(window.controlCount, 0);

    EXPECT_EQ(ui.Screen(), screen);
    for (unsigned off = 0; off < 0x400; ++off) EXPECT_EQ(ui.m.memory.read8(0, static_cast<std::uint16_t>(off)), 0) << off;
}

// The window covers columns 10 to 39 and rows 5 to 10. The test reads cells at its edges and then
// one neighbour on each side, which must keep its old contents.
TEST_F(WindowTest, ShowPutsTheImageOnTheScreenAndCloseTopPutsTheScreenBack) {
    ui.FillScreen();
    const golden::Cells before = ui.Screen();
    const std::vector<std::uint8_t> table = ui.BlockTable();
    WindowRecord window = Preset(10, 5, 30, 6, 0x7F);
    const Text title("SHOWN");
    WinCreate(window, title.str());
    WinShow(window);

    EXPECT_EQ(Cell(5, 10), 0x1F20);
    EXPECT_EQ(Cell(5, 38), 0x1F58);  // "X"
    EXPECT_EQ(Cell(10, 39), 0x7F20);
    EXPECT_EQ(Cell(4, 10), before[4 * 80 + 10]);
    EXPECT_EQ(Cell(11, 10), before[11 * 80 + 10]);
    EXPECT_EQ(Cell(5, 9), before[5 * 80 + 9]);
    EXPECT_EQ(Cell(5, 40), before[5 * 80 + 40]);

    WinCloseTop();
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(windowTable[0], nullptr);
    EXPECT_EQ(ui.Screen(), before);
    EXPECT_EQ(ui.BlockTable(), table);
    EXPECT_EQ(blockTableCount, 1);
    // Closing also clears the segments in the caller's record, so it no longer names blocks that
    // have been freed.
    for (const BufferDescriptor& buffer : window.buffers) EXPECT_EQ(buffer.segment, 0u);
}

TEST_F(WindowTest, TwoStackedWindowsCloseInOrder) {
    ui.FillScreen();
    const golden::Cells bare = ui.Screen();
    WindowRecord lower = Preset(5, 5, 30, 10, 0x1F), upper = Preset(20, 10, 30, 10, 0x7F);
    const Text lowerTitle("LOWER"), upperTitle("UPPER");
    WinCreate(lower, lowerTitle.str());
    WinShow(lower);
    // Taken between the two opens: this is what closing the upper window has to bring back, not
    // the bare screen.
    const golden::Cells withLower = ui.Screen();
    WinCreate(upper, upperTitle.str());
    WinShow(upper);
    EXPECT_EQ(windowCount, 2);
    // Row 12, column 25 lies in both windows: the lower spans columns 5 to 34 and rows 5 to 14,
    // the upper columns 20 to 49 and rows 10 to 19.
    EXPECT_EQ(Cell(12, 25), 0x7F20);  // the upper window covers the lower one

    WinCloseTop();
    EXPECT_EQ(windowCount, 1);
    EXPECT_EQ(windowTable[1], nullptr);
    EXPECT_EQ(ui.Screen(), withLower);
    WinCloseTop();
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(ui.Screen(), bare);
    EXPECT_EQ(blockTableCount, 1);
}

TEST_F(WindowTest, CloseTopWithNoWindowOpenDoesNothing) {
    ui.FillScreen();
    const golden::Cells screen = ui.Screen();
    const std::vector<std::uint8_t> table = ui.BlockTable();
    WinCloseTop();
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(ui.Screen(), screen);
    EXPECT_EQ(ui.BlockTable(), table);
}

// The window owns its controls' blocks: closing it frees them with its own.
TEST_F(WindowTest, CloseTopFreesTheBlocksOfItsControls) {
    const std::vector<std::uint8_t> table = ui.BlockTable();
    WindowRecord window = Preset(0, 0, 40, 10, 0x1F);
    const Text title("OWNER");
    WinCreate(window, title.str());
    ControlRecord controls[2] = {};
    for (ControlRecord& control : controls) {
        // Three blocks for each of two controls give the 6 in the count below.
        for (Word i = 0; i < 3; ++i) {
            Dword segment = 0, size = 0;
            MemAlloc(100, 2, 1, segment, size);
            control.buffers[i] = {segment, 0, size};
        }
        ASSERT_EQ(WinAddControl(window, control), 1);
    }
    // WinAddControl writes index and id into the caller's record, counting from 1.
    EXPECT_EQ(controls[1].index, 2);
    EXPECT_EQ(controls[1].id, 2);
    EXPECT_EQ(blockTableCount, 1 + WinBufferCount + 6);
    WinCloseTop();
    EXPECT_EQ(blockTableCount, 1);
    EXPECT_EQ(ui.BlockTable(), table);
}

TEST_F(WindowTest, AControlListHoldsSixteenControls) {
    WindowRecord window = Preset(0, 0, 40, 10, 0x1F);
    const Text title("FULL");
    WinCreate(window, title.str());
    ControlRecord control{};
    // The same record is added each time, as duplicates are not refused; only the count sets the
    // limit. The window stays open at the end, and the next SetUp empties the stack.
    for (Word i = 0; i < WinMaxControls; ++i) ASSERT_EQ(WinAddControl(window, control), 1);
    EXPECT_EQ(WinAddControl(window, control), 0);
    EXPECT_EQ(window.controlCount, WinMaxControls);
}

// The arguments start with the row, unlike Preset. Of the 10 by 10 cells asked for, rows 47 to 49
// and columns 76 to 79 are on the screen, 12 cells. Comparing the whole screen also catches a row
// running over: column 80 of row 47 would be column 0 of row 48.
TEST_F(WindowTest, RectFillOnScreenStopsAtTheScreensEdges) {
    ui.FillScreen();
    golden::Cells want = ui.Screen();
    for (unsigned r = 47; r < 50; ++r)
        for (unsigned c = 76; c < 80; ++c) want[r * 80 + c] = 0x3020;
    RectFillOnScreen(47, 76, 10, 10, 0x30);
    EXPECT_EQ(ui.Screen(), want);
}

}  // namespace
