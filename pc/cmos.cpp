#include "pc/cmos.h"

#include <chrono>
#include <ctime>

namespace pc {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

sys_days DaysOf(const CmosDateTime& t) {
    return sys_days(std::chrono::year(t.year) / t.month / t.day);
}

// 1 = Sunday, as the clock counts the days of the week.
int WeekdayOf(const CmosDateTime& t) {
    return static_cast<int>(std::chrono::weekday(DaysOf(t)).c_encoding()) + 1;
}

CmosDateTime HostLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool IsTimeOrDate(std::uint8_t index) {
    return index <= CmosClock::Year || index == CmosClock::Century;
}

}  // namespace

CmosClock::CmosClock() {
    // What the BIOS leaves: a 32.768 kHz time base with 1024 Hz interrupts,
    // BCD and 24-hour mode, and a good battery.
    ram_[StatusA] = 0x26;
    ram_[StatusB] = Hours24;
    ram_[StatusD] = 0x80;
}

std::uint8_t CmosClock::in(std::uint16_t port) {
    // The index register cannot be read back.
    if (port != DataPort) return 0xFF;
    return readRegister(index_);
}

void CmosClock::out(std::uint16_t port, std::uint8_t value) {
    if (port == IndexPort) {
        index_ = value & 0x7F;
        return;
    }
    // The clock's own registers keep their computed values; 0Ah keeps its
    // read-only update bit; the rest is battery-backed RAM.
    if (IsTimeOrDate(index_) || index_ == StatusC || index_ == StatusD) return;
    if (index_ == StatusA) value = static_cast<std::uint8_t>((ram_[StatusA] & UpdateInProgress) | (value & 0x7F));
    ram_[index_] = value;
}

void CmosClock::set(const CmosDateTime& time) {
    hostTime_ = false;
    set_ = time;
}

void CmosClock::followHost() {
    hostTime_ = true;
}

void CmosClock::advance(int seconds) {
    if (hostTime_) return;
    const auto moved = DaysOf(set_) + std::chrono::hours(set_.hour) + std::chrono::minutes(set_.minute) +
                       std::chrono::seconds(set_.second + seconds);
    const sys_days day = std::chrono::floor<days>(moved);
    const year_month_day ymd(day);
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock(moved - day);
    set_ = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

CmosDateTime CmosClock::now() const {
    return hostTime_ ? HostLocalTime() : set_;
}

void CmosClock::holdUpdate(unsigned reads) {
    updateReads_ = reads;
}

void CmosClock::rollOverAfter(unsigned reads) {
    rollOverReads_ = reads;
    rollOverPending_ = true;
}

std::uint8_t CmosClock::readRegister(std::uint8_t index) {
    if (index == StatusA && updateReads_ > 0) {
        if (--updateReads_ == 0) advance(1);
        return ram_[StatusA] | UpdateInProgress;
    }
    const std::uint8_t value = reg(index);
    if (IsTimeOrDate(index) && rollOverPending_) {
        if (rollOverReads_ > 0) --rollOverReads_;
        if (rollOverReads_ == 0) {
            rollOverPending_ = false;
            advance(1);
        }
    }
    return value;
}

std::uint8_t CmosClock::reg(std::uint8_t index) const {
    index &= 0x7F;
    if (IsTimeOrDate(index)) return timeRegister(index);
    if (index == StatusA) return static_cast<std::uint8_t>(ram_[StatusA] | (updateReads_ > 0 ? UpdateInProgress : 0));
    return ram_[index];
}

std::uint8_t CmosClock::timeRegister(std::uint8_t index) const {
    const CmosDateTime t = now();
    switch (index) {
    case Seconds: return encode(t.second);
    case Minutes: return encode(t.minute);
    case Hours: {
        if (ram_[StatusB] & Hours24) return encode(t.hour);
        // 12-hour mode: 12, 1, ..., 11 with bit 7 for the afternoon.
        const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        return static_cast<std::uint8_t>(encode(hour12) | (t.hour >= 12 ? HoursPm : 0));
    }
    case Weekday: return encode(WeekdayOf(t));
    case Day: return encode(t.day);
    case Month: return encode(t.month);
    case Year: return encode(t.year % 100);
    case Century: return encode(t.year / 100);
    default: return 0;  // the alarm registers stay clear
    }
}

// A value as the data mode of register 0Bh gives it: binary, or two BCD digits.
std::uint8_t CmosClock::encode(int value) const {
    if (ram_[StatusB] & BinaryMode) return static_cast<std::uint8_t>(value);
    return static_cast<std::uint8_t>((value / 10) << 4 | value % 10);
}

}  // namespace pc
