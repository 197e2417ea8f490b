// The colour text display as the video BIOS keeps it: its state lives in the
// BIOS data area and its cells in the text buffer at B800h, so the model is a
// view over memory and knows nothing of interrupts.
#pragma once

#include <cstdint>

#include "pc/memory.h"

namespace pc {

struct CursorPosition {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
};

struct CursorShape {
    std::uint8_t start = 0;  // start line with its flag bits (bit 5: hidden)
    std::uint8_t end = 0;
};

class TextDisplay {
public:
    explicit TextDisplay(Memory& memory) : memory_(memory) {}

    static constexpr unsigned Pages = 8;
    static constexpr std::uint16_t BlankCell = 0x0720;

    // Mode 3: 80 x 25 colour text, 8 x 16 characters, cursor home on every
    // page, and (when `clear`) every cell of the text buffer 0720h.
    void setMode3(bool clear = true);
    // A colour text mode of another size at B800h (the VESA text modes),
    // set up as mode 3 is; the mode byte stays 03h, a colour text mode.
    void setTextMode(std::uint16_t columns, std::uint8_t rows, std::uint8_t charHeight, bool clear);
    // The BIOS data area of the 320 x 200 graphics mode 13h.
    void setMode13(bool clear);
    // Loads a ROM character set of the given height (8, 14 or 16 lines) and
    // recomputes the rows from the 400 scan lines of the text mode.
    void loadRomFont(std::uint8_t charHeight);

    std::uint8_t mode() const;
    std::uint16_t columns() const;
    std::uint16_t rows() const;

    // Pages count from 0 to Pages - 1; callers check the page.
    CursorPosition cursor(unsigned page) const;
    void setCursor(unsigned page, CursorPosition position);
    CursorShape cursorShape() const;
    void setCursorShape(CursorShape shape);

    std::uint16_t cell(unsigned page, unsigned row, unsigned column) const;

    // Writes the character at the page's cursor and moves the cursor on:
    // CR, LF, backspace and bell act instead of being written; the screen
    // scrolls up when the cursor leaves the last row.
    void teletype(unsigned page, std::uint8_t character);

private:
    std::uint16_t cellOffset(unsigned page, unsigned row, unsigned column) const;
    void scrollUp(unsigned page, std::uint8_t blankAttribute);

    Memory& memory_;
};

}  // namespace pc
