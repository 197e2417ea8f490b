// Turns the bytes a terminal sends for its keys into BIOS key codes, through
// one table of escape sequences. Pure: the terminal front-end feeds it what it
// has read and says whether more bytes may still be on their way.
#pragma once

#include <cstddef>
#include <string_view>

#include "pc/key_forms.h"

namespace pc {

struct DecodedKey {
    enum class Kind {
        Key,         // `key` was typed; `length` bytes make it
        Incomplete,  // the bytes may begin a sequence: read more, or decode again as final
        Ignored,     // `length` bytes make a sequence that is no BIOS key
    };
    Kind kind = Kind::Incomplete;
    KeyCode key = 0;
    std::size_t length = 0;
};

// Decodes the first key of the input. ESC with a printable character after it
// is Alt with that key. When `mayContinue` is false the input is all there
// is: a lone ESC is then the Esc key, and ESC [ or ESC O Alt with [ or O.
DecodedKey decodeKey(std::string_view input, bool mayContinue);

}  // namespace pc
