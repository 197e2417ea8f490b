// The register set a program hands to a BIOS or DOS service and gets back.
#pragma once

#include <cstdint>

namespace pc {

// Only the 16-bit words are stored. The byte accessors work on them directly, so a write to ax
// shows in al() and ah() at once. Registers the caller leaves alone are 0 and both flags start
// clear.
struct Regs {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    std::uint16_t si = 0, di = 0, bp = 0;
    std::uint16_t ds = 0, es = 0;
    bool carry = false;
    bool zero = false;  // zero flag, as the keyboard service's key check reports it

    std::uint8_t al() const { return static_cast<std::uint8_t>(ax); }
    // With ax = 4C01h, ah() gives 4Ch and al() gives 01h.
    std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
    std::uint8_t bl() const { return static_cast<std::uint8_t>(bx); }
    std::uint8_t bh() const { return static_cast<std::uint8_t>(bx >> 8); }
    std::uint8_t cl() const { return static_cast<std::uint8_t>(cx); }
    std::uint8_t ch() const { return static_cast<std::uint8_t>(cx >> 8); }
    std::uint8_t dl() const { return static_cast<std::uint8_t>(dx); }
    std::uint8_t dh() const { return static_cast<std::uint8_t>(dx >> 8); }

    void setAl(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
    // The mask keeps the low byte, and the shift is done in int, so no bit is lost: ax = 1234h
    // with setAh(0x56) becomes 5634h.
    void setAh(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FF) | v << 8); }
    void setBl(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0xFF00) | v); }
    void setBh(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0x00FF) | v << 8); }
    void setCl(std::uint8_t v) { cx = static_cast<std::uint16_t>((cx & 0xFF00) | v); }
    void setCh(std::uint8_t v) { cx = static_cast<std::uint16_t>((cx & 0x00FF) | v << 8); }
    void setDl(std::uint8_t v) { dx = static_cast<std::uint16_t>((dx & 0xFF00) | v); }
    void setDh(std::uint8_t v) { dx = static_cast<std::uint16_t>((dx & 0x00FF) | v << 8); }
};

}  // namespace pc
