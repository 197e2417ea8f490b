// Byte and substring searches.
#include <gtest/gtest.h>

#include "core/str.h"
#include "str_test_buffer.h"

namespace {

// Checks the searches that report a 1-based position with a found flag, and the field test that
// returns the flag alone. A miss gives the text length plus one as position, so callers must look
// at found to tell it from a hit on the CR. Position starts at 0 and found at 9, values no case
// expects, so an output left unset fails.
TEST(StrFindChar, GivesPositionAndFound) {
    struct Case {
        const char* text;
        Byte b;
        Word position;
        Word found;
    } cases[] = {
        {"ABCA", 'A', 1, 1},
        {"ABCA", 'C', 3, 1},
        {"ABCA", 'Z', 5, 0},
        {"ABCA", CR, 5, 1},  // compared before the CR test
        {"", 'A', 1, 0},
        {"", CR, 1, 1},
    };
    for (const Case& c : cases) {
        Word position = 0;
        Word found = 9;
        StrFindChar(Text(c.text).cstr(), c.b, position, found);
        EXPECT_EQ(position, c.position) << c.text << " " << int(c.b);
        EXPECT_EQ(found, c.found) << c.text << " " << int(c.b);
    }
}

TEST(StrFindChar, StopsAtTheBufferEnd) {
    TestBuffer full("ABC", 3);
    Word position = 0;
    Word found = 9;
    StrFindChar(full.cstr(), 'Z', position, found);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(found, 0);
}

// The byte is compared before the field end is tested, so the delimiter itself counts as found:
// ',' in "AB,CD" gives 1, while 'D' behind it gives 0.
TEST(StrHasCharInField, LooksBeforeTheFirstCommaSemicolonOrCr) {
    struct Case {
        const char* text;
        Byte b;
        Word found;
    } cases[] = {
        {"AB;CD", 'C', 0}, {"AB;CD", 'B', 1}, {"AB,CD", 'D', 0}, {"AB,CD", ',', 1},
        {"AB;CD", ';', 1}, {"ABCD", 'D', 1},  {"", 'A', 0},      {"AB", CR, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrHasCharInField(Text(c.text).cstr(), c.b), c.found) << c.text << " " << c.b;
}

// An empty t matches at position 1, even in an empty s. In "AAB" the try at position 1 fails on
// its second byte, and the search must start again at 2 to find "AB".
TEST(StrFindSubstring, GivesFirstPositionOrLengthPlusOne) {
    struct Case {
        const char* s;
        const char* t;
        Word position;
        Word found;
    } cases[] = {
        {"MOV AX,BX", "AX", 5, 1},
        {"MOV AX,BX", "BX", 8, 1},
        {"MOV AX,BX", "MOV AX,BX", 1, 1},
        {"AXAX", "XA", 2, 1},
        {"AX", "AXE", 3, 0},
        {"AX", "", 1, 1},
        {"", "", 1, 1},
        {"", "A", 1, 0},
        {"ABAB", "BA", 2, 1},
        {"AAB", "AB", 2, 1},
    };
    for (const Case& c : cases) {
        Word position = 0;
        Word found = 9;
        StrFindSubstring(Text(c.s).cstr(), Text(c.t).cstr(), position, found);
        EXPECT_EQ(position, c.position) << c.s << " / " << c.t;
        EXPECT_EQ(found, c.found) << c.s << " / " << c.t;
    }
}

// 'C' matches the last byte, but the buffer ends before 'D' can be compared, so the result is a
// miss at 3 + 1 = 4.
TEST(StrFindSubstring, DoesNotMatchAcrossTheEndOfAFullBuffer) {
    TestBuffer full("ABC", 3);
    Word position = 0;
    Word found = 9;
    StrFindSubstring(full.cstr(), Text("CD").cstr(), position, found);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(found, 0);
}

}  // namespace
