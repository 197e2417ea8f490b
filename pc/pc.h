// What the program sees of the PC: interrupts with a register set, far
// memory, and I/O ports. Every call goes to the machine that is bound to the
// running program (see machine.h); the program never names a machine.
#pragma once

#include <cstdint>

#include "pc/memory.h"
#include "pc/regs.h"

namespace pc {

void int10(Regs& r);  // BIOS video (with the VESA functions 4Fxxh)
void int13(Regs& r);  // BIOS disk
void int16(Regs& r);  // BIOS keyboard
void int21(Regs& r);  // DOS (function 4Ch ends the program)

std::uint8_t peek8(std::uint16_t seg, std::uint16_t off);
std::uint16_t peek16(std::uint16_t seg, std::uint16_t off);
std::uint32_t peek32(std::uint16_t seg, std::uint16_t off);
void poke8(std::uint16_t seg, std::uint16_t off, std::uint8_t v);
void poke16(std::uint16_t seg, std::uint16_t off, std::uint16_t v);
void poke32(std::uint16_t seg, std::uint16_t off, std::uint32_t v);

std::uint8_t in8(std::uint16_t port);
void out8(std::uint16_t port, std::uint8_t v);
// A word to a port pair: the low byte to the port, the high byte to the next
// (an index and its data, for the VGA's register files).
void out16(std::uint16_t port, std::uint16_t v);

// One delay unit of a counted busy loop has passed: the machine's virtual
// time moves on by a millisecond.
void delayUnit();

}  // namespace pc
