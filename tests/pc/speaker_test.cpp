// Timer channel 2 and the speaker gate: when a tone starts and ends, and the
// virtual time its log is kept in (BIOS ticks and delay units).
#include <gtest/gtest.h>

#include "bound_machine.h"
#include "pc/bios_data.h"

namespace {

using pc::Speaker;

class SpeakerPorts : public ::testing::Test, public BoundMachine {
protected:
    // With a Manual clock, reading the tick count adds no time, so the log holds just the delay
    // units and ticks a test asks for.
    SpeakerPorts() { m.clock.mode = pc::BiosClock::Mode::Manual; }

    void program(std::uint16_t divisor) {
        // Selects channel 2, low byte then high byte, mode 3 (square wave). The count must follow,
        // since the control word leaves the channel without one.
        pc::out8(Speaker::ControlPort, 0xB6);
        loadCount(divisor);
    }
    void loadCount(std::uint16_t divisor) {
        // Low byte first, as the access mode set by program() demands; the cast drops the high
        // half.
        pc::out8(Speaker::CounterPort, static_cast<std::uint8_t>(divisor));
        pc::out8(Speaker::CounterPort, static_cast<std::uint8_t>(divisor >> 8));
    }
    void gate(std::uint8_t bits) {
        // Changes just the two low bits, the timer gate and the speaker data, and writes the other
        // bits back as read.
        pc::out8(Speaker::GatePort, static_cast<std::uint8_t>((pc::in8(Speaker::GatePort) & ~3) | bits));
    }
    void units(unsigned n) {
        // One unit is a millisecond of virtual time, so units(7) puts the next event at 7000 us.
        for (unsigned i = 0; i < n; ++i) pc::delayUnit();
    }
    const std::vector<pc::Tone>& tones() const { return m.ports.speaker.tones(); }
};

TEST_F(SpeakerPorts, AToneLastsFromGateOpenToGateClosed) {
    program(2711);
    units(7);
    gate(3);
    units(500);
    gate(0);
    ASSERT_EQ(tones().size(), 1u);
    // The timer's input of about 1.193 MHz divided by 2711 gives 440.1, kept as a whole number.
    EXPECT_EQ(tones()[0].hz, 440u);
    EXPECT_EQ(tones()[0].divisor, 2711u);
    EXPECT_EQ(tones()[0].mode, 3);
    EXPECT_EQ(tones()[0].startUs(), 7000u);
    EXPECT_EQ(tones()[0].durationUs(), 500000u);
}

TEST_F(SpeakerPorts, BothGateBitsAndALoadedCountAreNeeded) {
    pc::out8(Speaker::ControlPort, 0xB6);
    gate(3);
    units(5);
    EXPECT_FALSE(m.ports.speaker.sounding());  // no count yet
    pc::out8(Speaker::CounterPort, 0xA9);
    EXPECT_FALSE(m.ports.speaker.sounding());  // half a count
    // The high byte completes 0x04A9. The gate is already open, so the tone starts here, 5 units
    // in, and not at the gate write.
    pc::out8(Speaker::CounterPort, 0x04);
    EXPECT_TRUE(m.ports.speaker.sounding());
    // One bit closes the gate. No unit has passed since the start, so the tone is logged with a
    // length of 0, and neither gate(1) nor gate(2) adds another.
    gate(1);
    units(5);
    gate(2);
    units(5);
    gate(0);
    ASSERT_EQ(tones().size(), 1u);
    EXPECT_EQ(tones()[0].divisor, 0x04A9u);
    EXPECT_EQ(tones()[0].startUs(), 5000u);
    EXPECT_EQ(tones()[0].durationUs(), 0u);
}

TEST_F(SpeakerPorts, ANewCountEndsTheToneTheSameCountGoesOn) {
    program(1193);
    gate(3);
    units(10);
    // The same divisor leaves the tone running: 10 + 10 units make one entry of 20000 us. The
    // different divisor below closes it and opens the next at the same moment.
    loadCount(1193);
    units(10);
    loadCount(2386);
    units(4);
    gate(0);
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_EQ(tones()[0].hz, 1000u);
    EXPECT_EQ(tones()[0].durationUs(), 20000u);
    EXPECT_EQ(tones()[1].hz, 500u);
    EXPECT_EQ(tones()[1].startUs(), 20000u);
    EXPECT_EQ(tones()[1].durationUs(), 4000u);
}

TEST_F(SpeakerPorts, AControlWordSilencesChannel2UntilItsNextCount) {
    program(2711);
    gate(3);
    units(3);
    pc::out8(Speaker::ControlPort, 0x36);  // channel 0: not channel 2's business
    EXPECT_TRUE(m.ports.speaker.sounding());
    pc::out8(Speaker::ControlPort, 0xB6);
    // The gate is still open, yet the tone ends at 3 units because the channel has lost its count.
    // Loading one 2 units later starts a tone at 5000 us without touching the gate.
    EXPECT_FALSE(m.ports.speaker.sounding());
    units(2);
    loadCount(0);  // a count of 0 counts 65536
    units(1);
    gate(0);
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_EQ(tones()[0].durationUs(), 3000u);
    EXPECT_EQ(tones()[1].divisor, 65536u);
    // 1.193 MHz / 65536 is about 18.2, cut to 18.
    EXPECT_EQ(tones()[1].hz, 18u);
    EXPECT_EQ(tones()[1].startUs(), 5000u);
}

TEST_F(SpeakerPorts, TheCountAndTheGateReadBack) {
    program(0x1234);
    // Successive reads give the low byte and then the high byte, in the order of the writes.
    EXPECT_EQ(pc::in8(Speaker::CounterPort), 0x34);
    EXPECT_EQ(pc::in8(Speaker::CounterPort), 0x12);
    gate(3);
    EXPECT_EQ(pc::in8(Speaker::GatePort) & 3, 3);
    EXPECT_EQ(m.ports.speaker.mode(), 3);
    EXPECT_EQ(m.ports.speaker.accessMode(), 3);
}

// The error beep of the window system: the tone lasts until the BIOS tick
// count has moved on once.
TEST_F(SpeakerPorts, OneBiosTickIsOneTickOfVirtualTime) {
    program(static_cast<std::uint16_t>(Speaker::InputHz / 500));
    gate(3);
    m.clock.advance(m.memory, 1);
    gate(0);
    ASSERT_EQ(tones().size(), 1u);
    EXPECT_EQ(tones()[0].hz, 500u);
    // Compared in exact ticks first; the microseconds below are rounded down from about 54925.4.
    EXPECT_EQ(tones()[0].duration, pc::VirtualDuration(pc::BiosTicks(1)));
    EXPECT_EQ(tones()[0].durationUs(), 54925u);
}

TEST(VirtualTime, SteppedTicksAndDelayUnitsAddUp) {
    BoundMachine b;
    b.m.clock.mode = pc::BiosClock::Mode::Stepped;
    // The checks use differences from here, so they do not rely on the virtual time at which a new
    // machine starts.
    const pc::VirtualDuration before = b.m.time.now();
    pc::peek32(pc::BiosDataSeg, pc::bda::TickCount);  // a Stepped clock ticks at every read
    pc::peek32(pc::BiosDataSeg, pc::bda::TickCount);
    pc::delayUnit();
    EXPECT_EQ(b.m.time.now() - before, pc::VirtualDuration(pc::BiosTicks(2)) + pc::VirtualTime::DelayUnit);
    // Restarting the tick count does not take virtual time back.
    b.m.clock.set(b.m.memory, 0);
    // Setting the count to 0 must leave the elapsed time as it was, or logged tones could end
    // before they start.
    EXPECT_EQ(b.m.time.now() - before, pc::VirtualDuration(pc::BiosTicks(2)) + pc::VirtualTime::DelayUnit);
}

}  // namespace
