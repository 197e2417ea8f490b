// The CMOS real-time clock: its registers in BCD and binary, 24- and 12-hour
// mode, a test's clock across New Year, and the update and roll-over hooks
// that callers' careful reads are tested with.
#include <gtest/gtest.h>

#include "bound_machine.h"

namespace {

using pc::CmosClock;

// Reads and writes the clock through its index and data ports, as a program would, while the test
// sets, advances or disturbs the time directly on the clock object. The registers are then
// compared with the set time in each data format. Status register B decides how the same time is
// shown, so tests that need another format write it after setting the clock.
class Cmos : public ::testing::Test, public BoundMachine {
protected:
    // The index must go out before the data is read. Reads are not free of effects: they use up
    // the counts given to holdUpdate and rollOverAfter, so an extra read changes what those tests
    // see.
    std::uint8_t read(std::uint8_t index) {
        pc::out8(CmosClock::IndexPort, index);
        return pc::in8(CmosClock::DataPort);
    }
    void write(std::uint8_t index, std::uint8_t value) {
        pc::out8(CmosClock::IndexPort, index);
        pc::out8(CmosClock::DataPort, value);
    }
    CmosClock& cmos() { return m.ports.cmos; }
};

TEST_F(Cmos, RegistersGiveTheSetTimeInBcd) {
    cmos().set({1999, 12, 31, 23, 59, 58});
    EXPECT_EQ(read(CmosClock::Seconds), 0x58);
    EXPECT_EQ(read(CmosClock::Minutes), 0x59);
    EXPECT_EQ(read(CmosClock::Hours), 0x23);
    EXPECT_EQ(read(CmosClock::Weekday), 6);  // a Friday
    EXPECT_EQ(read(CmosClock::Day), 0x31);
    EXPECT_EQ(read(CmosClock::Month), 0x12);
    EXPECT_EQ(read(CmosClock::Year), 0x99);
    EXPECT_EQ(read(CmosClock::Century), 0x19);
    EXPECT_EQ(read(CmosClock::StatusB) & (CmosClock::BinaryMode | CmosClock::Hours24), CmosClock::Hours24);
    EXPECT_EQ(read(CmosClock::StatusA) & CmosClock::UpdateInProgress, 0);
}

TEST_F(Cmos, TheNmiMaskBitDoesNotChangeTheRegister) {
    cmos().set({2007, 3, 5, 9, 5, 3});
    // Bit 7 of the index port masks the NMI on a PC; only the low seven bits choose the register.
    EXPECT_EQ(read(0x80 | CmosClock::Year), 0x07);
    EXPECT_EQ(read(0x80 | CmosClock::Month), 0x03);
}

TEST_F(Cmos, BinaryModeGivesPlainNumbers) {
    cmos().set({2079, 11, 28, 17, 45, 30});
    write(CmosClock::StatusB, CmosClock::Hours24 | CmosClock::BinaryMode);
    EXPECT_EQ(read(CmosClock::Seconds), 30);
    EXPECT_EQ(read(CmosClock::Minutes), 45);
    EXPECT_EQ(read(CmosClock::Hours), 17);
    EXPECT_EQ(read(CmosClock::Day), 28);
    EXPECT_EQ(read(CmosClock::Month), 11);
    EXPECT_EQ(read(CmosClock::Year), 79);
    EXPECT_EQ(read(CmosClock::Century), 20);
}

TEST_F(Cmos, TwelveHourModeMarksTheAfternoon) {
    struct Case {
        int hour;
        std::uint8_t bcd, binary;
    };
    // Bit 7 marks the afternoon and the rest is the hour from 1 to 12. Hour 23 is 11 PM: 11h + 80h
    // = 91h in BCD, 0Bh + 80h = 8Bh in binary. Midnight is a plain 12, noon is 12 with the bit
    // set.
    const Case cases[] = {{0, 0x12, 12}, {1, 0x01, 1}, {11, 0x11, 11},
                          {12, 0x92, 0x8C}, {13, 0x81, 0x81}, {23, 0x91, 0x8B}};
    for (const Case& c : cases) {
        cmos().set({2000, 1, 1, c.hour, 0, 0});
        write(CmosClock::StatusB, 0);
        EXPECT_EQ(read(CmosClock::Hours), c.bcd) << c.hour;
        write(CmosClock::StatusB, CmosClock::BinaryMode);
        EXPECT_EQ(read(CmosClock::Hours), c.binary) << c.hour;
    }
}

TEST_F(Cmos, ASetClockAdvancesAcrossNewYear) {
    cmos().set({1999, 12, 31, 23, 59, 59});
    cmos().advance(1);
    EXPECT_EQ(read(CmosClock::Year), 0x00);
    EXPECT_EQ(read(CmosClock::Century), 0x20);
    EXPECT_EQ(read(CmosClock::Month), 0x01);
    EXPECT_EQ(read(CmosClock::Day), 0x01);
    EXPECT_EQ(read(CmosClock::Hours), 0x00);
    EXPECT_EQ(read(CmosClock::Seconds), 0x00);
    EXPECT_EQ(read(CmosClock::Weekday), 7);  // a Saturday
    cmos().set({2024, 2, 28, 12, 0, 0});
    // 86400 seconds are one day, which in the leap year 2024 leads to February 29, not March 1.
    cmos().advance(86400);
    EXPECT_EQ(read(CmosClock::Day), 0x29);
    EXPECT_EQ(read(CmosClock::Month), 0x02);
}

TEST_F(Cmos, UpdateInProgressShowsForTheGivenReadsThenTheTimeMovesOn) {
    cmos().set({2026, 12, 31, 10, 20, 30});
    cmos().holdUpdate(3);
    // Each read of status A uses up one of the three held reads; the fourth finds the update over
    // and the clock one second on, at 31.
    for (int i = 0; i < 3; ++i) EXPECT_NE(read(CmosClock::StatusA) & CmosClock::UpdateInProgress, 0) << i;
    EXPECT_EQ(read(CmosClock::StatusA) & CmosClock::UpdateInProgress, 0);
    EXPECT_EQ(read(CmosClock::Seconds), 0x31);
}

TEST_F(Cmos, ARollOverFallsBetweenTwoReads) {
    cmos().set({1999, 12, 31, 23, 59, 59});
    // The clock ticks after the first read. A caller that trusted the two reads would join year 99
    // to month 01 and be almost a year off.
    cmos().rollOverAfter(1);
    EXPECT_EQ(read(CmosClock::Year), 0x99);
    EXPECT_EQ(read(CmosClock::Month), 0x01);  // already the new year
    EXPECT_EQ(read(CmosClock::Year), 0x00);
    EXPECT_EQ(read(CmosClock::Month), 0x01);  // and only one roll-over
}

TEST_F(Cmos, StatusARateBitsAndRamAreWritableTheClockIsNot) {
    cmos().set({2000, 6, 15, 8, 0, 0});
    write(CmosClock::Hours, 0x11);
    EXPECT_EQ(read(CmosClock::Hours), 0x08);
    // A6h is 26h with the update flag, bit 7, set. That flag cannot be written, so 26h comes back.
    write(CmosClock::StatusA, 0xA6);
    EXPECT_EQ(read(CmosClock::StatusA), 0x26);
    write(0x40, 0x5A);
    EXPECT_EQ(read(0x40), 0x5A);
    EXPECT_EQ(pc::in8(CmosClock::IndexPort), 0xFF);
}

TEST_F(Cmos, TheHostClockGivesAValidDate) {
    cmos().followHost();
    const pc::CmosDateTime t = cmos().now();
    EXPECT_GE(t.year, 2000);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    // Only the BCD digits are checked, not equality with t, as the host's month could change
    // between the two reads.
    const std::uint8_t month = read(CmosClock::Month);
    EXPECT_LE(month >> 4, 1);
    EXPECT_LE(month & 15, 9);
}

}  // namespace
