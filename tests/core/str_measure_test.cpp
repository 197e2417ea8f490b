// Measuring, filling, case and trimming of CR strings.
#include <gtest/gtest.h>

#include <vector>

#include "core/str.h"
#include "core/variant.h"
#include "str_test_buffer.h"

namespace {

// Runs the measuring, filling, counting, case and trimming functions on small byte vectors, then
// compares either the text before the CR or the raw bytes. Where a case gives a size larger than
// the text, the '#' filler behind the CR shows which bytes a function wrote. Two pieces of global
// state are involved: the work buffers, which are copied at start-up, and the buildVariant
// pointer, which one test replaces and puts back.
TEST(StrLen, CountsBytesBeforeTheCr) {
    // The temporary TestBuffer lives until the end of the full expression, so the view from cstr()
    // stays valid during the call. Kept in a variable, that view would dangle.
    EXPECT_EQ(StrLen(Text("").cstr()), 0u);
    EXPECT_EQ(StrLen(Text("MOV AX,BX").cstr()), 9u);
    EXPECT_EQ(StrLen(Text(std::string("A\0B", 3)).cstr()), 3u);  // NUL is an ordinary byte
}

TEST(StrLen, StopsAtTheBufferEndWithoutCr) {
    TestBuffer full("ABCD", 4);
    EXPECT_EQ(StrLen(full.cstr()), 4u);
}

// Copied while the program's data is set up, before any test writes them:
// constant initialisation comes before every dynamic one.
const std::vector<Byte> lineBufferAtStart(lineBuffer, lineBuffer + StrWorkSize);
const std::vector<Byte> resultBufferAtStart(resultBuffer, resultBuffer + StrWorkSize);

TEST(StrWorkBuffers, AreCrFilledBeforeTheRun) {
    EXPECT_EQ(lineBufferAtStart, std::vector<Byte>(StrWorkSize, CR));
    EXPECT_EQ(resultBufferAtStart, std::vector<Byte>(StrWorkSize, CR));
}

TEST(StrFillCr, FillsTheVariantCountBoundedByTheBuffer) {
    const BuildVariant* saved = buildVariant;
    // buildVariant points to const data, so the count is changed in a local copy whose other
    // fields keep the active values.
    BuildVariant conformA = *buildVariant;
    struct Case {
        Word count;
        std::size_t size;
        std::size_t expectedCrs;
    } cases[] = {{250, 255, 250}, {255, 255, 255}, {250, 10, 10}, {250, 0, 0}};
    for (const Case& c : cases) {
        conformA.fillCrCount = c.count;
        buildVariant = &conformA;
        // For size 0 the vector's data() may be null, so StrFillCr must not write through it.
        std::vector<Byte> bytes(c.size, 'x');
        StrFillCr(Str{bytes.data(), static_cast<Word>(bytes.size())});
        std::size_t crs = 0;
        while (crs < bytes.size() && bytes[crs] == CR) crs++;
        EXPECT_EQ(crs, c.expectedCrs) << c.count << " into " << c.size;
        // Bytes past the count must survive: 250 CRs into 255 bytes leave five 'x'.
        for (std::size_t i = crs; i < bytes.size(); i++) EXPECT_EQ(bytes[i], 'x');
    }
    // conformA ends with this test, so the pointer must go back first. EXPECT_EQ does not return
    // on failure, so this line is still reached.
    buildVariant = saved;
}

TEST(StrCountChar, CountsTheCrItself) {
    struct Case {
        const char* text;
        Byte b;
        Word count;
    } cases[] = {{"A,B,C", ',', 2}, {"A,B,C", CR, 1}, {"", 'A', 0}, {"AAA", 'A', 3}};
    for (const Case& c : cases) EXPECT_EQ(StrCountChar(Text(c.text).cstr(), c.b), c.count) << c.text;
}

TEST(StrBlank, BlanksEveryByteBeforeTheCr) {
    TestBuffer s("AB\tC", 8);
    StrBlank(s.str());
    EXPECT_EQ(s.raw(), std::string("    \r###"));
    TestBuffer empty("", 3);
    StrBlank(empty.str());
    EXPECT_EQ(empty.raw(), std::string("\r##"));
}

TEST(StrUpper, LowersSixtyHexUpToSevenA) {
    // The literal is split because a hex escape takes every hex digit that follows: "\x60ax" would
    // read the 'a' as part of the number.
    TestBuffer s("mov\x60" "ax\x60{", 12);
    StrUpper(s.str());
    EXPECT_EQ(s.text(), "MOV\x40" "AX\x40{");
}

TEST(StrLower, RaisesCapitalsOnly) {
    TestBuffer s("AB 12@[Z");
    StrLower(s.str());
    EXPECT_EQ(s.text(), "ab 12@[z");
}

// Unlike StrUpper, which turns 60H into 40H, StrUpperChar leaves 60H alone. Bytes above 7FH, such
// as E1H, also pass unchanged.
TEST(StrUpperCharLowerChar, MapLettersOnly) {
    struct Case {
        Byte in;
        Word upper;
        Word lower;
    } cases[] = {{'a', 'A', 'a'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'},
                 {0x60, 0x60, 0x60}, {0x40, 0x40, 0x40}, {'{', '{', '{'}, {0xE1, 0xE1, 0xE1}};
    for (const Case& c : cases) {
        EXPECT_EQ(StrUpperChar(c.in), c.upper) << int(c.in);
        EXPECT_EQ(StrLowerChar(c.in), c.lower) << int(c.in);
    }
}

TEST(StrTrimLeft, MovesTheRestWithItsCrToTheStart) {
    struct Case {
        const char* in;
        const char* raw;  // the whole buffer afterwards
    } cases[] = {
        {" \tAX", "AX\rX\r##"},  // the bytes after the new CR keep their values
        {"AX", "AX\r####"},
        {"   ", "\r  \r###"},
        {"", "\r######"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.in, 7);
        StrTrimLeft(s.str());
        EXPECT_EQ(s.raw(), std::string(c.raw)) << c.in;
    }
}

// "ABC" moves to offsets 0 to 2 and the CR lands at 3, so offset 4 still holds the old 'C'.
TEST(StrTrimLeft, ABufferWithoutCrGetsOneAfterTheMovedText) {
    TestBuffer s("  ABC", 5);  // five bytes, no CR: read past the end as CR
    StrTrimLeft(s.str());
    EXPECT_EQ(s.raw(), std::string("ABC\rC"));
}

TEST(StrTrimRight, StoresCrNulAfterTheLastKeptByte) {
    struct Case {
        const char* in;
        std::string raw;
    } cases[] = {
        {"AX \t ", std::string("AX\r\0 \r##", 8)},
        {"AX", std::string("AX\r\0####", 8)},  // also when nothing is trimmed
        {"   ", std::string("\r\0 \r####", 8)},
        {"", std::string("\r\0######", 8)},
        {" A B ", std::string(" A B\r\0##", 8)},
    };
    // The expected strings carry an explicit length because a plain literal would end at its NUL.
    for (const Case& c : cases) {
        TestBuffer s(c.in, 8);
        StrTrimRight(s.str());
        EXPECT_EQ(s.raw(), c.raw) << c.in;
    }
}

TEST(StrTrimRight, EndingStaysInsideTheBuffer) {
    TestBuffer nulDropped("AB ", 3);  // no CR: the CR goes where the blank was
    StrTrimRight(nulDropped.str());
    EXPECT_EQ(nulDropped.raw(), std::string("AB\r"));
    TestBuffer full("ABC", 3);  // nothing to trim and no room: left as it is
    StrTrimRight(full.str());
    EXPECT_EQ(full.raw(), std::string("ABC"));
}

}  // namespace
