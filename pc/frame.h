// What the terminal front-end draws: a frame is the text screen and cursor
// at one moment; rendering compares it with the frame last sent and gives
// the escape sequences that bring the terminal from one to the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace pc {

struct Frame {
    unsigned columns = 0;
    unsigned rows = 0;
    std::vector<std::uint16_t> cells;  // attribute * 256 + character, row by row
    bool cursorVisible = false;
    unsigned cursorRow = 0;
    unsigned cursorColumn = 0;

    std::uint16_t cell(unsigned row, unsigned column) const { return cells[row * columns + column]; }
    bool operator==(const Frame&) const = default;
};

// The machine's text screen (page 0, the rows the BIOS data area gives) and
// its hardware cursor.
Frame frameOf(const Machine& m);

// The SGR sequence that selects a text attribute's colours: low nibble the
// foreground, high nibble the background, bit 7 a bright background.
std::string attributeSequence(std::uint8_t attribute);

// Draws `next` over `previous`, writing only the cells that changed; with no
// previous frame (or one of another size) the whole screen is drawn.
std::string renderFrame(const Frame& next, const Frame* previous);

// A screen that asks for a larger window, centred in the terminal's size;
// its lines broken at words to the width, shortened when they take more rows
// than the terminal has.
std::string renderSizeNotice(unsigned terminalColumns, unsigned terminalRows, unsigned needColumns,
                             unsigned needRows);

}  // namespace pc
