// A fresh machine bound to the test, so that the pc.h calls reach it.
#pragma once

#include "pc/machine.h"
#include "pc/pc.h"

// Binds a new machine for as long as the object lives and offers shortcuts for tests: video BIOS
// calls through INT 10h, text sent one character at a time by function 0Eh, and reads of the BIOS
// data area from the machine's memory.
struct BoundMachine {
    pc::Machine m;
    pc::Bind bind{m};

    pc::Regs call10(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
        pc::Regs r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        pc::int10(r);
        return r;
    }
    void teletype(const char* text) {
        for (const char* c = text; *c; ++c) call10(static_cast<std::uint16_t>(0x0E00 | static_cast<std::uint8_t>(*c)));
    }
    std::uint8_t bda8(std::uint16_t off) const { return m.memory.read8(pc::BiosDataSeg, off); }
    std::uint16_t bda16(std::uint16_t off) const { return m.memory.read16(pc::BiosDataSeg, off); }
};
