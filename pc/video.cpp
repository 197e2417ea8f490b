// BIOS video service (interrupt 10h): the dispatch on AH over the text
// display, the video modes and the VESA functions. Functions this PC does
// not provide, and pages beyond the eight a text mode has, leave every
// register and cell as they were.
#include "pc/bios_data.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "pc/text_display.h"
#include "pc/vesa.h"
#include "pc/video_modes.h"

namespace pc {

namespace {

bool VideoPageValid(const Regs& r) {
    return r.bh() < TextDisplay::Pages;
}

void VideoSetMode(Machine& m, const Regs& r) {
    // The colour text mode 3 and the graphics mode 13h exist here; bit 7
    // keeps the memory.
    SetBiosMode(m, r.al() & 0x7F, !(r.al() & 0x80));
}

void VideoSetCursor(TextDisplay& display, const Regs& r) {
    if (VideoPageValid(r)) display.setCursor(r.bh(), {r.dh(), r.dl()});
}

void VideoReadCursor(TextDisplay& display, Regs& r) {
    if (!VideoPageValid(r)) return;
    const CursorPosition at = display.cursor(r.bh());
    const CursorShape shape = display.cursorShape();
    r.setDh(at.row);
    r.setDl(at.column);
    r.setCh(shape.start);
    r.setCl(shape.end);
}

void VideoReadCell(TextDisplay& display, Regs& r) {
    if (!VideoPageValid(r)) return;
    const CursorPosition at = display.cursor(r.bh());
    r.ax = display.cell(r.bh(), at.row, at.column);
}

void VideoTeletype(Machine& m, TextDisplay& display, const Regs& r) {
    if (!VideoPageValid(r)) return;
    if (r.al() == 0x07) ++m.bells;
    display.teletype(r.bh(), r.al());
}

void VideoState(Machine& m, TextDisplay& display, Regs& r) {
    r.setAl(display.mode());
    r.setAh(static_cast<std::uint8_t>(display.columns()));
    r.setBh(m.memory.read8(BiosDataSeg, bda::ActivePage));
}

void VideoCharacterGenerator(TextDisplay& display, const Regs& r) {
    // The ROM sets that recompute the rows: 8 x 14, 8 x 8 and 8 x 16.
    switch (r.al()) {
    case 0x11: display.loadRomFont(14); break;
    case 0x12: display.loadRomFont(8); break;
    case 0x14: display.loadRomFont(16); break;
    default: break;
    }
}

}  // namespace

void int10(Regs& r) {
    Machine& m = current();
    TextDisplay display(m.memory);
    switch (r.ah()) {
    case 0x00: VideoSetMode(m, r); break;
    case 0x01: display.setCursorShape({r.ch(), r.cl()}); break;
    case 0x02: VideoSetCursor(display, r); break;
    case 0x03: VideoReadCursor(display, r); break;
    case 0x08: VideoReadCell(display, r); break;
    case 0x0E: VideoTeletype(m, display, r); break;
    case 0x0F: VideoState(m, display, r); break;
    case 0x11: VideoCharacterGenerator(display, r); break;
    case 0x4F: VesaCall(m, r); break;
    default: break;
    }
}

}  // namespace pc
