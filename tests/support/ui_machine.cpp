/*
 * Sets up an emulated 50-row text machine and plays a scripted key at each key wait. Script loads
 * the keys, and the wait handler records the screen and cursor before it supplies the next one.
 */
#include "ui_machine.h"

#include <string>

#include "core/mem.h"
#include "core/screen.h"
#include "pc/pc.h"

namespace uitest {

UiMachine::UiMachine() {
    m.clock.mode = pc::BiosClock::Mode::Stepped;
    pc::Regs r;
    r.ax = 0x1112;  // the 8 x 8 ROM font: 50 rows
    pc::int10(r);
    screenColumns = 80;
    screenRows = 50;
    screenRowBytes = 160;
    MemSetup(TableSeg, 0x1000, BaseSeg, 16);
    // The handler captures this, so the object must stay at its address while the machine can call
    // it.
    m.onKeyWait = [this](pc::Machine& machine) {
        waits.push_back({Screen(), machine.cursorRow(), machine.cursorColumn(), CursorShown()});
        // The wait is already recorded when this throws: two scripted keys and a third wait leave
        // three entries.
        if (next_ == script_.size()) throw pc::RunStopped{};
        machine.keys.push_back(script_[next_++]);
    };
}

void UiMachine::Script(std::vector<pc::KeyCode> keys) {
    script_ = std::move(keys);
    next_ = 0;
    waits.clear();
}

void UiMachine::FillScreen() {
    for (unsigned row = 0; row < golden::Rows; ++row) {
        for (unsigned column = 0; column < golden::Columns; ++column) {
            // Letters shift by one per row, so a cell differs from its neighbours: row 1, column 0
            // is 'b', stored as 0262h at offset 160.
            const std::uint16_t character = static_cast<std::uint16_t>('a' + (row + column) % 26);
            const std::uint16_t attribute = row % 2 ? 0x02 : 0x03;
            m.memory.write16(pc::TextBufferSeg, static_cast<std::uint16_t>((row * golden::Columns + column) * 2),
                             static_cast<std::uint16_t>(attribute << 8 | character));
        }
    }
}

std::vector<std::uint8_t> UiMachine::BlockTable() const {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t off = 0; off < 0x1000; ++off) bytes.push_back(m.memory.read8(TableSeg, static_cast<std::uint16_t>(off)));
    return bytes;
}

bool UiMachine::CursorShown() const {
    return !(m.cursorStart() & 0x20);
}

// The CR is counted in the length str() passes: "AB" gives 3.
Text::Text(const std::string& s) : bytes(s.begin(), s.end()) { bytes.push_back(0x0D); }

}  // namespace uitest
