// Directory entries in memory: 8.3 names, the plausibility test, the fill
// with its CMOS time stamps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fat/buffers.h"
#include "core/str.h"
#include "fat/dir_entry.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

const Word slotSeg = 0x2000;

// The name in a buffer of exactly its size with the CR, and at least the 12
// bytes the operation may use, so that the sanitizer sees any overrun.
std::string ShortName(const std::string& text) {
    // The filler '#' shows up in the result if the operation leaves a gap or forgets the CR.
    // README.TXT needs 11 bytes and gets 12; a name of 16 characters gets 17.
    std::vector<Byte> name(text.size() + 1 < 12 ? 12 : text.size() + 1, '#');
    for (std::size_t i = 0; i < text.size(); ++i) name[i] = static_cast<Byte>(text[i]);
    name[text.size()] = CR;
    DirMakeShortName(Str{name.data(), static_cast<Word>(name.size())});
    std::string out;
    // Reading stops at the first CR, so an empty name comes back empty. Without a CR the whole
    // buffer is returned and the comparison fails.
    for (Byte b : name) {
        if (b == CR) break;
        out += static_cast<char>(b);
    }
    return out;
}

// The order of the members matters: the machine is constructed before the binding that refers to
// it and destroyed after it.
struct BoundFixture : ::testing::Test {
    pc::Machine m;
    pc::Bind bind{m};

    // A slot at slotSeg:0 holding a plausible entry, then changed by a test.
    void PutSlot(const char* name11, Byte attribute = 0x20, Word time = 0x6000, Word date = 0x5821,
                 Dword size = 10) {
        // Clearing all 32 bytes first keeps one case's fields from leaking into the next. The
        // default stamps are valid: 6000h is 12:00:00 and 5821h is 1 January 2024.
        for (Word i = 0; i < 32; ++i) m.memory.write8(slotSeg, i, 0);
        // Eleven bytes are copied by count, so zero bytes inside a name reach the slot, and a
        // shorter literal would be read past its end.
        for (Word i = 0; i < 11; ++i) m.memory.write8(slotSeg, i, static_cast<Byte>(name11[i]));
        m.memory.write8(slotSeg, DirOffAttribute, attribute);
        m.memory.write16(slotSeg, DirOffWriteTime, time);
        m.memory.write16(slotSeg, DirOffWriteDate, date);
        m.memory.write32(slotSeg, DirOffSize, size);
    }
};

using DirIsValidEntryTest = BoundFixture;
using DirFillEntryTest = BoundFixture;

// Without a '.' the name is not split at 8: README1234 runs on into the extension's place. With
// one, each part is cut or padded, so A.TEXT gives TEX, and a second '.' ends the extension.
TEST(DirMakeShortName, GivesTheElevenCharacterForm) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"README.TXT", "README  TXT"}, {"A.B", "A       B  "},     {"LONGNAME", "LONGNAME   "},
        {".", "           "},          {"..", "           "},     {"NAME.TXT", "NAME    TXT"},
        {"AB.C", "AB      C  "},       {"A.TEXT", "A       TEX"},  {"ABCDEFGH.TXT", "ABCDEFGHTXT"},
        {"README", "README     "},     {"A.B.C", "A       B  "},   {"", ""},
        {"README1234", "README1234 "}, {"SUBDIRNAME", "SUBDIRNAME "},
        // Longer than 11 without a '.': cut at 11, never past the 12 bytes.
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJK"},
        // More than 8 before the '.': the first 8, then the extension.
        {"ABCDEFGHIJ.TXT", "ABCDEFGHTXT"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortName(c.in), c.out) << c.in;
}

TEST(DirMakeShortName, LeavesResultBufferCrFilled) {
    ShortName("README.TXT");
    // The buffer is shared, so the conversion must not leave parts of a name in it for later
    // users.
    for (Byte b : resultBuffer) ASSERT_EQ(b, CR);
}

TEST(DirCanHoldName, AcceptsOnlyWhatAnEntryHolds) {
    struct Case {
        const char* name;
        Word fits;
    } cases[] = {
        {"README.TXT", 1}, {"A", 1},         {"ABCDEFGH.ABC", 1}, {"A_B-C~1.$$$", 1}, {"ABC.", 1},
        {"ABCDEFGHI", 0},  {"A.ABCD", 0},    {".", 0},            {"..", 0},          {"A.B.C", 0},
        {".TXT", 0},       {"A+B.TXT", 0},   {"A?.TXT", 0},       {"A,B", 0},         {"", 0},
        {"A'B", 0},        {"A\x82.TXT", 0}, {"a.txt", 0},
    };
    for (const Case& c : cases) {
        std::string text = std::string(c.name) + "\r";
        // The length passed includes the CR, so "A" is handed over as 2 bytes.
        EXPECT_EQ(DirCanHoldName(CStr{reinterpret_cast<const Byte*>(text.data()), static_cast<Word>(text.size())}),
                  c.fits)
            << c.name;
    }
}

// Most cases change one field of the plain file, so a wrong verdict points to one check. The time
// limits are inclusive: 24:60:60 passes and 25:00 fails. A zero date passes, month 13 does not.
// The byte 82h is accepted here although DirCanHoldName refuses it in a new name.
TEST_F(DirIsValidEntryTest, JudgesSlotsInOrder) {
    struct Case {
        const char* what;
        const char* name;
        Byte attribute;
        Word time;
        Word date;
        Dword size;
        Word valid;
    } cases[] = {
        {"plain file", "README  TXT", 0x20, 0x6000, 0x5821, 10, 1},
        {"never used", "\0EADME  TXT", 0x20, 0x6000, 0x5821, 10, 0},
        {"deleted", "\xE5" "EADME  TXT", 0x20, 0x6000, 0x5821, 10, 0},
        {"leading blank", " README TXT", 0x20, 0x6000, 0x5821, 10, 0},
        {"inner blank", "A B     TXT", 0x20, 0x6000, 0x5821, 10, 1},
        {"question mark", "A?      TXT", 0x20, 0x6000, 0x5821, 10, 0},
        {"82h", "A\x82      TXT", 0x20, 0x6000, 0x5821, 10, 1},
        {"B0h", "A\xB0      TXT", 0x20, 0x6000, 0x5821, 10, 0},
        {"label", "MYDISK     ", 0x08, 0x6000, 0x5821, 0, 1},
        {"long name", "\x41" "A\0B\0C\0D\0E", 0x0F, 0x0000, 0x0000, 0, 0},
        {"attribute 41h", "README  TXT", 0x41, 0x6000, 0x5821, 10, 0},
        {"24:60:60", "README  TXT", 0x20, 24 << 11 | 60 << 5 | 30, 0x5821, 10, 1},
        {"25:00", "README  TXT", 0x20, 25 << 11, 0x5821, 10, 0},
        {"month 13", "README  TXT", 0x20, 0x6000, 13 << 5 | 1, 10, 0},
        {"day 0, month 0", "README  TXT", 0x20, 0x6000, 0, 10, 1},
        {"1,000,000,000 bytes", "README  TXT", 0x20, 0x6000, 0x5821, 1000000000, 1},
        {"1,000,000,001 bytes", "README  TXT", 0x20, 0x6000, 0x5821, 1000000001, 0},
    };
    for (const Case& c : cases) {
        PutSlot(c.name, c.attribute, c.time, c.date, c.size);
        EXPECT_EQ(DirIsValidEntry(slotSeg, 0), c.valid) << c.what;
    }
}

TEST_F(DirFillEntryTest, StampsFromTheClockAndKeepsAnOldWriteTime) {
    m.ports.cmos.set({2027, 1, 1, 10, 40, 59});
    // Seconds are stored in steps of two, so 59 becomes 29 and the word is 551Dh. The date word is
    // 47 years after 1980, month 1, day 1: 5E21h.
    const Word time = 10 << 11 | 40 << 5 | 29;
    const Word date = (2027 - 1980) << 9 | 1 << 5 | 1;
    DirEntry source = {};
    for (Word i = 0; i < 8; ++i) source.name[i] = "FILE    "[i];
    for (Word i = 0; i < 3; ++i) source.extension[i] = "TXT"[i];
    source.attribute = 0x20;
    // The cluster number exceeds 16 bits, so both halves must reach the slot: 1 in the high word
    // and 2345h in the low one.
    DirSetFirstCluster(source, 0x12345);
    source.size = 777;

    // The slot starts as AAh throughout, so the zeros expected below must have been written by the
    // fill.
    for (Word i = 0; i < 32; ++i) m.memory.write8(slotSeg, i, 0xAA);
    m.memory.write16(slotSeg, DirOffWriteTime, 0x1200);  // low byte 0: stamped
    DirFillEntry(slotSeg, 0, source);
    EXPECT_EQ(m.memory.read8(slotSeg, 0x0C), 0);
    EXPECT_EQ(m.memory.read8(slotSeg, 0x0D), 0);
    EXPECT_EQ(m.memory.read16(slotSeg, 0x0E), time);
    EXPECT_EQ(m.memory.read16(slotSeg, 0x10), date);
    EXPECT_EQ(m.memory.read16(slotSeg, 0x12), 0);
    EXPECT_EQ(m.memory.read16(slotSeg, DirOffWriteTime), time);
    EXPECT_EQ(m.memory.read16(slotSeg, DirOffWriteDate), date);
    EXPECT_EQ(DirSlotFirstCluster(slotSeg, 0), 0x12345u);
    EXPECT_EQ(m.memory.read32(slotSeg, DirOffSize), 777u);

    // The low byte is now 34h, not 0, so the fill must keep this time and the date beside it. The
    // earlier 1200h was replaced although the word as a whole was not 0.
    m.memory.write16(slotSeg, DirOffWriteTime, 0x1234);
    m.memory.write16(slotSeg, DirOffWriteDate, 0x4321);
    DirFillEntry(slotSeg, 0, source);
    EXPECT_EQ(m.memory.read16(slotSeg, DirOffWriteTime), 0x1234);
    EXPECT_EQ(m.memory.read16(slotSeg, DirOffWriteDate), 0x4321);
    // The direct stamp has no such condition and replaces both words.
    DirStampWriteTime(slotSeg, 0);
    EXPECT_EQ(m.memory.read16(slotSeg, DirOffWriteTime), time);
    EXPECT_EQ(m.memory.read16(slotSeg, DirOffWriteDate), date);
}

TEST_F(DirFillEntryTest, YearsAroundTheCentury) {
    struct Case {
        int year;
        // Years count from 1980. The cases 1980 and 2079 are the ends of the hundred years that
        // two year digits can tell apart, and give 0 and 99.
        Word field;
    } cases[] = {{1999, 19}, {2000, 20}, {2079, 99}, {1980, 0}};
    for (const Case& c : cases) {
        m.ports.cmos.set({c.year, 6, 15, 0, 0, 0});
        Word time = 0, date = 0;
        DirReadClock(time, date);
        // The date word holds the year from bit 9, the month in bits 5 to 8 and the day in bits 0
        // to 4; 15 June 1999 is 26CFh.
        EXPECT_EQ(date >> 9, c.field) << c.year;
        EXPECT_EQ((date >> 5) & 0xF, 6) << c.year;
        EXPECT_EQ(date & 0x1F, 15) << c.year;
    }
}

// The clock passes midnight between the reads of the hours and of the
// date: the stamp must be one instant, not 23:59:59 of the next day.
TEST_F(DirFillEntryTest, NeverMixesTwoSeconds) {
    for (unsigned after = 1; after <= 6; ++after) {
        // The clock is set anew in each round because the roll-over of the round before has moved
        // it on.
        m.ports.cmos.set({2026, 12, 31, 23, 59, 59});
        m.ports.cmos.rollOverAfter(after);
        Word time = 0, date = 0;
        DirReadClock(time, date);
        const Word lastSecond = 23 << 11 | 59 << 5 | 29;
        const Word newYear = (2027 - 1980) << 9 | 1 << 5 | 1;
        const Word oldYear = (2026 - 1980) << 9 | 12 << 5 | 31;
        // Either instant is acceptable, but time and date must belong together: BF7Dh with 5D9Fh,
        // or 0 with 5E21h. The old time with the new date would be almost a day ahead.
        const bool before = time == lastSecond && date == oldYear;
        const bool afterwards = time == 0 && date == newYear;
        EXPECT_TRUE(before || afterwards) << "roll-over after " << after << " reads: " << time << " " << date;
    }
}

}  // namespace
