/*
 * Builds the state a program finds at start and ties a machine to the running thread. The
 * constructor fills the BIOS data area, and the video queries read that memory afresh on each
 * call, so a program that pokes those bytes changes what they report. Bind sets the thread's
 * machine pointer, and current() hands that machine out or throws when there is none.
 */
#include "pc/machine.h"

#include <stdexcept>

#include "pc/bios_data.h"
#include "pc/text_display.h"

namespace pc {

namespace {

thread_local Machine* boundMachine = nullptr;

// What POST leaves in the BIOS data area besides the video state: 640 KB,
// a colour adapter in 80 x 25, no floppy or hard disk, an empty key buffer.
void PostBiosData(Memory& memory) {
    memory.write16(BiosDataSeg, bda::EquipmentWord, 0x0020);
    memory.write16(BiosDataSeg, bda::MemorySizeKb, 640);
    memory.write8(BiosDataSeg, bda::KeyboardFlags, 0);
    memory.write8(BiosDataSeg, bda::KeyboardFlags2, 0);
    // Head equal to tail marks the ring empty; its 32 bytes hold 16 two-byte entries.
    memory.write16(BiosDataSeg, bda::KeyBufferHead, bda::KeyBuffer);
    memory.write16(BiosDataSeg, bda::KeyBufferTail, bda::KeyBuffer);
    memory.write16(BiosDataSeg, bda::KeyBufferStart, bda::KeyBuffer);
    memory.write16(BiosDataSeg, bda::KeyBufferEnd, bda::KeyBuffer + 32);
    memory.write8(BiosDataSeg, bda::HardDiskCount, 0);
}

}  // namespace

Machine::Machine() {
    PostBiosData(memory);
    TextDisplay(memory).setMode3();
    clock.sync(memory);
}

std::uint8_t Machine::videoMode() const {
    return memory.read8(BiosDataSeg, bda::VideoMode);
}

std::uint16_t Machine::textColumns() const {
    return memory.read16(BiosDataSeg, bda::Columns);
}

std::uint16_t Machine::textRows() const {
    // The byte holds the last row's index, so 24 gives 25 rows.
    return static_cast<std::uint16_t>(memory.read8(BiosDataSeg, bda::RowsMinusOne) + 1);
}

std::uint8_t Machine::cursorRow() const {
    return memory.read8(BiosDataSeg, bda::CursorPositions + 1);
}

std::uint8_t Machine::cursorColumn() const {
    return memory.read8(BiosDataSeg, bda::CursorPositions);
}

std::uint8_t Machine::cursorStart() const {
    return memory.read8(BiosDataSeg, bda::CursorStartLine);
}

std::uint8_t Machine::cursorEnd() const {
    return memory.read8(BiosDataSeg, bda::CursorEndLine);
}

// With 80 columns, row 1, column 2 lies at offset (80 + 2) * 2 = 164.
std::uint16_t Machine::textCell(unsigned row, unsigned column) const {
    // Page 0 starts the text buffer.
    return memory.read16(TextBufferSeg, static_cast<std::uint16_t>((row * textColumns() + column) * 2));
}

// Keeping the earlier pointer lets bindings nest, provided they end in reverse order.
Bind::Bind(Machine& m) : previous_(boundMachine) {
    boundMachine = &m;
}

Bind::~Bind() {
    boundMachine = previous_;
}

Machine& current() {
    if (!boundMachine) throw std::logic_error("pc: no machine is bound to the running program");
    return *boundMachine;
}

}  // namespace pc
