// The two forms in which the BIOS keyboard service reports a key. The queue
// holds keys in the extended form (function 10h); the standard read
// (function 00h) gives the form an XT keyboard knew.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// Scan code in the high byte, character in the low byte.
using KeyCode = std::uint16_t;

// The key as the standard read reports it, or nothing for a key that only
// the extended read passes on (F11, F12 and the other scan codes above 84h).
std::optional<KeyCode> standardKeyForm(KeyCode extended);

}  // namespace pc
