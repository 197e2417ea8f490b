// BIOS keyboard service: the standard and extended reads of the same keys,
// the shift state, and the waits that go to the front-end.
#include <gtest/gtest.h>

#include "bound_machine.h"
#include "pc/key_forms.h"

namespace {

// BoundMachine supplies m, the machine that int16 works on, so tests can fill its queue and memory
// directly and then look at what a call left behind.
class Keyboard : public ::testing::Test, public BoundMachine {
protected:
    pc::Regs call16(std::uint16_t ax) {
        pc::Regs r;
        r.ax = ax;
        pc::int16(r);
        return r;
    }
};

struct KeyForms {
    const char* name;
    pc::KeyCode queued;    // extended form
    pc::KeyCode standard;  // what function 00h gives
};

// Where the queued scan byte is E0, the standard read restores the scan code of the matching main
// key and keeps the character: 0xE02F becomes 0x352F. Ordinary keys such as 0x1E61 are the same in
// both forms.
constexpr KeyForms keyForms[] = {
    {"Up", pc::key::Up, 0x4800},
    {"Down", pc::key::Down, 0x5000},
    {"Left", pc::key::Left, 0x4B00},
    {"Right", pc::key::Right, 0x4D00},
    {"Home", pc::key::Home, 0x4700},
    {"End", pc::key::End, 0x4F00},
    {"PgUp", pc::key::PgUp, 0x4900},
    {"PgDn", pc::key::PgDn, 0x5100},
    {"Insert", pc::key::Insert, 0x5200},
    {"Delete", pc::key::Delete, 0x5300},
    {"keypad Enter", pc::key::KeypadEnter, 0x1C0D},
    {"keypad slash", 0xE02F, 0x352F},
    {"Ctrl keypad Enter", 0xE00A, 0x1C0A},
    {"Enter", pc::key::Enter, 0x1C0D},
    {"Esc", pc::key::Esc, 0x011B},
    {"F1", pc::key::F1, 0x3B00},
    {"letter", 0x1E61, 0x1E61},
    {"keypad 8 (character 00h)", 0x4800, 0x4800},
};

// Each read takes the key just pushed, so the queue is empty again before the next case.
TEST_F(Keyboard, StandardReadConvertsGreyKeys) {
    for (const KeyForms& k : keyForms) {
        m.keys.push_back(k.queued);
        EXPECT_EQ(call16(0x0000).ax, k.standard) << k.name;
    }
}

TEST_F(Keyboard, ExtendedReadGivesKeysAsQueued) {
    for (const KeyForms& k : keyForms) {
        m.keys.push_back(k.queued);
        EXPECT_EQ(call16(0x1000).ax, k.queued) << k.name;
    }
}

// F11 has no standard form, so function 00h discards it and goes on to Enter. The empty queue
// shows that it was removed, not left for a later read.
TEST_F(Keyboard, StandardReadSkipsExtendedOnlyKeys) {
    m.keys = {0x8500 /* F11 */, 0x1C0D};
    EXPECT_EQ(call16(0x0000).ax, 0x1C0D);
    EXPECT_TRUE(m.keys.empty());
}

// Both read functions take from the same queue, so mixing them keeps the order.
TEST_F(Keyboard, KeysComeOldestFirst) {
    m.keys = {0x1E61, 0x3062};
    EXPECT_EQ(call16(0x1000).ax, 0x1E61);
    EXPECT_EQ(call16(0x0000).ax, 0x3062);
}

// Only the low byte is replaced; the function number 02h stays in the high byte, giving 0x0223.
TEST_F(Keyboard, ShiftStateIsTheBiosDataByte) {
    m.memory.write8(pc::BiosDataSeg, 0x17, 0x23);
    const pc::Regs r = call16(0x0200);
    EXPECT_EQ(r.ax, 0x0223);
}

// The wait callback fills the queue while the read is pending, and the read then takes that key as
// if it had been there before.
TEST_F(Keyboard, EmptyQueueAsksTheFrontEnd) {
    unsigned asked = 0;
    m.onKeyWait = [&](pc::Machine& machine) {
        ++asked;
        machine.keys.push_back(pc::key::Esc);
    };
    EXPECT_EQ(call16(0x0000).ax, 0x011B);
    EXPECT_EQ(asked, 1u);
    m.keys.push_back(pc::key::Enter);
    EXPECT_EQ(call16(0x0000).ax, 0x1C0D);
    EXPECT_EQ(asked, 1u) << "a queued key needs no wait";
}

// A missing callback and one that adds no key end the same way: the read throws instead of waiting
// again for ever.
TEST_F(Keyboard, AWaitThatQueuesNothingStopsTheRun) {
    EXPECT_THROW(call16(0x0000), pc::RunStopped);
    m.onKeyWait = [](pc::Machine&) {};
    EXPECT_THROW(call16(0x1000), pc::RunStopped);
}

// With no key, zero is set and ax keeps its input value. With one, function 01h shows the standard
// form and 11h the queued form, and the key stays in the queue throughout.
TEST_F(Keyboard, CheckReportsWithoutTaking) {
    pc::Regs r = call16(0x0100);
    EXPECT_TRUE(r.zero);
    EXPECT_EQ(r.ax, 0x0100);
    m.keys.push_back(pc::key::Up);
    r = call16(0x0100);
    EXPECT_FALSE(r.zero);
    EXPECT_EQ(r.ax, 0x4800);
    r = call16(0x1100);
    EXPECT_FALSE(r.zero);
    EXPECT_EQ(r.ax, pc::key::Up);
    EXPECT_EQ(m.keys.size(), 1u);
}

TEST_F(Keyboard, UnknownFunctionChangesNothing) {
    m.keys.push_back(pc::key::Esc);
    const pc::Regs r = call16(0x0555);
    EXPECT_EQ(r.ax, 0x0555);
    EXPECT_EQ(m.keys.size(), 1u);
}

}  // namespace
