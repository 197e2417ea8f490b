// Terminal key sequences to BIOS key codes.
#include <gtest/gtest.h>

#include "pc/key_decoder.h"

namespace {

struct SequenceCase {
    const char* bytes;
    pc::KeyCode key;
};

constexpr SequenceCase sequences[] = {
    {"\x1b[A", pc::key::Up},       {"\x1bOA", pc::key::Up},        {"\x1b[B", pc::key::Down},
    {"\x1b[C", pc::key::Right},    {"\x1b[D", pc::key::Left},      {"\x1bOD", pc::key::Left},
    {"\x1b[H", pc::key::Home},     {"\x1b[1~", pc::key::Home},     {"\x1bOH", pc::key::Home},
    {"\x1b[F", pc::key::End},      {"\x1b[4~", pc::key::End},      {"\x1b[2~", pc::key::Insert},
    {"\x1b[3~", pc::key::Delete},  {"\x1b[5~", pc::key::PgUp},     {"\x1b[6~", pc::key::PgDn},
    {"\x1bOP", pc::key::F1},       {"\x1b[11~", pc::key::F1},      {"\x1b[[A", pc::key::F1},
    {"\x1bOB", pc::key::Down},      {"\x1bOC", pc::key::Right},     {"\x1bOF", pc::key::End},
    {"\x1b[7~", pc::key::Home},     {"\x1b[8~", pc::key::End},      {"\x1b[Z", 0x0F00},
    {"\x1bOQ", 0x3C00},             {"\x1b[[E", 0x3F00},            {"\x1b[21~", 0x4400},
    {"\x1b[24~", 0x8600},          {"\x1bOM", pc::key::KeypadEnter},
    {"\x1bOp", 0x5230},             {"\x1bOy", 0x4939},             {"\x1bOn", 0x532E},
    {"\x1bOo", 0xE02F},             {"\x1bOj", 0x372A},             {"\x1bOm", 0x4A2D},
    {"\r", pc::key::Enter},        {"\n", pc::key::Enter},         {"\t", pc::key::Tab},
    {"\x7f", 0x0E08},              {"\b", 0x0E08},                 {" ", pc::key::Space},
    {"a", 0x1E61},                 {"A", 0x1E41},                  {"z", 0x2C7A},
    {"1", 0x0231},                 {"!", 0x0221},                  {"0", 0x0B30},
    {"/", 0x352F},                 {"~", 0x297E},                  {"\x01", 0x1E01},
    {"\xc3\xa9", 0x0082},          {"\xe2\x95\x94", 0x00C9},       // é and ╔ in code page 437
};

TEST(KeyDecoder, SequencesGiveTheirKeys) {
    for (const SequenceCase& c : sequences) {
        const std::string bytes = c.bytes;
        const pc::DecodedKey d = pc::decodeKey(bytes + "x", true);  // a key typed after it stays
        EXPECT_EQ(d.kind, pc::DecodedKey::Kind::Key) << testing::PrintToString(bytes);
        EXPECT_EQ(d.key, c.key) << testing::PrintToString(bytes);
        EXPECT_EQ(d.length, bytes.size()) << testing::PrintToString(bytes);
    }
}

TEST(KeyDecoder, PartialSequencesWaitForMore) {
    const char* partial[] = {"\x1b", "\x1b[", "\x1b[1", "\x1b[24", "\x1bO", "\x1b[[", "\xe2\x95"};
    for (const char* bytes : partial)
        EXPECT_EQ(pc::decodeKey(bytes, true).kind, pc::DecodedKey::Kind::Incomplete) << testing::PrintToString(bytes);
}

TEST(KeyDecoder, ALoneEscWithNothingAfterIsEsc) {
    const pc::DecodedKey d = pc::decodeKey("\x1b", false);
    EXPECT_EQ(d.kind, pc::DecodedKey::Kind::Key);
    EXPECT_EQ(d.key, pc::key::Esc);
    EXPECT_EQ(d.length, 1u);
    // An ESC followed by a byte that begins no sequence and is no key of Alt is Esc too.
    EXPECT_EQ(pc::decodeKey("\x1b\x1b", true).key, pc::key::Esc);
    EXPECT_EQ(pc::decodeKey("\x1b\x1b", true).length, 1u);
    EXPECT_EQ(pc::decodeKey("\x1b\r", true).length, 1u);
    // A control sequence broken off after its parameters gives Esc at the timeout, its rest comes next.
    EXPECT_EQ(pc::decodeKey("\x1b[1", false).key, pc::key::Esc);
    EXPECT_EQ(pc::decodeKey("\x1b[1", false).length, 1u);
}

// ESC and a printable character is Alt with its key: character 00h and the
// key's scan code, the digit row with the scan codes 78h to 83h, whatever the
// Shift state; ESC [ and ESC O are Alt+[ and Alt+O when nothing follows.
TEST(KeyDecoder, EscAndAPrintableKeyIsAltWithIt) {
    const SequenceCase alt[] = {
        {"\033x", 0x2D00}, {"\033X", 0x2D00}, {"\033a", 0x1E00}, {"\033z", 0x2C00}, {"\033q", 0x1000},
        {"\0331", 0x7800}, {"\033!", 0x7800}, {"\0339", 0x8000}, {"\0330", 0x8100}, {"\033-", 0x8200},
        {"\033=", 0x8300}, {"\033+", 0x8300}, {"\033;", 0x2700}, {"\033`", 0x2900}, {"\033/", 0x3500},
        {"\033 ", 0x3920}, {"\033[", 0x1A00}, {"\033O", 0x1800},
    };
    for (const SequenceCase& c : alt) {
        const pc::DecodedKey d = pc::decodeKey(c.bytes, false);
        EXPECT_EQ(d.kind, pc::DecodedKey::Kind::Key) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(d.key, c.key) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(d.length, 2u) << testing::PrintToString(std::string(c.bytes));
    }
    EXPECT_EQ(pc::decodeKey("\033xy", true).key, 0x2D00) << "no wait for more after Alt+X";
    EXPECT_EQ(pc::decodeKey("\033xy", true).length, 2u);
    // Alt+O or Alt+[ then Up: the Up sequence is not swallowed by the unknown ESC O or ESC [.
    for (const char* bytes : {"\x1bO\x1b[A", "\x1b[\x1b[A"}) {
        const pc::DecodedKey first = pc::decodeKey(bytes, true);
        EXPECT_EQ(first.key, bytes[1] == 'O' ? 0x1800 : 0x1A00);
        EXPECT_EQ(first.length, 2u);
        EXPECT_EQ(pc::decodeKey(bytes + first.length, true).key, pc::key::Up);
    }
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
    const SequenceCase unknown[] = {{"\x1b[1;5A", 0}, {"\x1b[99~", 0}, {"\x1bOz", 0}, {"\xe2\x82\xac", 0}};  // Ctrl-Up, ..., the euro sign
    for (const SequenceCase& c : unknown) {
        const pc::DecodedKey d = pc::decodeKey(c.bytes, false);
        EXPECT_EQ(d.kind, pc::DecodedKey::Kind::Ignored) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(d.length, std::string_view(c.bytes).size());
    }
}

TEST(KeyDecoder, EmptyInputIsIncomplete) {
    EXPECT_EQ(pc::decodeKey("", false).kind, pc::DecodedKey::Kind::Incomplete);
}

}  // namespace
