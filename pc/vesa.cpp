// The VESA functions of the video service: 4F02h (set mode), 4F03h (current
// mode), 4F05h (window position) and 4F08h (DAC width). Success is AX =
// 004Fh; a function this BIOS has but cannot do gives 014Fh.
#include "pc/vesa.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/text_display.h"
#include "pc/video_modes.h"

namespace pc {

namespace {

constexpr std::uint16_t ModeNumberBits = 0x01FF;
constexpr std::uint16_t KeepMemory = 0x8000;

const VesaTextMode* TextModeOf(std::uint16_t mode) {
    for (const VesaTextMode& t : VesaTextModes)
        if (t.mode == mode) return &t;
    return nullptr;
}

bool VesaSetMode(Machine& m, const Regs& r) {
    const std::uint16_t mode = r.bx & ModeNumberBits;
    const bool clear = !(r.bx & KeepMemory);
    if (std::find(m.vesa.refused.begin(), m.vesa.refused.end(), mode) != m.vesa.refused.end()) return false;
    if (mode < 0x100) return SetBiosMode(m, static_cast<std::uint8_t>(mode), clear);
    const VesaTextMode* text = TextModeOf(mode);
    if (!text) return false;
    SetVesaTextMode(m, *text, clear);
    m.vesa.mode = mode;
    return true;
}

// BL = 0 window A, 1 window B; BH = 0 sets the position from DX, 1 reads it.
bool VesaWindow(Machine& m, Regs& r) {
    if (r.bl() > 1 || r.bh() > 1) return false;
    std::uint16_t& window = r.bl() == 0 ? m.vesa.windowA : m.vesa.windowB;
    if (r.bh() == 0) window = r.dx;
    else r.dx = window;
    return true;
}

// BL = 0 sets BH bits per primary (the nearest the DAC has), 1 reads; both
// give the width in BH.
bool VesaDacWidth(Machine& m, Regs& r) {
    if (r.bl() > 1) return false;
    if (r.bl() == 0) m.vesa.dacBits = r.bh() >= 8 && m.vesa.dacMaxBits >= 8 ? 8 : 6;
    r.setBh(m.vesa.dacBits);
    return true;
}

}  // namespace

void VesaCall(Machine& m, Regs& r) {
    m.vesa.calls.push_back(r);
    if (!m.vesa.present) return;
    bool done = false;
    switch (r.al()) {
    case 0x02: done = VesaSetMode(m, r); break;
    case 0x03:
        r.bx = m.vesa.mode;
        done = true;
        break;
    case 0x05: done = VesaWindow(m, r); break;
    case 0x08: done = VesaDacWidth(m, r); break;
    default: break;
    }
    r.ax = done ? VesaBios::Success : VesaBios::Failed;
}

}  // namespace pc
