// The I/O port bus. Each device the program touches gets its ports here;
// a port with no device reads FFh (the floating bus) and ignores writes.
#pragma once

#include <cstdint>

#include "pc/cmos.h"
#include "pc/speaker.h"
#include "pc/vga.h"
#include "pc/virtual_time.h"

namespace pc {

class PortBus {
public:
    explicit PortBus(const VirtualTime& time) : speaker(time) {}

    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // Devices join as members, dispatched on the port number in in() and out().
    CmosClock cmos;   // 70h, 71h
    Speaker speaker;  // 42h, 43h, 61h
    Vga vga;          // 3B4h/3B5h, 3C2h, 3C4h/3C5h, 3CCh, 3CEh/3CFh, 3D4h/3D5h
};

}  // namespace pc
