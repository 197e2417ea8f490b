// Keys typed as bytes (a pipe, or a terminal's plain characters) as BIOS key
// codes of a US keyboard. Both non-interactive and terminal input use it.
#pragma once

#include <cstdint>

#include "pc/key_forms.h"

namespace pc {

// The key a byte stands for: printable ASCII with its scan code, CR and LF
// as Enter, ESC as Esc, BS and DEL as Backspace, TAB as Tab, the other
// control bytes as Ctrl with a letter; bytes from 80h on carry no scan code.
KeyCode asciiKey(std::uint8_t byte);

}  // namespace pc
