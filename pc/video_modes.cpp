#include "pc/video_modes.h"

#include "pc/machine.h"
#include "pc/text_display.h"

namespace pc {

namespace {

// What the BIOS clears: 32K words of 0 through the A000h window in the new
// mode. In chain 4 that reaches every fourth byte of each plane, 64 KB of
// the 256 KB; the rest keeps what it held.
void ClearGraphicsWindow(Vga& vga) {
    for (std::uint32_t offset = 0; offset < Vga::PlaneSize; ++offset)
        vga.writeWindow(static_cast<std::uint16_t>(offset), 0);
}

}  // namespace

bool SetBiosMode(Machine& m, std::uint8_t mode, bool clear) {
    TextDisplay display(m.memory);
    switch (mode) {
    case 0x03:
        display.setMode3(clear);
        m.ports.vga.load(VgaMode3);
        break;
    case 0x13:
        display.setMode13(clear);
        m.ports.vga.load(VgaMode13);
        if (clear) ClearGraphicsWindow(m.ports.vga);
        break;
    default: return false;
    }
    m.vesa.mode = mode;
    return true;
}

// Mode 3's registers with the wider rows: the horizontal display end and the
// row offset in words. The timing of a 132-column clock is the adapter's own
// and not modelled.
void SetVesaTextMode(Machine& m, const VesaTextMode& text, bool clear) {
    TextDisplay(m.memory).setTextMode(text.columns, text.rows, text.charHeight, clear);
    VgaRegisterSet registers = VgaMode3;
    registers.crtc[0x01] = static_cast<std::uint8_t>(text.columns - 1);
    registers.crtc[0x13] = static_cast<std::uint8_t>(text.columns / 2);
    registers.crtc[0x09] = static_cast<std::uint8_t>((registers.crtc[0x09] & 0xE0) | (text.charHeight - 1));
    m.ports.vga.load(registers);
}

}  // namespace pc
