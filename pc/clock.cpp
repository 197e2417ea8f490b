#include "pc/clock.h"

#include <ctime>

#include "pc/bios_data.h"

namespace pc {

namespace {
// The timer's input clock over the 65536 counts of one BIOS tick.
constexpr double TicksPerSecond = 1193182.0 / 65536.0;

// Ticks since midnight of the host's local time.
std::uint32_t TicksOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<std::uint32_t>(seconds * TicksPerSecond);
}

}  // namespace

BiosClock::BiosClock()
    : created_(std::chrono::steady_clock::now()), started_(created_), ticksAtStart_(TicksOfDay()) {}

void BiosClock::sync(Memory& memory) {
    switch (mode) {
    case Mode::Host: {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
        ticksElapsed_ = static_cast<std::uint64_t>(elapsed.count() * TicksPerSecond);
        break;
    }
    case Mode::Manual:
        break;
    case Mode::Stepped:
        ++ticksElapsed_;
        ++ticksCounted_;
        break;
    }
    store(memory);
}

void BiosClock::advance(Memory& memory, std::uint64_t ticks) {
    if (mode == Mode::Host) return;
    ticksElapsed_ += ticks;
    ticksCounted_ += ticks;
    store(memory);
}

std::chrono::steady_clock::duration BiosClock::hostElapsed() const {
    return std::chrono::steady_clock::now() - created_;
}

void BiosClock::set(Memory& memory, std::uint32_t ticksSinceMidnight) {
    started_ = std::chrono::steady_clock::now();
    ticksAtStart_ = ticksSinceMidnight % bda::TicksPerDay;
    ticksElapsed_ = 0;
    memory.write8(BiosDataSeg, bda::MidnightFlag, 0);
    store(memory);
}

// Writes the count as the timer interrupt leaves it: ticks since midnight,
// with the midnight flag set once the day has rolled over.
void BiosClock::store(Memory& memory) const {
    const std::uint64_t total = ticksAtStart_ + ticksElapsed_;
    memory.write32(BiosDataSeg, bda::TickCount, static_cast<std::uint32_t>(total % bda::TicksPerDay));
    if (total >= bda::TicksPerDay) memory.write8(BiosDataSeg, bda::MidnightFlag, 1);
}

}  // namespace pc
