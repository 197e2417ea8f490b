// DOS termination, the disk service without drives, the port bus, far
// memory through the bound machine, and the BIOS tick count.
#include <gtest/gtest.h>

#include "bound_machine.h"
#include "pc/host.h"

namespace {

void ExitWith7() {
    pc::Regs r;
    r.ax = 0x4C07;
    pc::int21(r);
    // ExitWith7 has left the program by then, so the test expects this byte to be still 0.
    pc::poke8(0x2000, 0, 1);  // never reached
}

void ReturnWithoutExit() {
    pc::poke8(0x2000, 0, 2);
}

void OtherDosCallsThenExit() {
    pc::Regs r;
    // A DOS function other than 4Ch must come back to the caller; if it ended the run, the code
    // would not be 255.
    r.ax = 0x0900;
    pc::int21(r);
    r.ax = 0x4CFF;
    pc::int21(r);
}

TEST(Dos, TerminateGivesItsReturnCode) {
    pc::Machine m;
    EXPECT_EQ(pc::runProgram(m, ExitWith7), 7);
    EXPECT_EQ(m.memory.read8(0x2000, 0), 0);
    // The second run uses the same machine, so an ended program must leave it fit to run another.
    EXPECT_EQ(pc::runProgram(m, OtherDosCallsThenExit), 255);
}

TEST(Dos, ReturningFromTheEntryEndsWithCode0) {
    pc::Machine m;
    EXPECT_EQ(pc::runProgram(m, ReturnWithoutExit), 0);
    EXPECT_EQ(m.memory.read8(0x2000, 0), 2);
}

TEST(Bind, CallsReachTheInnermostBoundMachine) {
    pc::Machine outer, inner;
    pc::Bind a(outer);
    pc::poke16(0x1000, 0, 0x1111);
    {
        // Binding nests by scope: when b is destroyed at the closing brace, outer is current again
        // without being bound anew.
        pc::Bind b(inner);
        pc::poke16(0x1000, 0, 0x2222);
        EXPECT_EQ(&pc::current(), &inner);
    }
    EXPECT_EQ(&pc::current(), &outer);
    EXPECT_EQ(outer.memory.read16(0x1000, 0), 0x1111);
    EXPECT_EQ(inner.memory.read16(0x1000, 0), 0x2222);
}

TEST(Bind, NoMachineBoundIsReported) {
    EXPECT_THROW(pc::current(), std::logic_error);
}

// Each test gets a new fixture and with it a new machine m, the one that the free pc:: calls work
// on.
class Services : public ::testing::Test, public BoundMachine {};

TEST_F(Services, PeekAndPokeUseFarAddresses) {
    pc::poke32(0xB800, 0xFFFE, 0x11223344);
    EXPECT_EQ(pc::peek16(0xB800, 0xFFFE), 0x3344);
    EXPECT_EQ(pc::peek16(0xB800, 0x0000), 0x1122) << "the dword wraps inside the segment";
    // 0xB000:0x8000 and 0xB800:0x0000 are both linear 0xB8000, where the dword's third byte, 0x22,
    // lands after the wrap.
    EXPECT_EQ(pc::peek8(0xB000, 0x8000), 0x22);
    EXPECT_EQ(pc::peek32(0xB800, 0xFFFE), 0x11223344u);
}

struct MissingDrive {
    std::uint8_t drive;
    std::uint8_t status;
    // Offset in the BIOS data area where the status is kept: 0x41 for diskettes, 0x74 for hard
    // disks, whose numbers start at 0x80.
    std::uint16_t bdaStatus;
};

TEST_F(Services, DrivesWithoutImagesReportTheMissingDriveError) {
    const MissingDrive drives[] = {{0x00, 0x80, 0x41}, {0x01, 0x80, 0x41}, {0x80, 0x01, 0x74}, {0x81, 0x01, 0x74}};
    // Reset, read, write and verify; the last three ask for one sector in AL, which has to come
    // back as 0.
    const std::uint16_t functions[] = {0x0000, 0x0201, 0x0301, 0x0401};
    for (const MissingDrive& d : drives) {
        for (std::uint16_t ax : functions) {
            pc::Regs r;
            r.ax = ax;
            r.cx = 0x0001;
            r.dx = d.drive;
            pc::int13(r);
            EXPECT_TRUE(r.carry) << std::hex << int(d.drive) << ' ' << ax;
            EXPECT_EQ(r.ah(), d.status);
            if (ax != 0x0000) {
                EXPECT_EQ(r.al(), 0) << "no sectors transferred";
            }
            EXPECT_EQ(bda8(d.bdaStatus), d.status);
            // Function 01h gets fresh registers, so the status in AH and the carry can come only
            // from what the failed call left behind.
            pc::Regs status;
            status.ax = 0x0100;
            status.dx = d.drive;
            pc::int13(status);
            EXPECT_EQ(status.ah(), d.status);
            EXPECT_TRUE(status.carry);
        }
    }
}

TEST_F(Services, UnknownPortsReadFloatingBus) {
    pc::out8(0x0080, 0x12);
    // The value just written is not echoed: no device answers at this port.
    EXPECT_EQ(pc::in8(0x0080), 0xFF);
    EXPECT_EQ(pc::in8(0x03DA), 0xFF);
}

TEST_F(Services, ManualClockMovesOnlyWhenTold) {
    m.clock.mode = pc::BiosClock::Mode::Manual;
    m.clock.set(m.memory, 1000);
    EXPECT_EQ(pc::peek32(0x40, 0x6C), 1000u);
    // The repeated read shows that reading does not move a Manual clock.
    EXPECT_EQ(pc::peek32(0x40, 0x6C), 1000u);
    m.clock.advance(m.memory, 5);
    EXPECT_EQ(pc::peek16(0x40, 0x6C), 1005);
}

TEST_F(Services, SteppedClockAdvancesOnEveryReadOfTheCount) {
    m.clock.mode = pc::BiosClock::Mode::Stepped;
    m.clock.set(m.memory, 0);
    // The first value is taken as found, so the test does not depend on whether a step comes
    // before or after its read.
    const std::uint32_t first = pc::peek32(0x40, 0x6C);
    EXPECT_EQ(pc::peek32(0x40, 0x6C), first + 1);
    EXPECT_EQ(pc::peek8(0x40, 0x6F), 0) << "the high byte is read through the same count";
    pc::peek8(0x40, 0x6B);  // next to the count: not a read of it
    // The reads at 0x6C, 0x6C, 0x6F and 0x6C give first, first + 1, first + 2 and first + 3. The
    // read at 0x6B adds nothing.
    EXPECT_EQ(pc::peek32(0x40, 0x6C), first + 3);
}

TEST_F(Services, ClockRollsOverAtMidnight) {
    m.clock.mode = pc::BiosClock::Mode::Manual;
    // The last count of the day. Two ticks on, it has passed through 0 to 1, and the byte at 0x70
    // records the midnight.
    m.clock.set(m.memory, 0x1800AF);
    EXPECT_EQ(bda8(0x70), 0);
    m.clock.advance(m.memory, 2);
    EXPECT_EQ(pc::peek32(0x40, 0x6C), 1u);
    EXPECT_EQ(bda8(0x70), 1);
}

TEST_F(Services, HostClockStartsAtTheTimeOfDay) {
    // 0x1800B0 ticks make a full day, so a valid time of day stays below it.
    EXPECT_LT(pc::peek32(0x40, 0x6C), 0x1800B0u);
}

}  // namespace
