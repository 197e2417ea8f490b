// Video modes: the VESA text mode with and without a VESA BIOS, the window
// and DAC calls, the unchained 320 x 400 mode and modes from register tables.
#include <gtest/gtest.h>

#include <vector>

#include "core/screen.h"
#include "devices/video_modes.h"
#include "pc/bios_data.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

class VideoModes : public ::testing::Test {
protected:
    ~VideoModes() override {
        screenColumns = 80;
        screenRows = 50;
        screenRowBytes = 160;
    }

    std::vector<std::uint16_t> vesaCalls() const {
        std::vector<std::uint16_t> calls;
        for (const pc::Regs& r : m.vesa.calls) calls.push_back(r.ax == 0x4F02 ? r.bx : r.ax);
        return calls;
    }

    pc::Machine m;
    pc::Bind bind{m};
};

TEST_F(VideoModes, TheFirstVesaTextModeTheBiosTakesIsSet) {
    Word segment = 0, offset = 0xFFFF;
    EXPECT_EQ(VidSetVesaTextMode(segment, offset), 1u);
    EXPECT_EQ(segment, 0xB800u);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(vesaCalls(), (std::vector<std::uint16_t>{0x4F03, 0x10C}));
    EXPECT_EQ(m.textColumns(), 132);
    EXPECT_EQ(m.textRows(), 60);
}

TEST_F(VideoModes, ARefusedModeIsPassedOverAndTheRestAreNotTried) {
    m.vesa.refused = {0x10C};
    Word segment = 0, offset = 0;
    EXPECT_EQ(VidSetVesaTextMode(segment, offset), 1u);
    EXPECT_EQ(vesaCalls(), (std::vector<std::uint16_t>{0x4F03, 0x10C, 0x10B}));
    EXPECT_EQ(m.textRows(), 50);
    for (const pc::Regs& r : m.vesa.calls) EXPECT_EQ(r.bx & 0x8000, 0);  // the BIOS clears the memory
}

TEST_F(VideoModes, AllModesRefusedOrNoVesaBiosGiveNo) {
    m.vesa.refused = {0x10C, 0x10B, 0x10A, 0x109};
    Word segment = 0x1234, offset = 0x5678;
    EXPECT_EQ(VidSetVesaTextMode(segment, offset), 0u);
    EXPECT_EQ(vesaCalls(), (std::vector<std::uint16_t>{0x4F03, 0x10C, 0x10B, 0x10A, 0x109}));
    m.vesa.calls.clear();
    m.vesa.present = false;
    EXPECT_EQ(VidSetVesaTextMode(segment, offset), 0u);
    EXPECT_EQ(vesaCalls(), (std::vector<std::uint16_t>{0x4F03}));  // and no further call
    EXPECT_EQ(segment, 0x1234u);
    EXPECT_EQ(offset, 0x5678u);
    EXPECT_EQ(m.textColumns(), 80);
    EXPECT_EQ(screenColumns, 80u);
}

// The screen layer follows the mode: a line at the far right of the last
// row lands where the display shows it.
TEST_F(VideoModes, TheScreenGeometryFollowsTheVesaTextMode) {
    m.vesa.refused = {0x10C, 0x10B};
    Word segment = 0, offset = 0;
    ASSERT_EQ(VidSetVesaTextMode(segment, offset), 1u);
    EXPECT_EQ(screenColumns, 132u);
    EXPECT_EQ(screenRows, 43u);
    EXPECT_EQ(screenRowBytes, 264u);
    const Byte text[] = {'E', 'N', 'D', CR};
    ScrPrintAt(StrOf(text), 42, 129, 0x1F, ScrTextSeg);
    EXPECT_EQ(m.textCell(42, 129), 0x1F45);
    EXPECT_EQ(m.textCell(42, 131), 0x1F44);
}

TEST_F(VideoModes, WindowAndDacWidth) {
    VidSetWindowA(5);
    EXPECT_EQ(m.vesa.windowA, 5u);
    EXPECT_EQ(m.vesa.calls.back().bx, 0x0000u);
    Byte bits = 0;
    VidSetDacWidth(8);
    EXPECT_EQ(VidGetDacWidth(bits), 1u);
    EXPECT_EQ(bits, 8u);
    m.vesa.dacMaxBits = 6;
    VidSetDacWidth(6);
    EXPECT_EQ(VidGetDacWidth(bits), 1u);
    EXPECT_EQ(bits, 6u);
    VidSetDacWidth(8);
    EXPECT_EQ(VidGetDacWidth(bits), 1u);
    EXPECT_EQ(bits, 6u);
}

TEST_F(VideoModes, DacWidthWithoutAVesaBiosReportsFailure) {
    m.vesa.present = false;
    Byte bits = 0xEE;
    EXPECT_EQ(VidGetDacWidth(bits), 0u);
    EXPECT_EQ(bits, 0xEEu);
}

TEST_F(VideoModes, Mode320x400FromMode13hDefaults) {
    // Every byte of the four planes in use, more than mode 13h's own clear
    // reaches.
    VidSetMode320x400();
    for (std::uint32_t a = 0; a < pc::Vga::PlaneSize; ++a) pc::poke8(pc::GraphicsBufferSeg, static_cast<Word>(a), 0xFF);
    VidSetMode320x400();
    const pc::Vga& vga = m.ports.vga;
    EXPECT_EQ(m.videoMode(), 0x13);
    EXPECT_EQ(vga.sequencer(4), 0x06);
    EXPECT_EQ(vga.sequencer(2), 0x0F);
    EXPECT_EQ(vga.graphics(5), 0x40);
    EXPECT_EQ(vga.graphics(6), 0x05);
    EXPECT_EQ(vga.crtc(0x09), 0x40);
    EXPECT_EQ(vga.crtc(0x14), 0x00);
    EXPECT_EQ(vga.crtc(0x17), 0xE3);
    for (unsigned p = 0; p < 4; ++p)
        for (std::uint32_t a = 0; a < pc::Vga::PlaneSize; ++a) ASSERT_EQ(vga.plane(p, static_cast<std::uint16_t>(a)), 0) << p << ' ' << a;
    // Unchained: one byte of the window is the same address in each plane.
    pc::out16(0x3C4, 0x0602);
    pc::poke8(0xA000, 0x0003, 0x2A);
    EXPECT_EQ(vga.plane(1, 3), 0x2A);
    EXPECT_EQ(vga.plane(2, 3), 0x2A);
    EXPECT_EQ(vga.plane(0, 3), 0x00);
}

// A table as words: BIOS call, misc output, N, the CRTC words, width, height.
std::vector<Byte> Table(std::vector<Word> words) {
    std::vector<Byte> bytes;
    for (Word w : words) {
        bytes.push_back(static_cast<Byte>(w));
        bytes.push_back(static_cast<Byte>(w >> 8));
    }
    return bytes;
}

void SetFrom(const std::vector<Byte>& table) {
    VidSetModeFromTable(CStr(table.data(), static_cast<Word>(table.size())));
}

TEST_F(VideoModes, ATable640x480TakesItsCrtcWordsPastTheProtection) {
    // Mode 13h leaves the CRTC protected; the table's registers 0 to 7 must
    // still take effect, and its last word protects them again.
    SetFrom(Table({0x0013, 0x00E3, 5, 0x5F00, 0x0B06, 0x3E07, 0xDF12, 0x8C11, 640, 480}));
    const pc::Vga& vga = m.ports.vga;
    EXPECT_EQ(vga.miscOutput(), 0xE3);
    EXPECT_EQ(vga.crtc(0x00), 0x5F);
    EXPECT_EQ(vga.crtc(0x06), 0x0B);
    EXPECT_EQ(vga.crtc(0x07), 0x3E);
    EXPECT_EQ(vga.crtc(0x12), 0xDF);
    EXPECT_EQ(vga.crtc(0x11), 0x8C);
    EXPECT_EQ(vga.sequencer(0), 0x03);  // running again after the reset
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::Columns), 80);
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::RowsMinusOne), 29);
    EXPECT_EQ(m.textColumns(), 80);
    EXPECT_EQ(m.textRows(), 30);
}

TEST_F(VideoModes, ATableWithoutCrtcWordsWritesNoCrtcRegister) {
    SetFrom(Table({0x0013, 0x0063, 0, 320, 200}));
    for (std::uint8_t i = 0; i < pc::VgaMode13.crtc.size(); ++i) EXPECT_EQ(m.ports.vga.crtc(i), pc::VgaMode13.crtc[i]) << int(i);
    EXPECT_EQ(m.ports.vga.miscOutput(), 0x63);
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::Columns), 40);
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::RowsMinusOne), 11);
}

TEST_F(VideoModes, ALowOrCutShortTableStaysInBounds) {
    SetFrom(Table({0x0013, 0x0063, 0, 320, 8}));
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::RowsMinusOne), 0);  // one row, not FFh
    // N says 200 words; only two are there, and no width or height.
    SetFrom(Table({0x0013, 0x0063, 200, 0x5508, 0x1109}));
    EXPECT_EQ(m.ports.vga.crtc(0x08), 0x55);
    EXPECT_EQ(m.ports.vga.crtc(0x09), 0x11);
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::Columns), 0);
    EXPECT_EQ(m.memory.read8(pc::BiosDataSeg, pc::bda::RowsMinusOne), 0);
    // A word cut in half at the table's end is no word: nothing is written for it.
    std::vector<Byte> halfWord = Table({0x0013, 0x0063, 2, 0x5508});
    halfWord.push_back(0x11);
    SetFrom(halfWord);
    EXPECT_EQ(m.ports.vga.crtc(0x08), 0x55);
    EXPECT_EQ(m.ports.vga.crtc(0x00), pc::VgaMode13.crtc[0x00]);
}

}  // namespace
