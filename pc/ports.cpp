/*
 * Routes each port access to one device by its number. Clock and speaker ports are matched first;
 * the VGA is asked about the rest, so a port it shared with them would never reach it.
 */
#include "pc/ports.h"

namespace pc {

std::uint8_t PortBus::in(std::uint16_t port) {
    switch (port) {
    case CmosClock::IndexPort:
    case CmosClock::DataPort: return cmos.in(port);
    case Speaker::CounterPort:
    case Speaker::ControlPort:
    case Speaker::GatePort: return speaker.in(port);
    default: return vga.handles(port) ? vga.in(port) : 0xFF;
    }
}

void PortBus::out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case CmosClock::IndexPort:
    case CmosClock::DataPort: cmos.out(port, value); break;
    case Speaker::CounterPort:
    case Speaker::ControlPort:
    case Speaker::GatePort: speaker.out(port, value); break;
    default:
        if (vga.handles(port)) vga.out(port, value);
        break;
    }
}

}  // namespace pc
