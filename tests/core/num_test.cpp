// Number text: digit classes, syntax, parsing, formatting and grouping.
#include <gtest/gtest.h>

#include "core/num.h"
#include "str_test_buffer.h"

namespace {

TEST(NumDigitClasses, AcceptTheirRanges) {
    struct Case {
        Byte c;
        Word digit;
        Word hex;
        Word letterRange;
        Word textChar;
    } cases[] = {
        {'0', 1, 1, 0, 1},  {'9', 1, 1, 0, 1},  {'A', 0, 1, 1, 1},   {'F', 0, 1, 1, 1},
        {'G', 0, 0, 1, 1},  {'a', 0, 0, 1, 1},  {'f', 0, 0, 1, 1},   {'/', 0, 0, 0, 1},
        {':', 0, 0, 0, 1},  {'@', 0, 0, 0, 1},  {0x7F, 0, 0, 1, 1},  {0x80, 0, 0, 0, 0},
        {0x1E, 0, 0, 0, 1}, {0x1D, 0, 0, 0, 0}, {0x41, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumIsDigit(c.c), c.digit) << int(c.c);
        EXPECT_EQ(NumIsHexDigit(c.c), c.hex) << int(c.c);
        EXPECT_EQ(NumIsLetterRange(c.c), c.letterRange) << int(c.c);
        EXPECT_EQ(NumIsTextChar(c.c), c.textChar) << int(c.c);
    }
}

TEST(NumDigitValue, SubtractsTheSameAboveNine) {
    struct Case {
        Byte c;
        Byte value;
    } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'Z', 35}, {'@', 9}, {'a', 42}, {' ', 0xF0}};
    for (const Case& c : cases) EXPECT_EQ(NumDigitValue(c.c), c.value) << c.c;
}

TEST(NumDigitChar, IsTheInverseForZeroToThirtyFive) {
    for (Byte v = 0; v <= 35; v++) EXPECT_EQ(NumDigitValue(NumDigitChar(v)), v);
    EXPECT_EQ(NumDigitChar(9), '9');
    EXPECT_EQ(NumDigitChar(10), 'A');
    EXPECT_EQ(NumDigitChar(35), 'Z');
}

TEST(NumIsNumber, FollowsTheSourceSyntax) {
    struct Case {
        const char* text;
        Word number;
    } cases[] = {
        {"0FFH", 1}, {"0FFh", 1}, {"FFH", 0},  {"101B", 1}, {"1b", 1},  {"12B", 0}, {"0AB", 0},
        {"10B", 1},  {"0", 1},    {"7", 1},    {"A", 0},    {"H", 0},   {"1F", 1},  {"", 0},
        {" 12", 0},  {"-5", 0},   {"0ffH", 0}, {"1 ", 0},   {"12C", 1}, {"1Z", 0},  {"0B", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NumIsNumber(Text(c.text).cstr()), c.number) << c.text;
}

TEST(NumParse, ReadsSuffixOrDefaultRadix) {
    struct Case {
        const char* text;
        Dword radix;
        Dword value;
        Word ok;
    } cases[] = {
        {"0FFH", 10, 255, 1},
        {"0FFh", 10, 255, 1},
        {"FFH", 10, NumFailValue, 0},
        {"101B", 10, 5, 1},
        {"1b", 16, 1, 1},
        {"12B", 10, NumFailValue, 0},
        {"0AB", 16, NumFailValue, 0},
        {"1F", 10, 25, 1},  // a digit is not checked against the radix
        {"10", 16, 16, 1},
        {"7", 2, 7, 1},
        {"7", 16, 7, 1},
        {"", 10, NumFailValue, 0},
        {" 12", 10, NumFailValue, 0},
        {"-5", 10, NumFailValue, 0},
        {"100000000H", 10, 0, 1},  // wraps at 32 bits
        {"0FFFFFFFFH", 10, 0xFFFFFFFF, 1},
        {"4294967297", 10, 1, 1},
    };
    for (const Case& c : cases) {
        Word ok = 9;
        EXPECT_EQ(NumParse(Text(c.text).cstr(), c.radix, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// The value is the sum of each digit times the radix to its place's power,
// modulo 2^32, for every radix and digit (also digits past the radix).
TEST(NumParse, IsTheSumOfDigitsTimesPowersOfTheRadix) {
    const char* texts[] = {"0", "9", "123", "99999999999999", "0FFFFFFFFFFFFH", "1F1F1F1F1F", "101010101010101010101010101010101B",
                           "7FFFFFFF", "87654321", "0ABCDEF12H", "3000000000", "@"};
    for (Dword radix : {2u, 7u, 10u, 16u, 37u}) {
        for (const char* text : texts) {
            std::string digits(text);
            Dword r = radix;
            if (digits.back() == 'H' || digits.back() == 'B') {
                r = digits.back() == 'H' ? 16 : 2;
                digits.pop_back();
            }
            Dword expected = 0;
            for (std::size_t i = 0; i < digits.size(); i++) {
                Dword power = 1;
                for (std::size_t k = 0; k + 1 < digits.size() - i; k++) power *= r;
                expected += NumDigitValue(static_cast<Byte>(digits[i])) * power;
            }
            Word ok = 0;
            const Dword value = NumParse(Text(text).cstr(), radix, ok);
            if (!NumIsNumber(Text(text).cstr())) {
                EXPECT_EQ(ok, 0) << text;
                continue;
            }
            EXPECT_EQ(ok, 1) << text;
            EXPECT_EQ(value, expected) << text << " radix " << radix;
        }
    }
}

TEST(NumFormat, WritesDigitsWithLeadingZeroOutsideRadixTen) {
    struct Case {
        Dword value;
        Dword radix;
        const char* text;
    } cases[] = {
        {255, 16, "0FF"},
        {255, 10, "255"},
        {0, 10, "0"},
        {0, 16, "00"},
        {5, 2, "0101"},
        {35, 36, "0Z"},
        {0xFFFFFFFF, 10, "4294967295"},
        {0xFFFFFFFF, 2, "011111111111111111111111111111111"},
        {7, 1, ""},  // no radix below 2 or above 36
        {7, 0, ""},
        {7, 37, ""},
    };
    for (const Case& c : cases) {
        TestBuffer out("", 40, '#');
        NumFormat(c.value, c.radix, out.str());
        EXPECT_EQ(out.text(), c.text) << c.value << " radix " << c.radix;
        EXPECT_EQ(out.bytes[std::string(c.text).size() + 1], '#') << "CR alone, no NUL";
    }
}

TEST(NumFormat, KeepsTheLeadingCharactersInASmallBuffer) {
    TestBuffer out("", 4, '#');
    NumFormat(123456, 10, out.str());
    EXPECT_EQ(out.raw(), "123\r");
}

TEST(NumGroupDigits, PutsADotBeforeEveryThreeFromTheEnd) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1", "1"},           {"123", "123"},           {"1234", "1.234"},    {"123456", "123.456"},
        {"1234567", "1.234.567"}, {"0FFFF", "0F.FFF"}, {"", ""},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.in, 20);
        NumGroupDigits(s.str());
        EXPECT_EQ(s.text(), c.out) << c.in;
    }
}

TEST(NumFormatGrouped, FormatsThenGroups) {
    struct Case {
        Dword value;
        Dword radix;
        const char* text;
    } cases[] = {
        {1234567, 10, "1.234.567"},
        {999, 10, "999"},
        {1000, 10, "1.000"},
        {65535, 16, "0F.FFF"},
        {0xFFFFFFFF, 10, "4.294.967.295"},
        {0xFFFFFFFF, 2, "011.111.111.111.111.111.111.111.111.111.111"},
    };
    for (const Case& c : cases) {
        TestBuffer out("", 44, '#');
        NumFormatGrouped(c.value, c.radix, out.str());
        EXPECT_EQ(out.text(), c.text) << c.value << " radix " << c.radix;
    }
}

TEST(NumFormatGrouped, StaysInsideASmallBuffer) {
    TestBuffer out("", 6, '#');
    NumFormatGrouped(1234567, 10, out.str());
    EXPECT_EQ(out.bytes.back(), CR);
    EXPECT_EQ(out.text().substr(0, 2), "12");
}

TEST(NumUngroup, RemovesEveryDotAndLeavesCrBehind) {
    struct Case {
        const char* in;
        std::string raw;
    } cases[] = {
        {"1.234.567", "1234567\r\r\r##"},
        {"1..2", "12\r\r\r#######"},
        {"123", "123\r########"},
    };
    for (const Case& c : cases) {
        TestBuffer s(c.in, 12);
        NumUngroup(s.str());
        EXPECT_EQ(s.raw(), c.raw) << c.in;
    }
}

}  // namespace
