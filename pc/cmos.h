// The CMOS real-time clock behind ports 70h (register index, bit 7 the NMI
// mask) and 71h (data). Its time comes from the host's local time, or from a
// clock a test sets, which stands still until the test moves it. Registers
// 0Ah and 0Bh behave as on the MC146818: the update-in-progress bit, and the
// data-mode bits (binary or BCD, 12- or 24-hour) that every time and date
// register follows.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct CmosDateTime {
    int year = 2000;  // full year, 1900 to 2099
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
    int hour = 0;     // 0 to 23
    int minute = 0;
    int second = 0;
};

class CmosClock {
public:
    static constexpr std::uint16_t IndexPort = 0x70;
    static constexpr std::uint16_t DataPort = 0x71;

    // Registers of the clock.
    static constexpr std::uint8_t Seconds = 0x00;
    static constexpr std::uint8_t Minutes = 0x02;
    static constexpr std::uint8_t Hours = 0x04;
    static constexpr std::uint8_t Weekday = 0x06;  // 1 = Sunday
    static constexpr std::uint8_t Day = 0x07;
    static constexpr std::uint8_t Month = 0x08;
    static constexpr std::uint8_t Year = 0x09;     // two digits
    static constexpr std::uint8_t StatusA = 0x0A;  // bit 7: update in progress
    static constexpr std::uint8_t StatusB = 0x0B;  // bit 2: binary, bit 1: 24-hour
    static constexpr std::uint8_t StatusC = 0x0C;
    static constexpr std::uint8_t StatusD = 0x0D;  // bit 7: the battery holds
    static constexpr std::uint8_t Century = 0x32;

    static constexpr std::uint8_t UpdateInProgress = 0x80;
    static constexpr std::uint8_t BinaryMode = 0x04;
    static constexpr std::uint8_t Hours24 = 0x02;
    static constexpr std::uint8_t HoursPm = 0x80;  // in the hours register in 12-hour mode

    CmosClock();

    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // A test's clock: from now on the time is this one, which moves only
    // by advance() and the roll-overs below.
    void set(const CmosDateTime& time);
    // Back to the host's local time.
    void followHost();
    // Moves a set clock on by whole seconds, across days, months and years.
    void advance(int seconds);
    // The time the registers hold now.
    CmosDateTime now() const;

    // Register 0Ah shows the update-in-progress bit for its next `reads`
    // reads; when they are over, the update completes and a set clock moves
    // on by one second.
    void holdUpdate(unsigned reads);
    // A set clock moves on by one second after the next `reads` reads of the
    // time and date registers, as if an update fell between two reads.
    void rollOverAfter(unsigned reads);

    // Register contents as the program reads them (no side effects).
    std::uint8_t reg(std::uint8_t index) const;

private:
    std::uint8_t readRegister(std::uint8_t index);
    std::uint8_t timeRegister(std::uint8_t index) const;
    std::uint8_t encode(int value) const;

    bool hostTime_ = true;
    CmosDateTime set_;
    std::uint8_t index_ = 0;
    std::array<std::uint8_t, 128> ram_{};  // registers 0Ah to 7Fh; the time registers are computed
    unsigned updateReads_ = 0;
    unsigned rollOverReads_ = 0;
    bool rollOverPending_ = false;
};

}  // namespace pc
