// The machine's virtual time, which devices use to say when something
// happened (the tone log). It advances with the BIOS tick clock (its ticks in
// Manual and Stepped mode, the host's steady clock in Host mode) and by one
// millisecond for every delay unit the program's counted busy loops report,
// so that no test waits on the wall clock and every logged length is exact.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

#include "pc/clock.h"

namespace pc {

// Counts of a thousandth of the timer's input clock: both a BIOS tick
// (65536 timer counts) and a millisecond (1193182 of them) are whole numbers.
using VirtualDuration = std::chrono::duration<std::uint64_t, std::ratio<1, 1193182000>>;
using BiosTicks = std::chrono::duration<std::uint64_t, std::ratio<65536, 1193182>>;

// Whole microseconds of a virtual duration, rounded down.
constexpr std::uint64_t Microseconds(VirtualDuration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

class VirtualTime {
public:
    // One delay unit of the program's counted busy loops.
    static constexpr VirtualDuration DelayUnit = std::chrono::milliseconds(1);

    explicit VirtualTime(const BiosClock& clock) : clock_(clock) {}

    VirtualDuration now() const {
        const VirtualDuration clockTime = clock_.mode == BiosClock::Mode::Host
            ? std::chrono::duration_cast<VirtualDuration>(clock_.hostElapsed())
            : VirtualDuration(BiosTicks(clock_.ticksCounted()));
        return clockTime + units_ * DelayUnit;
    }

    void delayUnit() { ++units_; }
    std::uint64_t delayUnits() const { return units_; }

private:
    const BiosClock& clock_;
    std::uint64_t units_ = 0;
};

}  // namespace pc
