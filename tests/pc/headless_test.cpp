// The headless front-end: queued keys, the wait callback, stopping a run,
// and the screen as tests read it.
#include <gtest/gtest.h>

#include <vector>

#include "pc/headless.h"
#include "pc/pc.h"

namespace {

// Shared with the test through a global because the programs passed to run take no arguments;
// SetUp clears it before each test.
std::vector<pc::KeyCode> keysRead;

// The key is recorded only after int16 returns, so a read during which the run is stopped leaves
// no entry.
pc::KeyCode ReadKey(std::uint16_t function) {
    pc::Regs r;
    r.ax = function;
    pc::int16(r);
    keysRead.push_back(r.ax);
    return r.ax;
}

void Exit(std::uint8_t code) {
    pc::Regs r;
    r.ax = static_cast<std::uint16_t>(0x4C00 | code);
    pc::int21(r);
}

// Writes "HI" in the corner, reads keys until Esc, then ends with the
// number of keys before it.
void ReadUntilEsc() {
    pc::poke16(0xB800, 0, 0x1F48);
    pc::poke16(0xB800, 2, 0x1F49);
    std::uint8_t count = 0;
    while (ReadKey(0x0000) != 0x011B) ++count;
    Exit(count);
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { keysRead.clear(); }
    pc::Headless h;
};

// Three queued keys cover three reads, so no wait occurs. The keypad Enter arrives as 0x1C0D
// because function 00h gives the standard form.
TEST_F(HeadlessRun, QueuedKeysAreReadAndTheExitCodeReturned) {
    h.pushKeys({pc::key::Up, pc::key::KeypadEnter});
    h.pushKey(pc::key::Esc);
    const pc::Headless::Result result = h.run(ReadUntilEsc);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.waits, 0u);
    EXPECT_EQ(keysRead, (std::vector<pc::KeyCode>{0x4800, 0x1C0D, 0x011B}));
}

// The handler runs inside the pending read. Calls 1 and 2 supply Space and call 3 supplies Esc,
// which makes three waits but a return code of 2.
TEST_F(HeadlessRun, TheWaitHandlerSeesTheScreenAndFeedsKeys) {
    unsigned calls = 0;
    h.onWait([&](pc::Headless& self) {
        ++calls;
        EXPECT_EQ(self.cell(0, 0), 0x1F48);
        self.pushKey(calls < 3 ? pc::key::Space : pc::key::Esc);
        return true;
    });
    const pc::Headless::Result result = h.run(ReadUntilEsc);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.waits, 3u);
}

// The queued Space satisfies the first read; the second one waits and is stopped by false. The
// screen can still be read after the run.
TEST_F(HeadlessRun, TheWaitHandlerEndsTheRun) {
    h.pushKey(pc::key::Space);
    h.onWait([](pc::Headless&) { return false; });
    const pc::Headless::Result result = h.run(ReadUntilEsc);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.waits, 1u);
    EXPECT_EQ(keysRead.size(), 1u);
    EXPECT_EQ(h.rowText(0).substr(0, 3), "HI ");
}

TEST_F(HeadlessRun, NoHandlerStopsAtTheFirstEmptyWait) {
    const pc::Headless::Result result = h.run(ReadUntilEsc);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.waits, 1u);
}

void WriteScreen() {
    pc::Regs r;
    // Loading the 8 x 8 font gives the screen 50 rows, so that row 49 below exists.
    r.ax = 0x1112;
    pc::int10(r);
    const char* text = "A\xC9\xCD";  // A, double-line corner and bar
    // Where char is signed, 0xC9 would be sign-extended and overwrite the attribute byte; the cast
    // keeps the cell at 0x0FC9.
    for (std::uint16_t i = 0; text[i]; ++i) pc::poke16(0xB800, 2 * i, static_cast<std::uint8_t>(text[i]) | 0x0F00);
    pc::poke16(0xB800, 49 * 160 + 4, 0x0F00);  // NUL shows as blank
    pc::poke16(0xB800, 49 * 160 + 6, 0x0F7A);
    pc::poke16(0xB800, 49 * 160 + 8, 0x0F00);
    Exit(0);
}

TEST_F(HeadlessRun, ScreenTextHasEveryRowWithoutTrailingBlanks) {
    h.run(WriteScreen);
    const std::string text = h.screenText();
    std::string expected = "A╔═\n";
    // Rows 1 to 48 are blank and give only their newline. In row 49 the NUL in column 2 becomes a
    // space before z, while the one in column 4 is trimmed.
    for (int row = 1; row < 49; ++row) expected += '\n';
    expected += "   z\n";
    EXPECT_EQ(text, expected);
    // rowText keeps all 80 columns as raw code page 437 bytes, unlike screenText, which trims and
    // converts to UTF-8.
    EXPECT_EQ(h.rowText(0).size(), 80u);
    EXPECT_EQ(h.rowText(0).substr(0, 4), "A\xC9\xCD ");
}

void WaitForTicks() {
    const std::uint32_t start = pc::peek32(0x40, 0x6C);
    // The loop body is empty, so the tick count has to advance during the reads themselves.
    // Unsigned subtraction keeps the difference right if the count wraps.
    while (pc::peek32(0x40, 0x6C) - start < 3) {
    }
    Exit(1);
}

TEST_F(HeadlessRun, TickWaitsEndWithoutTheWallClock) {
    EXPECT_EQ(h.run(WaitForTicks).code, 1);
}

}  // namespace
