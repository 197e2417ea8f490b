// The real-mode address space of the simulated PC: 1 MiB of bytes reached by
// segment and offset. Offsets wrap at 64 KB inside their segment; the linear
// address wraps at 1 MiB, as on a PC with the A20 line off.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace pc {

constexpr std::uint32_t MemorySize = 0x100000;

constexpr std::uint16_t TextBufferSeg = 0xB800;     // colour text buffer
constexpr std::uint16_t GraphicsBufferSeg = 0xA000; // VGA graphics buffer
constexpr std::uint16_t BiosDataSeg = 0x0040;       // BIOS data area

struct FarPtr {
    std::uint16_t seg = 0;
    std::uint16_t off = 0;
};

constexpr std::uint32_t linear(std::uint16_t seg, std::uint16_t off) {
    return (std::uint32_t{seg} * 16u + off) % MemorySize;
}

class Memory {
public:
    // The megabyte lives on the heap so that machines can sit on the stack.
    Memory() : bytes_(std::make_unique<Bytes>()) {}
    Memory(const Memory& other) : bytes_(std::make_unique<Bytes>(*other.bytes_)) {}
    Memory& operator=(const Memory& other) {
        *bytes_ = *other.bytes_;
        return *this;
    }

    std::uint8_t read8(std::uint16_t seg, std::uint16_t off) const { return (*bytes_)[linear(seg, off)]; }
    void write8(std::uint16_t seg, std::uint16_t off, std::uint8_t v) { (*bytes_)[linear(seg, off)] = v; }

    // A word's second byte is at offset + 1 in the same segment (wrapping).
    std::uint16_t read16(std::uint16_t seg, std::uint16_t off) const {
        return static_cast<std::uint16_t>(read8(seg, off) | read8(seg, static_cast<std::uint16_t>(off + 1)) << 8);
    }
    void write16(std::uint16_t seg, std::uint16_t off, std::uint16_t v) {
        write8(seg, off, static_cast<std::uint8_t>(v));
        write8(seg, static_cast<std::uint16_t>(off + 1), static_cast<std::uint8_t>(v >> 8));
    }
    std::uint32_t read32(std::uint16_t seg, std::uint16_t off) const {
        return read16(seg, off) | std::uint32_t{read16(seg, static_cast<std::uint16_t>(off + 2))} << 16;
    }
    void write32(std::uint16_t seg, std::uint16_t off, std::uint32_t v) {
        write16(seg, off, static_cast<std::uint16_t>(v));
        write16(seg, static_cast<std::uint16_t>(off + 2), static_cast<std::uint16_t>(v >> 16));
    }

    std::uint8_t& at(std::uint32_t linearAddress) { return (*bytes_)[linearAddress % MemorySize]; }
    std::uint8_t at(std::uint32_t linearAddress) const { return (*bytes_)[linearAddress % MemorySize]; }

private:
    using Bytes = std::array<std::uint8_t, MemorySize>;
    std::unique_ptr<Bytes> bytes_;
};

}  // namespace pc
