// Key codes, and the two forms in which the BIOS keyboard service reports a
// key. The queue holds keys in the extended form (function 10h); the standard
// read (function 00h) gives the form an XT keyboard knew.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// Scan code in the high byte, character in the low byte.
using KeyCode = std::uint16_t;

// The key as the standard read reports it, or nothing for a key that only
// the extended read passes on (F11, F12 and the other scan codes above 84h).
std::optional<KeyCode> standardKeyForm(KeyCode extended);

// Extended-form codes of the keys that front-ends and tests name.
namespace key {
constexpr KeyCode Esc = 0x011B;
constexpr KeyCode Enter = 0x1C0D;
constexpr KeyCode KeypadEnter = 0xE00D;
constexpr KeyCode Tab = 0x0F09;
constexpr KeyCode Space = 0x3920;
constexpr KeyCode F1 = 0x3B00;
constexpr KeyCode Up = 0x48E0;
constexpr KeyCode Down = 0x50E0;
constexpr KeyCode Left = 0x4BE0;
constexpr KeyCode Right = 0x4DE0;
constexpr KeyCode Home = 0x47E0;
constexpr KeyCode End = 0x4FE0;
constexpr KeyCode PgUp = 0x49E0;
constexpr KeyCode PgDn = 0x51E0;
constexpr KeyCode Insert = 0x52E0;
constexpr KeyCode Delete = 0x53E0;
}  // namespace key

}  // namespace pc
