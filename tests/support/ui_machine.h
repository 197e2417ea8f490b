// A machine bound to the test for the window system and the controls: the
// 80 x 50 colour text screen, the allocator's table set up, a clock that
// never waits on the wall clock, and keys answered one per key wait with the
// screen recorded at each wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"
#include "golden_screen.h"
#include "pc/machine.h"

namespace uitest {

const std::uint16_t TableSeg = 0x0500;  // the allocator's table, 1000h bytes
const std::uint16_t BaseSeg = 0x1000;   // its base entry; blocks follow it

// What a key wait showed.
struct Wait {
    golden::Cells screen;
    unsigned cursorRow = 0;
    unsigned cursorColumn = 0;
    bool cursorShown = false;
};

struct UiMachine {
    pc::Machine m;
    pc::Bind bind{m};
    std::vector<Wait> waits;

    UiMachine();

    // Keys for the coming waits, one per wait; a wait after the last one
    // ends the run (pc::RunStopped).
    void Script(std::vector<pc::KeyCode> keys);

    // A screen of letters in two attributes, so that any cell a window
    // leaves behind shows.
    void FillScreen();

    golden::Cells Screen() const { return golden::Capture(m); }
    std::vector<std::uint8_t> BlockTable() const;
    bool CursorShown() const;

private:
    std::vector<pc::KeyCode> script_;
    std::size_t next_ = 0;
};

// A CR-terminated text in a buffer of its own.
struct Text {
    std::vector<std::uint8_t> bytes;
    explicit Text(const std::string& s);
    CStr str() const { return CStr{bytes.data(), static_cast<Word>(bytes.size())}; }
};

}  // namespace uitest
