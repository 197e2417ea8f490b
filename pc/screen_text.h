// The text screen of a machine as plain text: what tests compare and the
// non-interactive front-end prints.
#pragma once

#include <string>

#include "pc/machine.h"

namespace pc {

// One row's characters as UTF-8, trailing blanks (20h and 00h) removed.
std::string screenRowText(const Machine& m, unsigned row);

// Every row the BIOS data area says the mode has, each ended by a newline.
std::string screenText(const Machine& m);

}  // namespace pc
