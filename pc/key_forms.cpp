#include "pc/key_forms.h"

namespace pc {

namespace {
constexpr std::uint8_t GreyKeyMark = 0xE0;
constexpr std::uint8_t LastStandardScan = 0x84;
}  // namespace

std::optional<KeyCode> standardKeyForm(KeyCode extended) {
    const std::uint8_t character = static_cast<std::uint8_t>(extended);
    const std::uint8_t scan = static_cast<std::uint8_t>(extended >> 8);
    if (scan == GreyKeyMark) {
        // The keypad's Enter (0Dh, or 0Ah with Ctrl) and '/' carry E0h as
        // their scan code; the standard read gives them the main keys' codes.
        if (character == 0x0D || character == 0x0A) return KeyCode(0x1C00 | character);
        return KeyCode(0x3500 | character);
    }
    if (scan > LastStandardScan) return std::nullopt;
    if (character == GreyKeyMark && scan != 0) return KeyCode(scan << 8);
    return extended;
}

}  // namespace pc
