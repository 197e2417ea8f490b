// Far memory, I/O ports and delay units of the bound machine, as pc.h gives them to the
// program. A read that touches the BIOS tick count first brings it up to date.
#include "pc/bios_data.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace pc {

namespace {

Machine& MachineFor(std::uint16_t seg, std::uint16_t off, unsigned size) {
    Machine& m = current();
    const std::uint32_t first = linear(BiosDataSeg, bda::TickCount);
    const std::uint32_t at = linear(seg, off);
    if (at < first + 4 && at + size > first) m.clock.sync(m.memory);
    return m;
}

}  // namespace

std::uint8_t peek8(std::uint16_t seg, std::uint16_t off) {
    return MachineFor(seg, off, 1).memory.read8(seg, off);
}

std::uint16_t peek16(std::uint16_t seg, std::uint16_t off) {
    return MachineFor(seg, off, 2).memory.read16(seg, off);
}

std::uint32_t peek32(std::uint16_t seg, std::uint16_t off) {
    return MachineFor(seg, off, 4).memory.read32(seg, off);
}

void poke8(std::uint16_t seg, std::uint16_t off, std::uint8_t v) {
    current().memory.write8(seg, off, v);
}

void poke16(std::uint16_t seg, std::uint16_t off, std::uint16_t v) {
    current().memory.write16(seg, off, v);
}

void poke32(std::uint16_t seg, std::uint16_t off, std::uint32_t v) {
    current().memory.write32(seg, off, v);
}

std::uint8_t in8(std::uint16_t port) {
    return current().ports.in(port);
}

void out8(std::uint16_t port, std::uint8_t v) {
    current().ports.out(port, v);
}

void delayUnit() {
    current().time.delayUnit();
}

}  // namespace pc
