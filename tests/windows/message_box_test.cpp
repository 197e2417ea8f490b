// The two message boxes on a filled screen: golden screens of what they show,
// the keys they take, and the screen they leave behind.
#include <gtest/gtest.h>

#include "core/mem.h"
#include "pc/key_forms.h"
#include "window_fixture.h"
#include "windows/message_box.h"

namespace {

using uitest::Text;
namespace key = pc::key;

const pc::KeyCode KeyX = 0x2D78;

std::string GoldenPath(const std::string& file) { return std::string(CONFORM_GOLDEN_DIR) + "/" + file; }

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ui.FillScreen();
        bare = ui.Screen();
        table = ui.BlockTable();
    }

    // The screen the box leaves is the one it found, and every block is back.
    void ExpectLeftAsFound() {
        EXPECT_EQ(ui.Screen(), bare);
        EXPECT_EQ(ui.BlockTable(), table);
        EXPECT_EQ(windowCount, 0);
    }

    golden::Cells bare;
    std::vector<std::uint8_t> table;
};

// Esc and Enter close the box; the keys before them change nothing.
TEST_F(MessageBoxTest, WarningWaitsForEscOrEnterAndPutsTheScreenBack) {
    const Text message("DISK WRITE ERROR");
    for (pc::KeyCode last : {key::Esc, key::Enter, key::KeypadEnter}) {
        ui.Script({KeyX, key::Tab, key::Space, key::Down, key::F1, last});
        MsgShowWarning(message.str());
        ASSERT_EQ(ui.waits.size(), 6u);
        for (const uitest::Wait& wait : ui.waits) EXPECT_EQ(wait.screen, ui.waits[0].screen);
        golden::Check(golden::Render("MsgShowWarning(\"DISK WRITE ERROR\") over a filled screen", ui.waits[0].screen),
                      GoldenPath("warning-disk-write-error.txt"));
        ExpectLeftAsFound();
        EXPECT_TRUE(ui.m.keys.empty());
    }
}

TEST_F(MessageBoxTest, QuestionFirstFrameShowsTheChosenButton) {
    const Text question("DELETE FILE ?");
    ui.Script({key::Tab, key::Right, key::Esc});
    EXPECT_EQ(MsgAskYesNo(question.str()), 1);
    ASSERT_EQ(ui.waits.size(), 3u);
    golden::Check(golden::Render("MsgAskYesNo(\"DELETE FILE ?\"): the first frame", ui.waits[0].screen),
                  GoldenPath("question-delete-file.txt"));
    golden::Check(golden::Render("MsgAskYesNo(\"DELETE FILE ?\"): after Tab", ui.waits[1].screen),
                  GoldenPath("question-delete-file-after-tab.txt"));
    // Right toggles back to "Y E S".
    EXPECT_EQ(ui.waits[2].screen, ui.waits[0].screen);
    ExpectLeftAsFound();
}

TEST_F(MessageBoxTest, QuestionAnswersTheChosenButtonOnEnterAndNoOnEsc) {
    const Text question("DELETE FILE ?");
    struct Case {
        std::vector<pc::KeyCode> keys;
        Word answer;
    } cases[] = {
        {{key::Enter}, 0},
        {{key::Tab, key::Enter}, 1},
        {{key::Right, key::Enter}, 1},
        {{key::Left, key::Enter}, 1},
        {{key::Tab, key::Left, key::Enter}, 0},
        {{key::Right, key::Right, key::Right, key::Enter}, 1},
        {{KeyX, key::Down, key::Space, key::F1, key::Enter}, 0},
        {{key::KeypadEnter}, 0},
        {{key::Esc}, 1},
        {{key::Tab, key::Tab, key::Esc}, 1},
    };
    for (const Case& c : cases) {
        ui.Script(c.keys);
        EXPECT_EQ(MsgAskYesNo(question.str()), c.answer) << "after " << c.keys.size() << " keys";
        EXPECT_EQ(ui.waits.size(), c.keys.size());
        ExpectLeftAsFound();
    }
}

// Where the box stands for texts of several lengths: the left column from the
// width before the minimum, a text too long for the screen cut to fit.
TEST_F(MessageBoxTest, BoxGeometryFollowsTheTextsLength) {
    struct Case {
        bool question;
        unsigned length;
        unsigned left, width, textColumn;
    } cases[] = {
        {false, 3, 33, 16, 39},   // 13 wide, then the minimum 16
        {false, 6, 32, 16, 37},
        {false, 16, 27, 26, 32},
        {false, 70, 0, 80, 5},
        {false, 75, 0, 80, 5},    // cut to 70
        {false, 300, 0, 80, 5},
        {true, 13, 28, 24, 33},
        {true, 14, 28, 24, 33},
        {true, 18, 26, 28, 31},
        {true, 100, 0, 80, 5},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'Q');
        const Text message(text);
        ui.Script({key::Esc});
        if (c.question)
            MsgAskYesNo(message.str());
        else
            MsgShowWarning(message.str());
        ASSERT_EQ(ui.waits.size(), 1u);
        const golden::Cells& shown = ui.waits[0].screen;
        const std::string where = (c.question ? "question of " : "warning of ") + std::to_string(c.length);
        for (unsigned column = 0; column < 80; ++column) {
            const bool inside = column >= c.left && column < c.left + c.width;
            const std::uint16_t cell = golden::CellAt(shown, 21, column);
            EXPECT_EQ((cell >> 8) == 0x1F, inside) << where << ", title bar column " << column;
            EXPECT_EQ(golden::CellAt(shown, 20, column), golden::CellAt(bare, 20, column)) << where;
            EXPECT_EQ(golden::CellAt(shown, 29, column), golden::CellAt(bare, 29, column)) << where;
        }
        const unsigned shownLength = c.length < 70 ? c.length : 70;
        for (unsigned i = 0; i < shownLength; ++i)
            EXPECT_EQ(golden::CellAt(shown, 24, c.textColumn + i), 0x4751) << where << ", text cell " << i;
        EXPECT_EQ(golden::CellAt(shown, 24, c.textColumn - 1) >> 8, 0x7F) << where;
        ExpectLeftAsFound();
    }
}

// Without an allocator table no block can be had: no box, no key taken.
TEST_F(MessageBoxTest, WithoutAWindowNothingIsShownOrAgreedTo) {
    ASSERT_EQ(MemSetup(uitest::TableSeg, MemSlotBytes, uitest::BaseSeg, 16), 1);
    table = ui.BlockTable();
    const Text text("DELETE FILE ?");
    ui.m.keys.push_back(key::Enter);
    MsgShowWarning(text.str());
    EXPECT_EQ(MsgAskYesNo(text.str()), 1);
    EXPECT_EQ(ui.m.keys.size(), 1u);
    ExpectLeftAsFound();
}

// The box opens on top of a window that is already open and leaves it open.
TEST_F(MessageBoxTest, QuestionOverAnOpenWindowClosesOnlyItself) {
    WindowRecord window{};
    window.x = 4;
    window.y = 9;
    window.width = 71;
    window.height = 31;
    window.colour = 0x1F;
    const Text title("DIRECTORY BOX"), question("DELETE DIRECTORY ?");
    WinCreate(window, title.str());
    WinShow(window);
    const golden::Cells withWindow = ui.Screen();
    ui.Script({key::Tab, key::Enter});
    EXPECT_EQ(MsgAskYesNo(question.str()), 1);
    EXPECT_EQ(windowCount, 1);
    EXPECT_EQ(ui.Screen(), withWindow);
    WinCloseTop();
    ExpectLeftAsFound();
}

}  // namespace
