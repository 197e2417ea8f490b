// The I/O port bus. Each device the program touches gets its ports here;
// a port with no device reads FFh (the floating bus) and ignores writes.
#pragma once

#include <cstdint>

#include "pc/cmos.h"
#include "pc/speaker.h"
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
};

}  // namespace pc
