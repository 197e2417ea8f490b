// Far memory, I/O ports and delay units of the bound machine, as pc.h gives
// them to the program. A read that touches the BIOS tick count first brings
// it up to date; the graphics window at A000h reaches the VGA's planes in the
// modes that decode it.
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

bool InWindow(const Machine& m, std::uint32_t at) {
    return at >= Vga::WindowStart && at < Vga::WindowStart + Vga::PlaneSize && m.ports.vga.mapsWindow();
}

// Bytes at offset + i of the segment, the offset wrapping inside it.
std::uint8_t Read(Machine& m, std::uint16_t seg, std::uint16_t off, unsigned i) {
    const auto at16 = static_cast<std::uint16_t>(off + i);
    const std::uint32_t at = linear(seg, at16);
    if (InWindow(m, at)) return m.ports.vga.readWindow(static_cast<std::uint16_t>(at - Vga::WindowStart));
    return m.memory.read8(seg, at16);
}

void Write(Machine& m, std::uint16_t seg, std::uint16_t off, unsigned i, std::uint8_t v) {
    const auto at16 = static_cast<std::uint16_t>(off + i);
    const std::uint32_t at = linear(seg, at16);
    if (InWindow(m, at)) {
        m.ports.vga.writeWindow(static_cast<std::uint16_t>(at - Vga::WindowStart), v);
        return;
    }
    m.memory.write8(seg, at16, v);
}

std::uint32_t ReadBytes(std::uint16_t seg, std::uint16_t off, unsigned size) {
    Machine& m = MachineFor(seg, off, size);
    std::uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i) value |= std::uint32_t{Read(m, seg, off, i)} << (8 * i);
    return value;
}

void WriteBytes(std::uint16_t seg, std::uint16_t off, unsigned size, std::uint32_t v) {
    Machine& m = current();
    for (unsigned i = 0; i < size; ++i) Write(m, seg, off, i, static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::uint8_t peek8(std::uint16_t seg, std::uint16_t off) {
    return static_cast<std::uint8_t>(ReadBytes(seg, off, 1));
}

std::uint16_t peek16(std::uint16_t seg, std::uint16_t off) {
    return static_cast<std::uint16_t>(ReadBytes(seg, off, 2));
}

std::uint32_t peek32(std::uint16_t seg, std::uint16_t off) {
    return ReadBytes(seg, off, 4);
}

void poke8(std::uint16_t seg, std::uint16_t off, std::uint8_t v) {
    WriteBytes(seg, off, 1, v);
}

void poke16(std::uint16_t seg, std::uint16_t off, std::uint16_t v) {
    WriteBytes(seg, off, 2, v);
}

void poke32(std::uint16_t seg, std::uint16_t off, std::uint32_t v) {
    WriteBytes(seg, off, 4, v);
}

std::uint8_t in8(std::uint16_t port) {
    return current().ports.in(port);
}

void out8(std::uint16_t port, std::uint8_t v) {
    current().ports.out(port, v);
}

void out16(std::uint16_t port, std::uint16_t v) {
    Machine& m = current();
    m.ports.out(port, static_cast<std::uint8_t>(v));
    m.ports.out(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(v >> 8));
}

void delayUnit() {
    current().time.delayUnit();
}

}  // namespace pc
