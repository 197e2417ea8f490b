#include "pc/text_display.h"

#include "pc/bios_data.h"

namespace pc {

namespace {

constexpr std::uint16_t TextBufferBytes = 0x8000;  // B800:0000 to B800:7FFF
constexpr unsigned TextScanLines = 400;

// Mode 3's page size comes from the BIOS's mode table: 80 x 25 cells in 4 KB.
constexpr std::uint16_t Mode3PageSize = 0x1000;

// A font load recomputes the page as the screen's bytes and 256 more, as the
// EGA and VGA BIOS do (80 x 50 gives 2040h).
std::uint16_t FontPageSizeOf(unsigned columns, unsigned rows) {
    return static_cast<std::uint16_t>(columns * rows * 2 + 0x100);
}

}  // namespace

void TextDisplay::setMode3(bool clear) {
    setTextMode(80, 25, 16, clear);
    memory_.write16(BiosDataSeg, bda::PageSize, Mode3PageSize);
}

void TextDisplay::setTextMode(std::uint16_t columns, std::uint8_t rows, std::uint8_t charHeight, bool clear) {
    memory_.write8(BiosDataSeg, bda::VideoMode, 0x03);
    memory_.write16(BiosDataSeg, bda::Columns, columns);
    memory_.write16(BiosDataSeg, bda::PageSize, static_cast<std::uint16_t>(columns * rows * 2));
    memory_.write16(BiosDataSeg, bda::PageStart, 0);
    for (unsigned page = 0; page < Pages; ++page) setCursor(page, {});
    setCursorShape({0x06, 0x07});
    memory_.write8(BiosDataSeg, bda::ActivePage, 0);
    memory_.write16(BiosDataSeg, bda::CrtcBase, 0x3D4);
    memory_.write8(BiosDataSeg, bda::ModeControl, 0x29);
    memory_.write8(BiosDataSeg, bda::Palette, 0x30);
    memory_.write8(BiosDataSeg, bda::RowsMinusOne, static_cast<std::uint8_t>(rows - 1));
    memory_.write16(BiosDataSeg, bda::CharHeight, charHeight);
    // Bit 7 of the options byte remembers a mode set that kept the memory.
    memory_.write8(BiosDataSeg, bda::VideoOptions, clear ? 0x60 : 0xE0);
    memory_.write8(BiosDataSeg, bda::VideoSwitches, 0xF9);
    memory_.write8(BiosDataSeg, bda::VgaFlags, 0x51);
    if (!clear) return;
    for (std::uint16_t off = 0; off < TextBufferBytes; off += 2) memory_.write16(TextBufferSeg, off, BlankCell);
}

// Mode 13h's entry of the BIOS's mode table: 40 x 25 characters of 8 lines
// over 320 x 200 pixels, an 8 KB page. Its memory lives in the VGA's planes.
void TextDisplay::setMode13(bool clear) {
    memory_.write8(BiosDataSeg, bda::VideoMode, 0x13);
    memory_.write16(BiosDataSeg, bda::Columns, 40);
    memory_.write16(BiosDataSeg, bda::PageSize, 0x2000);
    memory_.write16(BiosDataSeg, bda::PageStart, 0);
    for (unsigned page = 0; page < Pages; ++page) setCursor(page, {});
    memory_.write8(BiosDataSeg, bda::ActivePage, 0);
    memory_.write8(BiosDataSeg, bda::RowsMinusOne, 24);
    memory_.write16(BiosDataSeg, bda::CharHeight, 8);
    memory_.write8(BiosDataSeg, bda::VideoOptions, clear ? 0x60 : 0xE0);
}

void TextDisplay::loadRomFont(std::uint8_t charHeight) {
    const unsigned rows = TextScanLines / charHeight;
    memory_.write8(BiosDataSeg, bda::RowsMinusOne, static_cast<std::uint8_t>(rows - 1));
    memory_.write16(BiosDataSeg, bda::CharHeight, charHeight);
    memory_.write16(BiosDataSeg, bda::PageSize, FontPageSizeOf(columns(), rows));
    // An underline cursor on the last two lines of an 8-line cell; the taller
    // cells have it one line higher.
    const auto bottom = static_cast<std::uint8_t>(charHeight >= 14 ? charHeight - 2 : charHeight - 1);
    setCursorShape({static_cast<std::uint8_t>(bottom - 1), bottom});
}

std::uint8_t TextDisplay::mode() const {
    return memory_.read8(BiosDataSeg, bda::VideoMode);
}

std::uint16_t TextDisplay::columns() const {
    return memory_.read16(BiosDataSeg, bda::Columns);
}

std::uint16_t TextDisplay::rows() const {
    return static_cast<std::uint16_t>(memory_.read8(BiosDataSeg, bda::RowsMinusOne) + 1);
}

CursorPosition TextDisplay::cursor(unsigned page) const {
    const std::uint16_t off = static_cast<std::uint16_t>(bda::CursorPositions + 2 * page);
    return {memory_.read8(BiosDataSeg, static_cast<std::uint16_t>(off + 1)), memory_.read8(BiosDataSeg, off)};
}

void TextDisplay::setCursor(unsigned page, CursorPosition position) {
    const std::uint16_t off = static_cast<std::uint16_t>(bda::CursorPositions + 2 * page);
    memory_.write8(BiosDataSeg, off, position.column);
    memory_.write8(BiosDataSeg, static_cast<std::uint16_t>(off + 1), position.row);
}

CursorShape TextDisplay::cursorShape() const {
    return {memory_.read8(BiosDataSeg, bda::CursorStartLine), memory_.read8(BiosDataSeg, bda::CursorEndLine)};
}

void TextDisplay::setCursorShape(CursorShape shape) {
    memory_.write8(BiosDataSeg, bda::CursorStartLine, shape.start);
    memory_.write8(BiosDataSeg, bda::CursorEndLine, shape.end);
}

std::uint16_t TextDisplay::cellOffset(unsigned page, unsigned row, unsigned column) const {
    const unsigned pageStart = page * memory_.read16(BiosDataSeg, bda::PageSize);
    return static_cast<std::uint16_t>(pageStart + (row * columns() + column) * 2);
}

std::uint16_t TextDisplay::cell(unsigned page, unsigned row, unsigned column) const {
    return memory_.read16(TextBufferSeg, cellOffset(page, row, column));
}

void TextDisplay::teletype(unsigned page, std::uint8_t character) {
    CursorPosition at = cursor(page);
    const unsigned lastColumn = columns() ? columns() - 1u : 0u;
    const unsigned lastRow = rows() - 1u;
    bool newLine = false;
    switch (character) {
    case 0x07:  // bell: sounds, moves nothing
        return;
    case 0x08:
        if (at.column > 0) --at.column;
        break;
    case 0x0D:
        at.column = 0;
        break;
    case 0x0A:
        newLine = true;
        break;
    default:
        // Teletype output keeps the attribute already in the cell.
        memory_.write8(TextBufferSeg, cellOffset(page, at.row, at.column), character);
        if (at.column >= lastColumn) {
            at.column = 0;
            newLine = true;
        } else {
            ++at.column;
        }
        break;
    }
    if (newLine) {
        if (at.row >= lastRow) {
            // The new bottom row takes the attribute under the cursor.
            scrollUp(page, static_cast<std::uint8_t>(cell(page, at.row, at.column) >> 8));
            at.row = static_cast<std::uint8_t>(lastRow);
        } else {
            ++at.row;
        }
    }
    setCursor(page, at);
}

void TextDisplay::scrollUp(unsigned page, std::uint8_t blankAttribute) {
    const unsigned cols = columns();
    const unsigned count = rows();
    for (unsigned row = 1; row < count; ++row)
        for (unsigned column = 0; column < cols; ++column)
            memory_.write16(TextBufferSeg, cellOffset(page, row - 1, column), cell(page, row, column));
    const std::uint16_t blank = static_cast<std::uint16_t>(blankAttribute << 8 | 0x20);
    for (unsigned column = 0; column < cols; ++column)
        memory_.write16(TextBufferSeg, cellOffset(page, count - 1, column), blank);
}

}  // namespace pc
