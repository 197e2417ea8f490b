// The VESA functions of the video service: the 132-column text modes and the
// screen the front-ends then show, the current mode, the window and the DAC
// width, and a PC whose BIOS has no VESA extension.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "bound_machine.h"
#include "pc/bios_data.h"
#include "pc/frame.h"
#include "pc/headless.h"
#include "pc/screen_text.h"

namespace {

// Each test starts from a new bound machine, so settings made in m.vesa do not carry over to the
// next one.
class Vesa : public ::testing::Test, public BoundMachine {};

TEST_F(Vesa, TheTextModesSet132ColumnsAndTheirRows) {
    struct Case {
        std::uint16_t mode;
        unsigned rows, charHeight;
    };
    const Case cases[] = {{0x109, 25, 16}, {0x10A, 43, 8}, {0x10B, 50, 8}, {0x10C, 60, 8}};
    for (const Case& c : cases) {
        // Soils a cell before every mode set, since the one before has blanked it. Byte offset
        // 0x100 is cell 0x80, column 128 of row 0, a column that exists only on the wide screen.
        m.memory.write16(pc::TextBufferSeg, 0x100, 0x1F41);
        EXPECT_EQ(call10(0x4F02, c.mode).ax, 0x004F) << std::hex << c.mode;
        EXPECT_EQ(m.textColumns(), 132);
        EXPECT_EQ(m.textRows(), c.rows);
        EXPECT_EQ(bda16(pc::bda::CharHeight), c.charHeight);
        // The BIOS data area still says mode 3; the VESA number is told by function 4F03h alone.
        EXPECT_EQ(m.videoMode(), 0x03);
        EXPECT_EQ(m.textCell(0, 0x80), 0x0720);  // the display memory cleared
        // This CRTC register holds the displayed columns less one.
        EXPECT_EQ(m.ports.vga.crtc(0x01), 131);
        const pc::Regs current = call10(0x4F03);
        EXPECT_EQ(current.ax, 0x004F);
        EXPECT_EQ(current.bx, c.mode);
    }
}

TEST_F(Vesa, Bit15KeepsTheMemory) {
    m.memory.write16(pc::TextBufferSeg, 0x100, 0x1F41);
    // 0x810B is mode 0x10B with bit 15 set. The bit is a request, not part of the number, so 4F03h
    // reports plain 0x10B.
    EXPECT_EQ(call10(0x4F02, 0x810B).ax, 0x004F);
    EXPECT_EQ(m.memory.read16(pc::TextBufferSeg, 0x100), 0x1F41);
    EXPECT_EQ(call10(0x4F03).bx, 0x10B);
}

TEST_F(Vesa, RefusedAndUnknownModesFailAndChangeNothing) {
    // 0x10C is a mode this BIOS otherwise sets, so its failure comes from the refused list; the
    // other two fail without being listed.
    m.vesa.refused = {0x10C};
    for (std::uint16_t mode : {0x10C, 0x105, 0x012}) {
        // AL = 4Fh says that the function is known, AH = 01h that the call failed.
        EXPECT_EQ(call10(0x4F02, mode).ax, 0x014F) << std::hex << mode;
        EXPECT_EQ(m.textColumns(), 80);
        EXPECT_EQ(call10(0x4F03).bx, 0x03);
    }
    EXPECT_EQ(call10(0x4F02, 0x0013).ax, 0x004F);  // a BIOS mode through the VESA call
    EXPECT_EQ(m.videoMode(), 0x13);
    EXPECT_EQ(call10(0x4F03).bx, 0x13);
    EXPECT_EQ(call10(0x4F01).ax, 0x014F);  // functions this BIOS does not offer
}

TEST_F(Vesa, WindowPositions) {
    // The arguments after AX are BX, CX and DX. BL picks window A or B, DX is the position, and BH
    // = 01h below asks for the position instead of setting it.
    EXPECT_EQ(call10(0x4F05, 0x0000, 0, 7).ax, 0x004F);
    EXPECT_EQ(call10(0x4F05, 0x0001, 0, 3).ax, 0x004F);
    EXPECT_EQ(m.vesa.windowA, 7);
    EXPECT_EQ(m.vesa.windowB, 3);
    const pc::Regs read = call10(0x4F05, 0x0100);
    EXPECT_EQ(read.ax, 0x004F);
    EXPECT_EQ(read.dx, 7);
    // BL = 2 names neither window.
    EXPECT_EQ(call10(0x4F05, 0x0002, 0, 1).ax, 0x014F);
}

TEST_F(Vesa, DacWidthIsTheNearestTheDacHas) {
    // BL = 00h sets the width wanted in BH, and 01h reads it. Either way BH comes back with the
    // width in force.
    EXPECT_EQ(call10(0x4F08, 0x0800).bh(), 8);
    EXPECT_EQ(call10(0x4F08, 0x0001).bh(), 8);
    EXPECT_EQ(call10(0x4F08, 0x0600).bh(), 6);
    m.vesa.dacMaxBits = 6;
    // Asking for 8 bits from a 6-bit DAC succeeds and gives 6, so a caller has to look at BH and
    // not just at the status.
    const pc::Regs set = call10(0x4F08, 0x0800);
    EXPECT_EQ(set.ax, 0x004F);
    EXPECT_EQ(set.bh(), 6);
    EXPECT_EQ(call10(0x4F08, 0x0002).ax, 0x014F);
}

TEST_F(Vesa, WithoutAVesaBiosEveryCallComesBackUnanswered) {
    m.vesa.present = false;
    for (std::uint16_t ax : {0x4F02, 0x4F03, 0x4F05, 0x4F08}) {
        const pc::Regs r = call10(ax, 0x010C, 0, 0x1234);
        // AX keeps the function number instead of becoming 0x004F, which is how a caller can tell
        // that no VESA BIOS is there.
        EXPECT_EQ(r.ax, ax);
        EXPECT_EQ(r.bx, 0x010C);
        EXPECT_EQ(r.dx, 0x1234);
    }
    EXPECT_EQ(m.textColumns(), 80);
    EXPECT_EQ(m.vesa.calls.size(), 4u);  // made, though nothing answered them
}

TEST_F(Vesa, CallsAreLoggedAsMade) {
    call10(0x4F03);
    call10(0x4F02, 0x10B);
    ASSERT_EQ(m.vesa.calls.size(), 2u);
    EXPECT_EQ(m.vesa.calls[0].ax, 0x4F03);
    EXPECT_EQ(m.vesa.calls[1].ax, 0x4F02);
    EXPECT_EQ(m.vesa.calls[1].bx, 0x10B);
}

// A program entry for Headless: it sets 132 x 43 and marks two cells that an 80-column reading
// would put elsewhere.
void Wide43RowScreen() {
    pc::Regs r;
    r.ax = 0x4F02;
    r.bx = 0x10A;
    pc::int10(r);
    // The last cell of the last row: 42 x 132 + 131 cells in.
    pc::poke16(pc::TextBufferSeg, (42 * 132 + 131) * 2, 0x1F5A);
    pc::poke16(pc::TextBufferSeg, 100 * 2, 0x1F57);
}

TEST(VesaScreen, TheFrontEndsShowTheGeometryOfTheBiosDataArea) {
    pc::Headless h;
    h.run(Wide43RowScreen);
    // Row 0 ends in blanks after the W, so a length of 132 shows that rowText does not trim them.
    EXPECT_EQ(h.rowText(0).size(), 132u);
    EXPECT_EQ(h.rowText(0)[100], 'W');
    EXPECT_EQ(h.rowText(42)[131], 'Z');
    std::istringstream lines(h.screenText());
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 43u);
    // Z is the last character of the last line, so the columns must have been counted as 132 and
    // the rows as 43.
    EXPECT_EQ(rows.back(), std::string(131, ' ') + 'Z');
    const pc::Frame frame = pc::frameOf(h.machine());
    EXPECT_EQ(frame.columns, 132u);
    EXPECT_EQ(frame.rows, 43u);
    // Here the whole cell is compared, attribute 0x1F as well as the character.
    EXPECT_EQ(frame.cell(42, 131), 0x1F5A);
}

}  // namespace
