// The BIOS tick count (0040:006C), which the timer interrupt would raise
// 18.2 times a second. The machine brings it up to date whenever a program
// reads it; tests choose a clock that never depends on the wall clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "pc/memory.h"

namespace pc {

class BiosClock {
public:
    enum class Mode {
        Host,     // follows the host's steady clock from the time of day at start
        Manual,   // changes only when the test calls advance()
        Stepped,  // one tick more at every read, so busy waits end at once
    };

    BiosClock();

    Mode mode = Mode::Host;

    // Brings the tick count and the midnight flag in memory up to date;
    // called before a program reads the tick count.
    void sync(Memory& memory);

    // Raises the count by n ticks (Manual and Stepped; a Host clock ignores it).
    void advance(Memory& memory, std::uint64_t ticks);

    // Restarts the count at a number of ticks since midnight.
    void set(Memory& memory, std::uint32_t ticksSinceMidnight);

    // Time this clock has run since the machine started, which set() does not
    // restart: the host's steady time in Host mode, else the ticks counted.
    std::chrono::steady_clock::duration hostElapsed() const;
    std::uint64_t ticksCounted() const { return ticksCounted_; }

private:
    void store(Memory& memory) const;

    std::chrono::steady_clock::time_point created_;
    std::chrono::steady_clock::time_point started_;
    std::uint32_t ticksAtStart_ = 0;  // ticks since midnight when started_ was taken
    std::uint64_t ticksElapsed_ = 0;  // ticks counted since then
    std::uint64_t ticksCounted_ = 0;  // ticks advance() and Stepped reads have added in all
};

}  // namespace pc
