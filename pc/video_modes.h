// The video modes the BIOS here can set, shared by function 00h and the
// VESA mode set: the BIOS data area, the VGA's registers and its memory.
#pragma once

#include <cstdint>

#include "pc/vesa.h"

namespace pc {

// BIOS modes 03h and 13h; false (nothing changed) for any other.
bool SetBiosMode(Machine& m, std::uint8_t mode, bool clear);

// A 132-column VESA text mode at B800h.
void SetVesaTextMode(Machine& m, const VesaTextMode& text, bool clear);

}  // namespace pc
