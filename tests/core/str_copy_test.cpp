// The copies, and where they stop in a destination too small for them.
#include <gtest/gtest.h>

#include "core/str.h"
#include "str_test_buffer.h"

namespace {

TEST(StrCopy, CopiesTheBytesAndTheCr) {
    TestBuffer d("", 8);
    StrCopy(Text("ABC").cstr(), d.str());
    EXPECT_EQ(d.raw(), std::string("ABC\r####"));
    StrCopy(Text("").cstr(), d.str());
    EXPECT_EQ(d.raw(), std::string("\rBC\r####"));
}

TEST(StrCopy, IsCutSoThatTheCrIsTheLastByte) {
    TestBuffer d("", 4);
    StrCopy(Text("ABCDEFG").cstr(), d.str());
    EXPECT_EQ(d.raw(), std::string("ABC\r"));
    TestBuffer none("", 0);
    none.bytes.clear();
    StrCopy(Text("AB").cstr(), none.str());  // a buffer of size 0 gets nothing
}

// An overlapping copy goes byte by byte from the start: a destination just
// behind its source repeats the bytes it has copied over the source's CR.
TEST(StrCopy, AnOverlappingCopyGoesByteByByte) {
    TestBuffer up("AB", 8);
    StrCopy(up.cstr(), StrFrom(up.str(), 1));
    EXPECT_EQ(up.raw(), std::string("AAAAAAA\r"));
    TestBuffer down("#ABC", 8);
    StrCopy(StrFrom(down.cstr(), 1), down.str());
    EXPECT_EQ(down.raw(), std::string("ABC\r\r###"));
    TestBuffer onto("ABC", 8);
    StrCopy(onto.cstr(), onto.str());
    EXPECT_EQ(onto.raw(), std::string("ABC\r####"));
}

TEST(StrCopyMid, CopiesNBytesOrUpToTheCr) {
    struct Case {
        const char* s;
        Word p;
        Word n;
        const char* out;
    } cases[] = {
        {"ABCDEF", 3, 2, "CD"},
        {"ABC", 2, 10, "BC"},  // stopped by the copied CR
        {"ABC", 1, 3, "ABC"},
        {"ABC", 4, 2, ""},
        {"ABC", 9, 2, ""},
        {"ABC", 2, 0, ""},  // n = 0 gives the empty string
        {"ABC", 0, 2, ""},
    };
    for (const Case& c : cases) {
        TestBuffer d("", 8);
        StrCopyMid(Text(c.s).cstr(), c.p, c.n, d.str());
        EXPECT_EQ(d.text(), c.out) << c.s << " " << c.p << " " << c.n;
        EXPECT_EQ(d.bytes[std::string(c.out).size()], CR);
    }
}

TEST(StrCopyMid, APositionPastTheCrGivesTheEmptyString) {
    TestBuffer s("ABC", 8, 'Z');  // bytes after the CR are no part of the string
    s.bytes[7] = CR;
    TestBuffer d("", 8);
    StrCopyMid(s.cstr(), 5, 2, d.str());
    EXPECT_EQ(d.text(), "");
    EXPECT_EQ(d.bytes[0], CR);
}

TEST(StrCopyMid, IsCutToTheDestination) {
    TestBuffer d("", 3);
    StrCopyMid(Text("ABCDEF").cstr(), 2, 5, d.str());
    EXPECT_EQ(d.raw(), std::string("BC\r"));
}

TEST(StrCopyBytes, CopiesNBytesWithoutTerminator) {
    TestBuffer d("", 6, '#');
    d.bytes[0] = '#';
    StrCopyBytes(Text("AB\rCD").cstr(), d.str(), 4);
    EXPECT_EQ(d.raw(), std::string("AB\rC##"));
    StrCopyBytes(Text("XY").cstr(), d.str(), 0);
    EXPECT_EQ(d.raw(), std::string("AB\rC##"));
}

TEST(StrCopyBytes, StopsAtBothBuffersEnds) {
    TestBuffer d("", 3, '#');
    TestBuffer source("ABCDEFGH", 8);
    StrCopyBytes(source.cstr(), d.str(), 100);
    EXPECT_EQ(d.raw(), std::string("ABC"));
    TestBuffer wide("", 5, '#');
    TestBuffer shortSource("AB", 2);
    StrCopyBytes(shortSource.cstr(), wide.str(), 4);  // past the source's end: CR
    EXPECT_EQ(wide.raw(), std::string("AB\r\r#"));
}

TEST(StrCopyRaw, StopsAtCrOrNulWithoutTerminator) {
    struct Case {
        std::string source;
        std::string raw;
    } cases[] = {
        {"ABC", "ABC###"},
        {std::string("AB\0C", 4), "AB####"},
        {"", "######"},
        {"ABCDEFGHIJ", "ABCDEF"},  // stops at the destination's end
    };
    for (const Case& c : cases) {
        TestBuffer d("", 6, '#');
        d.bytes[0] = '#';
        StrCopyRaw(Text(c.source).cstr(), d.str());
        EXPECT_EQ(d.raw(), c.raw);
    }
}

}  // namespace
