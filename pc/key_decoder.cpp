#include "pc/key_decoder.h"

#include "pc/ascii_keys.h"
#include "pc/cp437.h"

namespace pc {

namespace {

struct KeySequence {
    std::string_view bytes;
    KeyCode key;
};

// What xterm, its descendants and the Linux console send, in normal and in
// application cursor and keypad modes.
constexpr KeySequence keySequences[] = {
    {"\x1b[A", key::Up},        {"\x1bOA", key::Up},
    {"\x1b[B", key::Down},      {"\x1bOB", key::Down},
    {"\x1b[C", key::Right},     {"\x1bOC", key::Right},
    {"\x1b[D", key::Left},      {"\x1bOD", key::Left},
    {"\x1b[H", key::Home},      {"\x1bOH", key::Home},    {"\x1b[1~", key::Home}, {"\x1b[7~", key::Home},
    {"\x1b[F", key::End},       {"\x1bOF", key::End},     {"\x1b[4~", key::End},  {"\x1b[8~", key::End},
    {"\x1b[2~", key::Insert},   {"\x1b[3~", key::Delete},
    {"\x1b[5~", key::PgUp},     {"\x1b[6~", key::PgDn},
    // The keypad in application mode, as the keys with Num Lock on.
    {"\x1bOM", key::KeypadEnter},
    {"\x1bOp", 0x5230},        {"\x1bOq", 0x4F31},      {"\x1bOr", 0x5032},   {"\x1bOs", 0x5133},
    {"\x1bOt", 0x4B34},        {"\x1bOu", 0x4C35},      {"\x1bOv", 0x4D36},   {"\x1bOw", 0x4737},
    {"\x1bOx", 0x4838},        {"\x1bOy", 0x4939},      {"\x1bOn", 0x532E},
    {"\x1bOj", 0x372A},        {"\x1bOk", 0x4E2B},      {"\x1bOm", 0x4A2D},   {"\x1bOo", 0xE02F},
    {"\x1b[Z", 0x0F00},  // Shift-Tab
    {"\x1bOP", key::F1},        {"\x1b[11~", key::F1},    {"\x1b[[A", key::F1},
    {"\x1bOQ", 0x3C00},         {"\x1b[12~", 0x3C00},     {"\x1b[[B", 0x3C00},
    {"\x1bOR", 0x3D00},         {"\x1b[13~", 0x3D00},     {"\x1b[[C", 0x3D00},
    {"\x1bOS", 0x3E00},         {"\x1b[14~", 0x3E00},     {"\x1b[[D", 0x3E00},
    {"\x1b[15~", 0x3F00},       {"\x1b[[E", 0x3F00},
    {"\x1b[17~", 0x4000},       {"\x1b[18~", 0x4100},     {"\x1b[19~", 0x4200},
    {"\x1b[20~", 0x4300},       {"\x1b[21~", 0x4400},
    {"\x1b[23~", 0x8500},       {"\x1b[24~", 0x8600},     // F11, F12
};

constexpr char Esc = '\x1b';

DecodedKey Typed(KeyCode key, std::size_t length) {
    return {DecodedKey::Kind::Key, key, length};
}

DecodedKey Ignored(std::size_t length) {
    return {DecodedKey::Kind::Ignored, 0, length};
}

constexpr DecodedKey incomplete{};

// A control sequence this table does not know: ESC [, parameter and
// intermediate bytes, one final byte. Its length, or 0 while unfinished.
std::size_t ControlSequenceLength(std::string_view input) {
    for (std::size_t i = 2; i < input.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(input[i]);
        if (c >= 0x40 && c <= 0x7E) return i + 1;
        if (c < 0x20 || c > 0x3F) return i;  // broken off: drop what came so far
    }
    return 0;
}

// Alt with a printable key, as the BIOS gives it: character 00h and the
// key's scan code, whatever the Shift state; the digit row has scan codes of
// its own (Alt+1 78h to Alt+= 83h), and Alt+Space keeps its blank.
KeyCode AltKey(char typed) {
    const KeyCode plain = asciiKey(static_cast<std::uint8_t>(typed));
    if (typed == ' ') return plain;
    const std::uint8_t scan = static_cast<std::uint8_t>(plain >> 8);
    constexpr std::uint8_t key1 = 0x02, keyEquals = 0x0D, altKey1 = 0x78;
    if (scan >= key1 && scan <= keyEquals) return KeyCode((scan - key1 + altKey1) << 8);
    return KeyCode(scan << 8);
}

bool IsPrintable(char c) {
    return c >= 0x20 && c <= 0x7E;
}

DecodedKey DecodeEscape(std::string_view input, bool mayContinue) {
    bool couldGrow = false;
    for (const KeySequence& s : keySequences) {
        if (input.starts_with(s.bytes)) return Typed(s.key, s.bytes.size());
        if (s.bytes.starts_with(input)) couldGrow = true;
    }
    if (couldGrow && mayContinue) return incomplete;
    if (input.size() == 1) return Typed(key::Esc, 1);
    // A control sequence goes on with parameter, intermediate or final bytes.
    if (input[1] == '[' && input.size() >= 3 && IsPrintable(input[2])) {
        if (const std::size_t length = ControlSequenceLength(input)) return Ignored(length);
        if (mayContinue) return incomplete;
        return Typed(key::Esc, 1);
    }
    // An unknown SS3 key; an ESC after ESC O begins the next key instead.
    if (input[1] == 'O' && input.size() >= 3 && input[2] != Esc) return Ignored(3);
    // The terminal sends Alt with a key as ESC and the key.
    if (IsPrintable(input[1])) return Typed(AltKey(input[1]), 2);
    return Typed(key::Esc, 1);
}

// A UTF-8 character is a key when code page 437 has its glyph.
DecodedKey DecodeUtf8(std::string_view input, bool mayContinue) {
    const unsigned char lead = static_cast<unsigned char>(input[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || lead > 0xF4) return Ignored(1);
    if (input.size() < length) return mayContinue ? incomplete : Ignored(input.size());
    if (const auto character = cp437FromUtf8(input.substr(0, length))) return Typed(*character, length);
    return Ignored(length);
}

}  // namespace

DecodedKey decodeKey(std::string_view input, bool mayContinue) {
    if (input.empty()) return incomplete;
    const unsigned char first = static_cast<unsigned char>(input[0]);
    if (first == Esc) return DecodeEscape(input, mayContinue);
    if (first < 0x80) return Typed(asciiKey(first), 1);
    return DecodeUtf8(input, mayContinue);
}

}  // namespace pc
