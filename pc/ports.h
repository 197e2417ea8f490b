// The I/O port bus. Each device the program touches gets its ports here;
// a port with no device reads FFh (the floating bus) and ignores writes.
#pragma once

#include <cstdint>

namespace pc {

class PortBus {
public:
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // Devices (CMOS clock, timer and speaker, VGA registers) join as members,
    // dispatched on the port number in in() and out().
};

}  // namespace pc
