// The drive selector over a drive table of A:, C: and D:: its lines, its
// value, the drop-down list with its bar and the two Enter keys.
#include <gtest/gtest.h>

#include <cstring>

#include "control_fixture.h"
#include "core/mem.h"
#include "editor/document.h"
#include "editor/drive_combo.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"

namespace {

namespace key = pc::key;

std::string GoldenPath(const std::string& file) { return std::string(CONFORM_GOLDEN_DIR) + "/" + file; }

class DriveComboTest : public ControlTest {
protected:
    ControlRecord combo{};

    void SetUp() override {
        ControlTest::SetUp();
        savedTableSeg = driveTableSeg;
        std::memcpy(savedPath, currentPath, sizeof savedPath);
    }
    void TearDown() override {
        driveTableSeg = savedTableSeg;
        std::memcpy(currentPath, savedPath, sizeof savedPath);
    }

    // A drive table of the given letters (drive numbers 0, 80h, 81h, ...),
    // the current path on `current`, and the combo in the open window.
    void CreateCombo(const std::string& letters, const char* path = "C:\\GAMES\\", Word height = 3) {
        Dword size = 0;
        MemAlloc(28, static_cast<Word>(driveRecordSize), 1, tableSeg, size);
        ASSERT_NE(tableSeg, 0u);
        driveTableSeg = tableSeg;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::uint16_t at = static_cast<std::uint16_t>(i * driveRecordSize);
            ui.m.memory.write8(static_cast<std::uint16_t>(tableSeg), at, i == 0 ? 0x00 : static_cast<std::uint8_t>(0x7F + i));
            ui.m.memory.write8(static_cast<std::uint16_t>(tableSeg), static_cast<std::uint16_t>(at + 1),
                               static_cast<std::uint8_t>(letters[i]));
        }
        std::memset(currentPath, CR, sizeof currentPath);
        std::memcpy(currentPath, path, std::strlen(path));
        OpenWindow();
        Preset(combo, 2, 0, 0, height, 30);
        CtlCreateDriveCombo(window, combo);
        WinShow(window);
        tableOnly = ui.BlockTable();
    }

    std::string Value() const { return std::string(reinterpret_cast<const char*>(combo.text), 5); }
    std::string Line(Word line) const {
        std::string text;
        const Word start = EdLineStart(combo, line);
        for (Word i = 0; i < EdLineLength(combo, line); ++i) text += static_cast<char>(EdDocGet(combo, static_cast<Word>(start + i)));
        return text;
    }

    Dword tableSeg = 0;
    std::vector<std::uint8_t> tableOnly;

private:
    Dword savedTableSeg = 0;
    Byte savedPath[CurrentPathSize];
};

TEST_F(DriveComboTest, ListsTheDrivesAndTakesTheCurrentDriveAsItsValue) {
    CreateCombo("ACD");
    EXPECT_EQ(combo.kind, CtlComboBox);
    EXPECT_EQ(combo.width, 67);
    EXPECT_EQ(combo.recordSize, 300);
    EXPECT_EQ(combo.lineCount, 3);
    EXPECT_EQ(Line(1), "A:\\");
    EXPECT_EQ(Line(2), "C:\\");
    EXPECT_EQ(Line(3), "D:\\");
    EXPECT_EQ(EdDocGet(combo, 0), 0x1F41);
    EXPECT_EQ(EdDocGet(combo, 3), crCell);
    EXPECT_EQ(EdDocGet(combo, 4), lfCell);
    EXPECT_EQ(EdDocGet(combo, 15), 0);
    EXPECT_EQ(combo.cursorLine, 2);
    EXPECT_EQ(combo.scrollLine, 2);
    EXPECT_EQ(Value(), std::string("C:\\\r\n"));
    // Row 11 from column 7, the drop-down button at column 71.
    EXPECT_EQ(ScreenText(11, 7, 4), "C:\\ ");
    EXPECT_EQ(ui.m.textCell(11, 71), 0x1F1F);
    EXPECT_EQ(ui.m.textCell(11, 72), 0x1FBA);
}

TEST_F(DriveComboTest, MainEnterInTheListMakesTheBarsLineTheValue) {
    CreateCombo("ACD");
    const golden::Cells closed = ui.Screen();
    ui.Script({key::Down, key::Down, key::Enter, key::Enter});
    EXPECT_EQ(CtlRunCombo(combo), key::Enter);
    ASSERT_EQ(ui.waits.size(), 4u);
    EXPECT_EQ(ui.waits[0].screen, closed);
    EXPECT_TRUE(ui.waits[0].cursorShown);
    EXPECT_EQ(ui.waits[0].cursorRow, 11u);
    EXPECT_EQ(ui.waits[0].cursorColumn, 7u);
    golden::Check(golden::Render("The drive selector over A:, C:, D: with its list opened", ui.waits[1].screen),
                  GoldenPath("drive-combo-list-open.txt"));
    golden::Check(golden::Render("The drive selector's list after Down", ui.waits[2].screen),
                  GoldenPath("drive-combo-bar-moved.txt"));
    // The list is gone, the screen under it back, the value D:.
    EXPECT_EQ(Value(), std::string("D:\\\r\n"));
    EXPECT_EQ(combo.cursorLine, 3);
    golden::Cells want = closed;
    want[11 * 80 + 7] = 0x1F44;
    EXPECT_EQ(ui.waits[3].screen, want);
    EXPECT_FALSE(ui.CursorShown());
    EXPECT_EQ(ui.BlockTable(), tableOnly);
}

TEST_F(DriveComboTest, KeypadEnterTabEscAndF1CloseTheListWithTheValueUnchanged) {
    for (pc::KeyCode closer : {key::KeypadEnter, key::Tab, key::Esc, key::F1}) {
        SetUp();
        combo = {};
        CreateCombo("ACD");
        const golden::Cells closed = ui.Screen();
        ui.Script({key::Down, key::Up, closer, key::Tab});
        EXPECT_EQ(CtlRunCombo(combo), key::Tab);
        EXPECT_EQ(Value(), std::string("C:\\\r\n"));
        EXPECT_EQ(combo.cursorLine, 2);
        EXPECT_EQ(ui.waits[3].screen, closed);
        EXPECT_EQ(ui.BlockTable(), tableOnly);
        WinCloseTop();
        EXPECT_EQ(ui.Screen(), bare);
        TearDown();
    }
}

TEST_F(DriveComboTest, TheLoopEndsOnEitherEnterTabEscAndF1) {
    for (pc::KeyCode last : {key::Enter, key::KeypadEnter, key::Tab, key::Esc, key::F1}) {
        SetUp();
        combo = {};
        CreateCombo("ACD");
        ui.Script({last});
        EXPECT_EQ(CtlRunCombo(combo), last);
        EXPECT_EQ(Value(), std::string("C:\\\r\n"));
        WinCloseTop();
        TearDown();
    }
}

// Up moves the cursor line; after it, and after any other key, the cursor
// line is the value.
TEST_F(DriveComboTest, UpAndOtherKeysMakeTheCursorLineTheValue) {
    CreateCombo("ACD", "D:\\");
    EXPECT_EQ(Value(), std::string("D:\\\r\n"));
    ui.Script({Char('x'), key::Enter});
    CtlRunCombo(combo);
    EXPECT_EQ(Value(), std::string("C:\\\r\n"));
    ui.Script({key::Up, key::Up, key::Enter});
    CtlRunCombo(combo);
    EXPECT_EQ(combo.cursorLine, 1);
    EXPECT_EQ(Value(), std::string("A:\\\r\n"));
    EXPECT_EQ(ScreenText(11, 7, 4), "A:\\ ");
}

// Twelve drives: the list shows eight lines at a time and scrolls with the
// bar; PgDn and PgUp move it by eight lines, up to either end.
TEST_F(DriveComboTest, TheBarMovesByPagesAndTheListScrollsWithIt) {
    CreateCombo("ABCDEFGHIJKL");
    ui.Script({key::Down, key::PgDn, key::Down, key::PgDn, key::PgUp, key::PgUp, key::PgDn, key::Enter, key::Esc});
    CtlRunCombo(combo);
    ASSERT_EQ(ui.waits.size(), 9u);
    // The list's lines stand on rows 14 to 21 from column 7.
    auto barRow = [&](unsigned wait) {
        for (unsigned row = 14; row < 22; ++row)
            if ((golden::CellAt(ui.waits[wait].screen, row, 7) >> 8) == 0x37) return static_cast<int>(row);
        return -1;
    };
    auto topLetter = [&](unsigned wait) { return static_cast<char>(golden::CellAt(ui.waits[wait].screen, 14, 7)); };
    EXPECT_EQ(barRow(1), 15);  // B:, the cursor line
    EXPECT_EQ(topLetter(1), 'A');
    EXPECT_EQ(barRow(2), 21);  // J: at the bottom, the list scrolled by two
    EXPECT_EQ(topLetter(2), 'C');
    EXPECT_EQ(barRow(3), 21);  // K:
    EXPECT_EQ(topLetter(3), 'D');
    EXPECT_EQ(barRow(4), 21);  // L:, the last line
    EXPECT_EQ(topLetter(4), 'E');
    EXPECT_EQ(barRow(5), 14);  // D:
    EXPECT_EQ(topLetter(5), 'D');
    EXPECT_EQ(barRow(6), 14);  // A:, the first line
    EXPECT_EQ(topLetter(6), 'A');
    EXPECT_EQ(barRow(7), 21);  // I:
    EXPECT_EQ(topLetter(7), 'B');
    EXPECT_EQ(Value(), std::string("I:\\\r\n"));
}

// The list opens under the combo's frame whatever the combo's height.
TEST_F(DriveComboTest, TheListOpensUnderTheCombosFrame) {
    for (Word height : {3, 4, 6}) {
        SetUp();
        combo = {};
        CreateCombo("ACD", "C:\\", height);
        const unsigned bottom = 10 + height - 1;  // the combo's frame from row 10
        const golden::Cells closed = ui.Screen();
        ui.Script({key::Down, key::Esc, key::Esc});
        CtlRunCombo(combo);
        ASSERT_EQ(ui.waits.size(), 3u);
        const golden::Cells& open = ui.waits[1].screen;
        EXPECT_EQ(golden::CellAt(open, bottom, 6), 0x1FC8) << "height " << height;
        EXPECT_EQ(golden::CellAt(open, bottom + 1, 6), 0x1FC9) << "height " << height;
        EXPECT_EQ(golden::CellAt(open, bottom + 10, 35), 0x1FBC) << "height " << height;
        for (unsigned row = 0; row <= bottom; ++row)
            for (unsigned column = 0; column < 80; ++column)
                EXPECT_EQ(golden::CellAt(open, row, column), golden::CellAt(closed, row, column))
                    << "height " << height << ", row " << row << ", column " << column;
        WinCloseTop();
        TearDown();
    }
}

TEST_F(DriveComboTest, CloseTopFreesTheCombosBlocksWithTheWindows) {
    CreateCombo("ACD");
    WinCloseTop();
    MemFree(tableSeg);
    EXPECT_EQ(ui.BlockTable(), table);
    EXPECT_EQ(ui.Screen(), bare);
}

}  // namespace
