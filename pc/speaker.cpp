#include "pc/speaker.h"

namespace pc {

std::uint8_t Speaker::in(std::uint16_t port) {
    if (port == GatePort) return gate_;
    if (port != CounterPort) return 0xFF;
    // The count reads back as it was loaded, in the order of the access mode.
    switch (access_) {
    case 1: return static_cast<std::uint8_t>(count_);
    case 2: return static_cast<std::uint8_t>(count_ >> 8);
    default: {
        const bool high = highByteNext_;
        highByteNext_ = !highByteNext_;
        return static_cast<std::uint8_t>(high ? count_ >> 8 : count_);
    }
    }
}

void Speaker::out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case ControlPort: control(value); break;
    case CounterPort: loadCountByte(value); break;
    case GatePort:
        gate_ = value;
        update();
        break;
    default: break;
    }
}

// A control word for channel 2 (bits 7-6 = 10) sets its access and counter
// mode and stops its output until a new count arrives; a counter-latch
// command (access 0) changes nothing here. Other channels are not modelled.
void Speaker::control(std::uint8_t value) {
    if ((value >> 6) != 2) return;
    const std::uint8_t access = (value >> 4) & 3;
    highByteNext_ = false;
    if (access == 0) return;
    access_ = access;
    mode_ = (value >> 1) & 7;
    if (mode_ > 5) mode_ -= 4;  // modes 6 and 7 are modes 2 and 3
    divisor_ = 0;
    update();
}

void Speaker::loadCountByte(std::uint8_t value) {
    switch (access_) {
    case 1: loadCount(value); break;
    case 2: loadCount(static_cast<std::uint16_t>(value << 8)); break;
    default:
        if (!highByteNext_) {
            lowByte_ = value;
            highByteNext_ = true;
        } else {
            highByteNext_ = false;
            loadCount(static_cast<std::uint16_t>(value << 8 | lowByte_));
        }
        break;
    }
}

void Speaker::loadCount(std::uint16_t count) {
    count_ = count;
    const std::uint32_t divisor = count == 0 ? 0x10000 : count;
    if (divisor == divisor_) return;  // the same tone goes on
    divisor_ = divisor;
    stop();
    update();
}

// Starts a tone when the gate is open on a loaded count, ends it when not.
void Speaker::update() {
    const bool sounds = (gate_ & GateBits) == GateBits && divisor_ != 0;
    if (sounds == sounding_) return;
    if (!sounds) {
        stop();
        return;
    }
    sounding_ = true;
    current_ = Tone{InputHz / divisor_, divisor_, mode_, time_.now(), {}};
}

void Speaker::stop() {
    if (!sounding_) return;
    sounding_ = false;
    current_.duration = time_.now() - current_.start;
    tones_.push_back(current_);
}

}  // namespace pc
