// The word finder: word k, its offset and the status.
#include <gtest/gtest.h>

#include "core/str.h"
#include "str_test_buffer.h"

namespace {

// Checks how StrWord copies word k, counted from 1, and reports its zero-based offset and a
// status. Status 1 means a blank follows the word and 0 that the text ends with it. With too few
// words it is the number of words minus k, so word 5 of two gives -3, and the last word stays in
// d.
TEST(StrWord, GivesWordOffsetAndStatus) {
    struct Case {
        const char* s;
        Word k;
        const char* word;
        Word offset;
        SWord status;
    } cases[] = {
        {"  MOV   AX,BX", 1, "MOV", 2, 1},
        {"  MOV   AX,BX", 2, "AX,BX", 8, 0},
        {"  MOV   AX,BX", 3, "AX,BX", 8, -1},  // fewer words: the last one stays
        {"  MOV   AX,BX", 5, "AX,BX", 8, -3},
        {"MOV ", 1, "MOV", 0, 1},  // 1 says only that a blank follows
        {"MOV ", 2, "MOV", 0, -1},
        {"MOV AX ", 2, "AX", 4, 1},
        {"MOV\tAX", 1, "MOV", 0, 1},
        {"MOV\tAX", 2, "AX", 4, 0},
        {"", 1, "", 0, -1},
        {"   ", 1, "", 3, -1},
        {"MOV AX", 0, "", 6, -1},  // word 0 never exists
    };
    for (const Case& c : cases) {
        TestBuffer d("", 16);
        Word offset = 99;
        SWord status = 99;
        StrWord(Text(c.s).cstr(), c.k, d.str(), offset, status);
        std::string what = std::string("'") + c.s + "' word " + std::to_string(c.k);
        EXPECT_EQ(d.text(), c.word) << what;
        // The filler put '#' here, so a 0 proves that StrWord stored the NUL itself.
        EXPECT_EQ(d.bytes[std::string(c.word).size() + 1], 0) << what << ": CR, NUL ending";
        EXPECT_EQ(offset, c.offset) << what;
        EXPECT_EQ(status, c.status) << what;
    }
}

// No words minus 65535 is below the SWord range, so the status stops at -32768 instead of wrapping
// to a positive value.
TEST(StrWord, StatusSaturatesForHugeWordNumbers) {
    TestBuffer d("", 8);
    Word offset = 0;
    SWord status = 0;
    StrWord(Text("").cstr(), 65535, d.str(), offset, status);
    EXPECT_EQ(status, -32768);
}

// The CR takes priority over the NUL: five bytes hold "MOVE" and its CR, and only the sixth makes
// room for the NUL. Cutting the word changes neither offset nor status.
TEST(StrWord, CutsTheWordToTheDestination) {
    struct Case {
        std::size_t size;
        std::string raw;
    } cases[] = {{3, "MO\r"}, {5, "MOVE\r"}, {6, std::string("MOVE\r\0", 6)}};
    for (const Case& c : cases) {
        TestBuffer d("", c.size);
        Word offset = 99;
        SWord status = 99;
        StrWord(Text("X MOVE").cstr(), 2, d.str(), offset, status);
        EXPECT_EQ(d.raw(), c.raw) << c.size;
        EXPECT_EQ(offset, 2);
        EXPECT_EQ(status, 0);
    }
}

TEST(StrWord, ReadsAFullBufferUpToItsEnd) {
    TestBuffer full("AB CD", 5);
    TestBuffer d("", 8);
    Word offset = 0;
    SWord status = 9;
    StrWord(full.cstr(), 2, d.str(), offset, status);
    EXPECT_EQ(d.text(), "CD");
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(status, 0);
}

}  // namespace
