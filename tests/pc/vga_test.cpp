// The VGA's register files and planes: mode 3's and mode 13h's registers,
// index-and-data word writes, the CRTC's write protection, and the A000h
// window through the map mask, chain 4, odd/even and the read and write modes.
#include <gtest/gtest.h>

#include "bound_machine.h"
#include "pc/bios_data.h"

namespace {

using pc::Vga;

class VgaPorts : public ::testing::Test, public BoundMachine {
protected:
    Vga& vga() { return m.ports.vga; }
    void set(std::uint16_t indexPort, std::uint8_t index, std::uint8_t value) {
        pc::out16(indexPort, static_cast<std::uint16_t>(value << 8 | index));
    }
    std::uint8_t get(std::uint16_t indexPort, std::uint8_t index) {
        pc::out8(indexPort, index);
        return pc::in8(static_cast<std::uint16_t>(indexPort + 1));
    }
    void expectRegisters(const pc::VgaRegisterSet& set) {
        EXPECT_EQ(pc::in8(Vga::MiscReadPort), set.miscOutput);
        for (std::uint8_t i = 0; i < set.sequencer.size(); ++i) EXPECT_EQ(get(Vga::SequencerIndexPort, i), set.sequencer[i]) << int(i);
        for (std::uint8_t i = 0; i < set.graphics.size(); ++i) EXPECT_EQ(get(Vga::GraphicsIndexPort, i), set.graphics[i]) << int(i);
        for (std::uint8_t i = 0; i < set.crtc.size(); ++i) EXPECT_EQ(get(Vga::CrtcIndexPort, i), set.crtc[i]) << int(i);
    }
};

TEST_F(VgaPorts, StartsInMode3AndFunction00hSetsMode13h) {
    expectRegisters(pc::VgaMode3);
    EXPECT_FALSE(vga().mapsWindow());
    call10(0x0013);
    expectRegisters(pc::VgaMode13);
    EXPECT_TRUE(vga().mapsWindow());
    EXPECT_EQ(m.videoMode(), 0x13);
    EXPECT_EQ(m.textColumns(), 40);
    EXPECT_EQ(m.textRows(), 25);
    EXPECT_EQ(bda16(pc::bda::CharHeight), 8);
    // Mode 13h's defaults the unchained modes start from.
    EXPECT_EQ(vga().sequencer(4), 0x0E);
    EXPECT_EQ(vga().graphics(5), 0x40);
    EXPECT_EQ(vga().graphics(6), 0x05);
    EXPECT_EQ(vga().crtc(0x09), 0x41);
    EXPECT_EQ(vga().crtc(0x14), 0x40);
    EXPECT_EQ(vga().crtc(0x17), 0xA3);
    call10(0x0003);
    expectRegisters(pc::VgaMode3);
    EXPECT_EQ(m.videoMode(), 0x03);
}

TEST_F(VgaPorts, Mode13hClearsThePlanesUnlessBit7IsSet) {
    call10(0x0013);
    pc::poke8(pc::GraphicsBufferSeg, 0x1235, 0x5A);
    call10(0x0093);
    EXPECT_EQ(pc::peek8(pc::GraphicsBufferSeg, 0x1235), 0x5A);
    call10(0x0013);
    EXPECT_EQ(pc::peek8(pc::GraphicsBufferSeg, 0x1235), 0x00);
}

// The BIOS clears 64 KB through the chain-4 window: every fourth byte of
// each plane. The rest of the 256 KB keeps what it held, which is why the
// unchained modes clear the planes themselves.
TEST_F(VgaPorts, Mode13hClearsOnlyWhatTheChain4WindowReaches) {
    call10(0x0013);
    set(Vga::SequencerIndexPort, 4, 0x06);
    set(Vga::SequencerIndexPort, 2, 0x0F);
    for (std::uint16_t a = 0; a < 8; ++a) pc::poke8(pc::GraphicsBufferSeg, a, 0xA5);
    pc::poke8(pc::GraphicsBufferSeg, 0xFFFF, 0xA5);
    call10(0x0013);
    for (unsigned p = 0; p < 4; ++p) {
        for (std::uint16_t a = 0; a < 8; ++a) EXPECT_EQ(vga().plane(p, a), a % 4 ? 0xA5 : 0x00) << p << ' ' << a;
        EXPECT_EQ(vga().plane(p, 0xFFFF), 0xA5) << p;
        EXPECT_EQ(vga().plane(p, 0xFFFC), 0x00) << p;
    }
}

TEST_F(VgaPorts, AWordWriteIsIndexThenData) {
    pc::out16(Vga::SequencerIndexPort, 0x0502);
    EXPECT_EQ(vga().sequencer(2), 0x05);
    EXPECT_EQ(pc::in8(Vga::SequencerIndexPort), 0x02);
    pc::out16(Vga::GraphicsIndexPort, 0xAA08);
    EXPECT_EQ(vga().graphics(8), 0xAA);
    // Indexes past a register file read FFh and take nothing.
    set(Vga::GraphicsIndexPort, 0x09, 0x12);
    EXPECT_EQ(get(Vga::GraphicsIndexPort, 0x09), 0xFF);
}

TEST_F(VgaPorts, CrtcProtectionGuardsRegisters0To7ButTheLineCompareBit) {
    ASSERT_NE(vga().crtc(0x11) & 0x80, 0);
    for (std::uint8_t i = 0; i < 7; ++i) {
        set(Vga::CrtcIndexPort, i, 0x33);
        EXPECT_EQ(vga().crtc(i), pc::VgaMode3.crtc[i]) << int(i);
    }
    set(Vga::CrtcIndexPort, 0x07, 0x00);
    EXPECT_EQ(vga().crtc(0x07), 0x0F);  // 1Fh with only bit 4 taken
    set(Vga::CrtcIndexPort, 0x09, 0x47);
    EXPECT_EQ(vga().crtc(0x09), 0x47);
    set(Vga::CrtcIndexPort, 0x11, 0x0E);
    set(Vga::CrtcIndexPort, 0x00, 0x33);
    set(Vga::CrtcIndexPort, 0x07, 0x00);
    EXPECT_EQ(vga().crtc(0x00), 0x33);
    EXPECT_EQ(vga().crtc(0x07), 0x00);
}

TEST_F(VgaPorts, TheCrtcAnswersWhereMiscOutputBit0PutsIt) {
    pc::out8(Vga::MiscWritePort, 0x66);
    EXPECT_EQ(get(Vga::CrtcIndexPort, 0x0A), 0xFF);
    EXPECT_EQ(get(Vga::MonoCrtcIndexPort, 0x0A), 0x0D);
    pc::out8(Vga::MiscWritePort, 0x67);
    EXPECT_EQ(get(Vga::CrtcIndexPort, 0x0A), 0x0D);
}

TEST_F(VgaPorts, TextModesLeaveA000hToMemory) {
    pc::poke8(pc::GraphicsBufferSeg, 4, 0x77);
    EXPECT_EQ(m.memory.read8(pc::GraphicsBufferSeg, 4), 0x77);
    EXPECT_EQ(vga().plane(0, 4), 0x00);
}

TEST_F(VgaPorts, Chain4TakesThePlaneFromTheAddress) {
    call10(0x0013);
    pc::poke16(pc::GraphicsBufferSeg, 5, 0x2211);  // offsets 5 and 6
    EXPECT_EQ(vga().plane(1, 4), 0x11);
    EXPECT_EQ(vga().plane(2, 4), 0x22);
    EXPECT_EQ(pc::peek16(pc::GraphicsBufferSeg, 5), 0x2211);
    EXPECT_EQ(m.memory.read8(pc::GraphicsBufferSeg, 5), 0x00);
}

TEST_F(VgaPorts, UnchainedWritesGoToTheMaskedPlanes) {
    call10(0x0013);
    set(Vga::SequencerIndexPort, 4, 0x06);
    set(Vga::SequencerIndexPort, 2, 0x05);
    pc::poke8(pc::GraphicsBufferSeg, 10, 0x9C);
    EXPECT_EQ(vga().plane(0, 10), 0x9C);
    EXPECT_EQ(vga().plane(1, 10), 0x00);
    EXPECT_EQ(vga().plane(2, 10), 0x9C);
    EXPECT_EQ(vga().plane(3, 10), 0x00);
    for (std::uint8_t p = 0; p < 4; ++p) {
        set(Vga::GraphicsIndexPort, 4, p);
        EXPECT_EQ(pc::peek8(pc::GraphicsBufferSeg, 10), p % 2 ? 0x00 : 0x9C) << int(p);
    }
}

TEST_F(VgaPorts, OddEvenSplitsTheAddressOverPlanePairs) {
    call10(0x0013);
    set(Vga::SequencerIndexPort, 4, 0x02);  // chain 4 and odd/even off cleared: odd/even
    set(Vga::SequencerIndexPort, 2, 0x0F);
    pc::poke16(pc::GraphicsBufferSeg, 8, 0xBBAA);
    EXPECT_EQ(vga().plane(0, 8), 0xAA);
    EXPECT_EQ(vga().plane(2, 8), 0xAA);
    EXPECT_EQ(vga().plane(1, 8), 0xBB);
    EXPECT_EQ(vga().plane(3, 8), 0xBB);
}

TEST_F(VgaPorts, WriteModesSetResetBitMaskAndLatches) {
    call10(0x0013);
    set(Vga::SequencerIndexPort, 4, 0x06);
    set(Vga::SequencerIndexPort, 2, 0x0F);
    pc::poke8(pc::GraphicsBufferSeg, 0, 0xF0);
    // Set/reset on planes 0 and 1 (colour 1 there), the bit mask keeping
    // the latched low nibble.
    set(Vga::GraphicsIndexPort, 0, 0x01);
    set(Vga::GraphicsIndexPort, 1, 0x03);
    set(Vga::GraphicsIndexPort, 8, 0xCC);
    pc::peek8(pc::GraphicsBufferSeg, 0);  // loads the latches
    pc::poke8(pc::GraphicsBufferSeg, 0, 0x0F);
    EXPECT_EQ(vga().plane(0, 0), 0xFC);  // set/reset 1 under the mask
    EXPECT_EQ(vga().plane(1, 0), 0x30);  // set/reset 0 under the mask
    EXPECT_EQ(vga().plane(2, 0), 0x3C);  // the data under the mask
    // Write mode 1 copies the latches of one address to another.
    set(Vga::GraphicsIndexPort, 5, 0x41);
    pc::peek8(pc::GraphicsBufferSeg, 0);
    pc::poke8(pc::GraphicsBufferSeg, 100, 0x00);
    for (unsigned p = 0; p < 4; ++p) EXPECT_EQ(vga().plane(p, 100), vga().plane(p, 0)) << p;
    // Write mode 2: the value's low bits are colours, the bit mask chooses pixels.
    set(Vga::GraphicsIndexPort, 5, 0x42);
    set(Vga::GraphicsIndexPort, 8, 0x81);
    pc::peek8(pc::GraphicsBufferSeg, 200);
    pc::poke8(pc::GraphicsBufferSeg, 200, 0x05);
    EXPECT_EQ(vga().plane(0, 200), 0x81);
    EXPECT_EQ(vga().plane(1, 200), 0x00);
    EXPECT_EQ(vga().plane(2, 200), 0x81);
    // Read mode 1 compares colours: 0x81 pixels have colour 5.
    set(Vga::GraphicsIndexPort, 5, 0x48);
    set(Vga::GraphicsIndexPort, 2, 0x05);
    set(Vga::GraphicsIndexPort, 7, 0x0F);
    EXPECT_EQ(pc::peek8(pc::GraphicsBufferSeg, 200), 0x81);
}

}  // namespace
