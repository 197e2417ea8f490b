// The VESA BIOS extension of the video service (functions 4Fxxh): what it
// offers, the state it keeps, and a log of the calls made to it. Tests switch
// it off to stand for a PC whose video BIOS has none (every 4Fxxh call then
// comes back unanswered, AX unchanged), refuse modes, or narrow the DAC.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/regs.h"

namespace pc {

class Machine;

struct VesaTextMode {
    std::uint16_t mode;
    std::uint16_t columns;
    std::uint8_t rows;
    std::uint8_t charHeight;
};

// The VBE standard text modes, 132 columns wide.
inline constexpr VesaTextMode VesaTextModes[] = {
    {0x109, 132, 25, 16}, {0x10A, 132, 43, 8}, {0x10B, 132, 50, 8}, {0x10C, 132, 60, 8}};

struct VesaBios {
    static constexpr std::uint16_t Success = 0x004F;
    static constexpr std::uint16_t Failed = 0x014F;

    bool present = true;
    std::vector<std::uint16_t> refused;  // modes this adapter cannot set
    std::uint8_t dacMaxBits = 8;         // 6 for a DAC without the 8-bit setting

    std::uint16_t mode = 0x03;  // the mode 4F03h reports: a VBE mode or the BIOS mode
    std::uint16_t windowA = 0;  // positions in granularity units
    std::uint16_t windowB = 0;
    std::uint8_t dacBits = 6;

    std::vector<Regs> calls;  // every 4Fxxh call as made, answered or not
};

// Answers a 4Fxxh call (AH = 4Fh) on the machine.
void VesaCall(Machine& m, Regs& r);

}  // namespace pc
