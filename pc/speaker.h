// Channel 2 of the programmable interval timer (port 43h for its control
// word, 42h for its count) and the speaker gate in port 61h (bit 0 the
// timer 2 gate, bit 1 the speaker data). The speaker sounds while both bits
// are set and channel 2 holds a loaded count; every stretch of one count is
// logged as a tone in the machine's virtual time.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/virtual_time.h"

namespace pc {

struct Tone {
    std::uint32_t hz = 0;       // 1193182 / divisor, rounded down
    std::uint32_t divisor = 0;  // 1 to 65536 (a count of 0 counts 65536)
    std::uint8_t mode = 0;      // channel 2's counter mode (3: square wave)
    VirtualDuration start{};
    VirtualDuration duration{};

    std::uint64_t startUs() const { return Microseconds(start); }
    std::uint64_t durationUs() const { return Microseconds(duration); }
};

class Speaker {
public:
    static constexpr std::uint16_t CounterPort = 0x42;
    static constexpr std::uint16_t ControlPort = 0x43;
    static constexpr std::uint16_t GatePort = 0x61;
    static constexpr std::uint8_t GateBits = 0x03;
    static constexpr std::uint32_t InputHz = 1193182;

    explicit Speaker(const VirtualTime& time) : time_(time) {}

    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // Tones that have ended, oldest first.
    const std::vector<Tone>& tones() const { return tones_; }
    void clearTones() { tones_.clear(); }
    bool sounding() const { return sounding_; }

    // Channel 2 as programmed.
    std::uint8_t mode() const { return mode_; }
    std::uint8_t accessMode() const { return access_; }  // 1 low byte, 2 high byte, 3 low then high
    std::uint32_t divisor() const { return divisor_; }   // 0 until a count has been loaded
    std::uint8_t gate() const { return gate_; }

private:
    void control(std::uint8_t value);
    void loadCountByte(std::uint8_t value);
    void loadCount(std::uint16_t count);
    void update();
    void stop();

    const VirtualTime& time_;
    std::uint8_t gate_ = 0;
    std::uint8_t mode_ = 0;
    std::uint8_t access_ = 3;
    bool highByteNext_ = false;  // the low-then-high flip-flop
    std::uint8_t lowByte_ = 0;
    std::uint16_t count_ = 0;    // as written, for reading back
    std::uint32_t divisor_ = 0;
    bool sounding_ = false;
    Tone current_;
    std::vector<Tone> tones_;
};

}  // namespace pc
