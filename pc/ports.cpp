#include "pc/ports.h"

namespace pc {

std::uint8_t PortBus::in(std::uint16_t) {
    return 0xFF;
}

void PortBus::out(std::uint16_t, std::uint8_t) {}

}  // namespace pc
