// Code page 437 as UTF-8.
#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace {

struct GlyphCase {
    std::uint8_t character;
    const char* utf8;
};

TEST(Cp437, CharactersShowTheirGlyphs) {
    const GlyphCase cases[] = {
        {0x00, " "},         {0x20, " "},          {0x30, "0"},          {0x41, "A"},
        {0x01, "☺"},         {0x7F, "⌂"},          {0x82, "é"},          {0xB3, "│"},
        {0xC4, "─"},         {0xC9, "╔"},          {0xCD, "═"},          {0xBC, "╝"},
        {0xDB, "█"},         {0xE1, "ß"},          {0xFE, "■"},          {0xFF, "\u00A0"},
    };
    for (const GlyphCase& c : cases) {
        EXPECT_EQ(pc::cp437ToUtf8(c.character), c.utf8) << std::hex << int(c.character);
        if (c.character != 0x00) {
            EXPECT_EQ(pc::cp437FromUtf8(c.utf8), c.character);
        }
    }
}

TEST(Cp437, EveryGlyphIsOneCharacterAndTheMappingIsOneToOne) {
    for (unsigned c = 1; c < 256; ++c) {
        const std::string_view glyph = pc::cp437ToUtf8(static_cast<std::uint8_t>(c));
        ASSERT_FALSE(glyph.empty());
        EXPECT_EQ(pc::cp437FromUtf8(glyph), c) << std::hex << c;
    }
    EXPECT_FALSE(pc::cp437FromUtf8("€").has_value());
}

}  // namespace
