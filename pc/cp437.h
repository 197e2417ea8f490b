// Code page 437, the character set of the text buffer, as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// The UTF-8 text of the glyph a character shows as.
std::string_view cp437ToUtf8(std::uint8_t character);

// The character that shows a UTF-8 glyph (01h to FFh; a blank gives 20h),
// or nothing when code page 437 has no such glyph.
std::optional<std::uint8_t> cp437FromUtf8(std::string_view glyph);

}  // namespace pc
