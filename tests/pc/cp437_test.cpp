// Code page 437 as UTF-8.
#include <gtest/gtest.h>

#include <iconv.h>

#include "pc/cp437.h"

namespace {

// Checks the code page 437 table in both directions: chosen characters, the pictures for control
// codes, the rest against iconv where the system has the converter, and a round trip over the
// codes from 1 to 255.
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
        // Code 0 shows as a blank, the same glyph as 20h, so the way back from a blank gives 20h
        // and cannot give 0.
        if (c.character != 0x00) {
            EXPECT_EQ(pc::cp437FromUtf8(c.utf8), c.character);
        }
    }
}

// The pictures the VGA shows for the control codes, which character-set
// converters leave as controls.
constexpr const char* controlGlyphs[32] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};

TEST(Cp437, ControlCodesShowAsPictures) {
    for (unsigned c = 0; c < 32; ++c) EXPECT_EQ(pc::cp437ToUtf8(static_cast<std::uint8_t>(c)), controlGlyphs[c]) << std::hex << c;
    EXPECT_EQ(pc::cp437ToUtf8(0x7F), "⌂");
}

// The printable characters and the upper half (accents, box drawing, blocks,
// Greek and mathematics) against the C library's own IBM437 converter.
TEST(Cp437, PrintableCharactersAgreeWithTheSystemConverter) {
    const iconv_t converter = iconv_open("UTF-8", "IBM437");
    if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter on this system";
    for (unsigned c = 0x20; c < 0x100; ++c) {
        // 7Fh shows as a house here but is a control code to a converter; the test above covers
        // it.
        if (c == 0x7F) continue;
        char in = static_cast<char>(c);
        char out[8] = {};
        char* inAt = &in;
        char* outAt = out;
        // iconv moves both pointers and counts both lengths down, so they are set afresh for each
        // character. The bytes written are 8 - outLeft: for 82h that is two, the UTF-8 form of é.
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inAt, &inLeft, &outAt, &outLeft), static_cast<std::size_t>(-1)) << std::hex << c;
        EXPECT_EQ(pc::cp437ToUtf8(static_cast<std::uint8_t>(c)), std::string_view(out, sizeof out - outLeft)) << std::hex << c;
    }
    iconv_close(converter);
}

TEST(Cp437, EveryGlyphIsOneCharacterAndTheMappingIsOneToOne) {
    // Starts at 1 because 0 shares its blank with 20h. If two codes had the same glyph, one of
    // them would fail to come back as itself.
    for (unsigned c = 1; c < 256; ++c) {
        const std::string_view glyph = pc::cp437ToUtf8(static_cast<std::uint8_t>(c));
        ASSERT_FALSE(glyph.empty());
        EXPECT_EQ(pc::cp437FromUtf8(glyph), c) << std::hex << c;
    }
    EXPECT_FALSE(pc::cp437FromUtf8("€").has_value());
}

}  // namespace
