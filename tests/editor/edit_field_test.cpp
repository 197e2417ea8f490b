// Edit and line fields: creation into a window, the text loader, the key
// loop with its editing keys, the capacity check and its beep, and the
// blocks they give back with their window.
#include <gtest/gtest.h>

#include <cstring>

#include "control_fixture.h"
#include "core/mem.h"
#include "editor/document.h"
#include "editor/edit_field.h"

namespace {

using uitest::Text;
namespace key = pc::key;

std::string FieldText(EditFieldRecord& field) {
    const Str text = CtlTextField(field);
    return std::string(reinterpret_cast<const char*>(text.at), std::strlen(reinterpret_cast<const char*>(text.at)));
}

std::string GoldenPath(const std::string& file) { return std::string(CONFORM_GOLDEN_DIR) + "/" + file; }

class EditFieldTest : public ControlTest {
protected:
    EditFieldRecord field{};

    // The name field of the directory box: text on screen row 29 from column 7.
    void CreateField(const std::string& initial, Word capacity = 30, Word width = 67) {
        OpenWindow();
        Preset(field.control, 2, 18, width, 3, capacity);
        const Text text(initial);
        CtlCreateEditField(window, field, text.str());
        WinShow(window);
    }

    KeyCode Run(std::vector<pc::KeyCode> keys) {
        keys.push_back(key::Tab);
        ui.Script(keys);
        return CtlRunEditField(field);
    }

    // The line as the document holds it, up to its CR cell.
    std::string DocumentLine() const {
        std::string text;
        for (Word i = 0; i < EdDocumentCells; ++i) {
            const ScreenCell cell = EdDocGet(field.control, i);
            if ((cell & 0xFF) == CR) break;
            text += static_cast<char>(cell);
        }
        return text;
    }
};

TEST_F(EditFieldTest, CreationLoadsTheTextIntoTheDocumentTheTextFieldAndTheWindow) {
    CreateField("README.TXT");
    const ControlRecord& c = field.control;
    EXPECT_EQ(c.kind, CtlEditField);
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(c.index, 1);
    EXPECT_EQ(c.owner, window.owner);
    EXPECT_EQ(window.controlCount, 1);
    EXPECT_EQ(c.innerRow, 29);
    EXPECT_EQ(c.innerColumn, 7);
    EXPECT_EQ(c.innerWidth, 65);
    EXPECT_EQ(c.innerHeight, 1);
    EXPECT_EQ(c.recordSize, 300);
    EXPECT_EQ(c.typedAttr, 0x1F);
    EXPECT_EQ(c.loadedAttr, 0x1F);
    EXPECT_EQ(c.listAttr, 0x0F);
    EXPECT_EQ(c.listTextAttr, 0x0F);
    EXPECT_EQ(c.cursorLine, 1);
    EXPECT_EQ(c.cursorColumn, 1);
    EXPECT_EQ(c.length, 12);  // ten characters with the CR and LF cells
    EXPECT_EQ(FieldText(field), "README.TXT\r\n");
    EXPECT_EQ(EdDocGet(c, 0), 0x1F52);
    EXPECT_EQ(EdDocGet(c, 10), crCell);
    EXPECT_EQ(EdDocGet(c, 11), lfCell);
    EXPECT_EQ(EdDocGet(c, 12), 0);

    // Made before WinShow, the field is in the window's image and so on the
    // screen: a double-line frame in 1Fh around the text.
    EXPECT_EQ(ScreenText(29, 7, 12), "README.TXT  ");
    EXPECT_EQ(ui.m.textCell(28, 6), 0x1FC9);
    EXPECT_EQ(ui.m.textCell(28, 7), 0x1FCD);
    EXPECT_EQ(ui.m.textCell(29, 6), 0x1FBA);
    EXPECT_EQ(ui.m.textCell(30, 72), 0x1FBC);
}

TEST_F(EditFieldTest, LineFieldsAreTheSameWithTheirOwnKind) {
    OpenWindow();
    EditFieldRecord line{};
    Preset(line.control, 2, 21, 67, 3, 30);
    const Text text("C:\\");
    CtlCreateLineField(window, line, text.str());
    EXPECT_EQ(line.control.kind, CtlLineField);
    EXPECT_EQ(FieldText(line), "C:\\\r\n");
}

TEST_F(EditFieldTest, LoadingTakesAtMostTheCapacityAndKeepsTheCursor) {
    CreateField("", 30);
    field.control.cursorColumn = 4;
    const Text text("C:\\A-PATH-OF-FORTY-CHARACTERS-IN-ALL\\XY\\");
    EdLoadText(field, text.str());
    EXPECT_EQ(FieldText(field), "C:\\A-PATH-OF-FORTY-CHARACTERS-\r\n");
    EXPECT_EQ(field.control.length, 32);
    EXPECT_EQ(field.control.cursorColumn, 4);
    EXPECT_EQ(ScreenText(29, 7, 32), "C:\\A-PATH-OF-FORTY-CHARACTERS-  ");
}

// Capacity 30: the line with its CR and LF may fill 30 cells, so 28
// characters go in and the 29th is refused with one 500 Hz beep of a tick.
TEST_F(EditFieldTest, CapacityThirtyTakesTwentyEightCharactersAndBeepsAtTheTwentyNinth) {
    CreateField("");
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
    std::vector<pc::KeyCode> keys = Chars(typed);
    keys.push_back(Char('!'));
    EXPECT_EQ(Run(keys), key::Tab);

    EXPECT_EQ(DocumentLine(), typed);
    EXPECT_EQ(FieldText(field), typed + "\r\n");
    EXPECT_EQ(field.control.length, 30);
    ASSERT_EQ(ui.waits.size(), 30u);
    for (unsigned i = 0; i <= 28; ++i) {
        EXPECT_EQ(ui.waits[i].cursorRow, 29u);
        EXPECT_EQ(ui.waits[i].cursorColumn, 7 + (i < 28 ? i : 28)) << "before key " << i;
        EXPECT_TRUE(ui.waits[i].cursorShown);
    }
    EXPECT_EQ(ui.waits[29].screen, ui.waits[28].screen);
    EXPECT_FALSE(ui.CursorShown());

    const std::vector<pc::Tone>& tones = ui.m.ports.speaker.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 500u);
    EXPECT_EQ(tones[0].divisor, 2386u);
    EXPECT_EQ(tones[0].duration, pc::VirtualDuration(pc::BiosTicks(1)));
    EXPECT_FALSE(ui.m.ports.speaker.sounding());

    golden::Check(golden::Render("An edit field of capacity 30 after 28 characters and a refused 29th", ui.Screen()),
                  GoldenPath("edit-field-28-characters.txt"));
}

TEST_F(EditFieldTest, OvertypeAfterInsertReplacesAndStillGrowsAtTheEnd) {
    CreateField("ABCDE");
    Run({key::Home, Char('X'), key::Insert, Char('Y'), key::End, Char('Z'), Char('W'), key::Insert, key::Home,
         Char('V')});
    EXPECT_EQ(FieldText(field), "VXYBCDEZW\r\n");
    EXPECT_EQ(field.control.cursorColumn, 2);
}

TEST_F(EditFieldTest, OvertypeAtTheCapacityReplacesWithoutABeep) {
    CreateField("ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    Run({key::Insert, key::Home, Char('x'), Char('y'), key::End, Char('z')});
    EXPECT_EQ(FieldText(field), "xyCDEFGHIJKLMNOPQRSTUVWXYZ01\r\n");
    EXPECT_EQ(ui.m.ports.speaker.tones().size(), 1u);
}

// The editing keys, each from a start text and caret column: the line and
// the caret after them.
TEST_F(EditFieldTest, EditingKeysChangeTheLineAndMoveTheCaret) {
    struct Case {
        const char* start;
        Word column;
        std::vector<pc::KeyCode> keys;
        const char* line;
        Word caret;
    } cases[] = {
        {"ABCD", 1, {key::End}, "ABCD", 5},
        {"ABCD", 5, {key::Home}, "ABCD", 1},
        {"ABCD", 5, {key::Left, key::Left}, "ABCD", 3},
        {"ABCD", 1, {key::Left}, "ABCD", 1},
        {"ABCD", 3, {key::Right, key::Right, key::Right}, "ABCD", 5},
        {"ABCD", 5, {KeyBackspace}, "ABC", 4},
        {"ABCD", 3, {KeyBackspace}, "ACD", 2},
        {"ABCD", 1, {KeyBackspace}, "ABCD", 1},
        {"ABCD", 2, {key::Delete}, "ACD", 2},
        {"ABCD", 5, {key::Delete}, "ABCD", 5},
        {"ABCD", 1, {key::Delete, key::Delete, key::Delete, key::Delete, key::Delete}, "", 1},
        {"ABCD", 3, {Char('x')}, "ABxCD", 4},
        {"", 1, {Char(' '), Char('~')}, " ~", 3},
        // Control characters and keys the field does not know change nothing.
        {"ABCD", 2, {0x1E01, 0x2C1A, key::F1 + 1, key::PgUp, key::Up, key::Down}, "ABCD", 2},
        // With NumLock the keypad's digits type, their scan codes
        // notwithstanding.
        {"AB", 3, {0x4B34, 0x4D36}, "AB46", 5},
    };
    for (const Case& c : cases) {
        SetUp();
        field = {};
        CreateField(c.start);
        field.control.cursorColumn = c.column;
        Run(c.keys);
        EXPECT_EQ(DocumentLine(), c.line) << c.start << " from column " << c.column;
        EXPECT_EQ(FieldText(field), std::string(c.line) + "\r\n") << c.start;
        EXPECT_EQ(field.control.length, std::strlen(c.line) + 2) << c.start;
        EXPECT_EQ(field.control.cursorColumn, c.caret) << c.start << " from column " << c.column;
        EXPECT_EQ(ScreenText(29, 7, 6), (std::string(c.line) + "      ").substr(0, 6));
        EXPECT_EQ(ui.m.cursorColumn(), 7 + c.caret - 1u);
        WinCloseTop();
    }
}

TEST_F(EditFieldTest, TheLoopEndsOnTabF1EscAndEitherEnter) {
    for (pc::KeyCode last : {key::Tab, key::F1, key::Esc, key::Enter, key::KeypadEnter, pc::KeyCode(0x0F00)}) {
        SetUp();
        field = {};
        CreateField("NAME");
        ui.Script({key::End, Char('S'), last});
        EXPECT_EQ(CtlRunEditField(field), last);
        EXPECT_EQ(FieldText(field), "NAMES\r\n");
        EXPECT_FALSE(ui.CursorShown());
        WinCloseTop();
    }
}

// Typed text takes the typed-text attribute; the cells behind the line are
// blanks in the field's own attribute.
TEST_F(EditFieldTest, TypedCellsTakeTheTypedTextAttribute) {
    CreateField("AB");
    field.control.typedAttr = 0x1E;
    field.control.attribute = 0x17;
    Run({key::End, Char('C')});
    EXPECT_EQ(ui.m.textCell(29, 7), 0x1F41);
    EXPECT_EQ(ui.m.textCell(29, 9), 0x1E43);
    EXPECT_EQ(ui.m.textCell(29, 10), 0x1720);
}

// A field narrower than its text scrolls so that the caret stays in view.
TEST_F(EditFieldTest, ANarrowFieldScrollsWithTheCaret) {
    CreateField("", 30, 12);
    Run(Chars("0123456789ABCDE"));
    EXPECT_EQ(field.control.scrollColumn, 6);
    EXPECT_EQ(ScreenText(29, 7, 10), "6789ABCDE ");
    EXPECT_EQ(ui.m.cursorColumn(), 16u);
    EXPECT_EQ(ui.m.textCell(29, 17) & 0xFF, 0xBA);  // the frame stays
    Run({key::Home});
    EXPECT_EQ(field.control.scrollColumn, 0);
    EXPECT_EQ(ScreenText(29, 7, 10), "0123456789");
    EXPECT_EQ(ui.m.cursorColumn(), 7u);
}

// The directory box puts the caret back to column 1 without a redraw; the
// next run scrolls the view back before it places the cursor.
TEST_F(EditFieldTest, ARunStartsWithTheCaretInView) {
    CreateField("", 30, 12);
    Run(Chars("0123456789ABCDE"));
    field.control.cursorColumn = 1;
    ui.Script({key::Tab});
    CtlRunEditField(field);
    ASSERT_EQ(ui.waits.size(), 1u);
    EXPECT_EQ(ui.waits[0].cursorColumn, 7u);
    EXPECT_EQ(ScreenText(29, 7, 10), "0123456789");
}

TEST_F(EditFieldTest, CloseTopFreesTheFieldsBlocksWithTheWindowsAndPutsTheScreenBack) {
    CreateField("README.TXT");
    EditFieldRecord second{};
    Preset(second.control, 2, 21, 67, 3, 30);
    const Text text("SECOND");
    CtlCreateLineField(window, second, text.str());
    EXPECT_EQ(second.control.id, 2);
    EXPECT_EQ(blockTableCount, 1 + WinBufferCount + 3 + 3);
    WinCloseTop();
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(blockTableCount, 1);
    EXPECT_EQ(ui.BlockTable(), table);
    EXPECT_EQ(ui.Screen(), bare);
}

// Closing the window freed the field's blocks; a block that takes their
// place afterwards is not the field's to write, nor the screen its to draw on.
TEST_F(EditFieldTest, AFieldWhoseWindowClosedWritesNoBlockAndDrawsNothing) {
    CreateField("README.TXT");
    const Dword document = field.control.buffers[CtlDocument].segment;
    WinCloseTop();
    ASSERT_EQ(ui.Screen(), bare);
    Dword segment = 0, size = 0;
    MemAlloc(0x100, 0x100, 1, segment, size);
    ASSERT_NE(segment, 0u);
    ASSERT_LT(segment, document);
    ASSERT_GT(segment + size / 16, document + EdDocumentCells * 2 / 16);

    const Text text("OTHER.TXT");
    EdLoadText(field, text.str());
    Run({Char('A'), KeyBackspace, key::Delete, Char('B')});
    for (Dword at = 0; at < 0x10000; ++at)
        ASSERT_EQ(ui.m.memory.read8(static_cast<std::uint16_t>(segment + at / 16), static_cast<std::uint16_t>(at % 16)), 0)
            << "byte " << at << " of the new block";
    EXPECT_EQ(ui.Screen(), bare);
    MemFree(segment);
}

// Without a window (its blocks could not be had) nothing is created, and
// loading or running the field writes no far memory.
TEST_F(EditFieldTest, AFieldOfAWindowThatDidNotOpenIsNotCreated) {
    ASSERT_EQ(MemSetup(uitest::TableSeg, MemSlotBytes, uitest::BaseSeg, 16), 1);
    table = ui.BlockTable();
    OpenWindow();
    ASSERT_EQ(windowCount, 0);
    Preset(field.control, 2, 18, 67, 3, 30);
    const Text text("README.TXT");
    CtlCreateEditField(window, field, text.str());
    EdLoadText(field, text.str());
    Run({Char('A'), KeyBackspace, key::Delete});
    EXPECT_EQ(field.control.kind, 0);
    EXPECT_EQ(window.controlCount, 0);
    EXPECT_EQ(ui.BlockTable(), table);
    EXPECT_EQ(ui.Screen(), bare);
    for (unsigned off = 0; off < 0x400; ++off) EXPECT_EQ(ui.m.memory.read8(0, static_cast<std::uint16_t>(off)), 0) << off;
}

}  // namespace
