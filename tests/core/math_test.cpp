#include <gtest/gtest.h>

#include <cstdint>

#include "core/math.h"

namespace {

TEST(MathTest, Div16) {
    struct Case { Word dividend, divisor, quotient, remainder; } cases[] = {
        {7, 2, 3, 1}, {5, 7, 0, 5}, {0xFFFF, 1, 0xFFFF, 0}, {0xFFFF, 0x100, 0xFF, 0xFF},
        {9, 0, 0, 9},  // no answer: the dividend comes back as the remainder
    };
    for (const Case& c : cases) {
        Word q = 1, r = 1;
        MathDiv16(c.dividend, c.divisor, q, r);
        EXPECT_EQ(q, c.quotient) << c.dividend << "/" << c.divisor;
        EXPECT_EQ(r, c.remainder) << c.dividend << "/" << c.divisor;
    }
}

TEST(MathTest, Div32) {
    struct Case { Dword dividend, divisor, quotient, remainder; } cases[] = {
        {0xFFFFFFFF, 0x10, 0x0FFFFFFF, 0x0F}, {100, 7, 14, 2}, {0x12345678, 0x12345678, 1, 0}, {3, 0xFFFFFFFF, 0, 3},
        {9, 0, 0, 9},
    };
    for (const Case& c : cases) {
        Dword q = 1, r = 1;
        MathDiv32(c.dividend, c.divisor, q, r);
        EXPECT_EQ(q, c.quotient) << c.dividend << "/" << c.divisor;
        EXPECT_EQ(r, c.remainder) << c.dividend << "/" << c.divisor;
    }
}

TEST(MathTest, PadToGivesAWholeStepForAMultiple) {
    struct Case { Word value, step, pad; } cases[] = {
        {10, 8, 6}, {16, 8, 8}, {0, 8, 8}, {0xFFFF, 0x1000, 1}, {5, 1, 1}, {3, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MathPadTo(c.value, c.step), c.pad) << c.value << "," << c.step;
}

TEST(MathTest, PowerWrapsModulo2To32) {
    struct Case { Dword base; Word exponent; Dword result; } cases[] = {
        {16, 0, 1}, {0, 0, 1}, {0, 5, 0}, {16, 3, 4096}, {2, 32, 0}, {2, 31, 0x80000000}, {10, 10, 0x540BE400}, {3, 1, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(MathPower(c.base, c.exponent), c.result) << c.base << "^" << c.exponent;
}

TEST(MathTest, CentreWrapsAndRoundsDown) {
    struct Case { Word origin, end, length, result; } cases[] = {
        {0, 79, 20, 29}, {10, 20, 5, 12}, {0, 79, 0, 39},
        {0, 0, 1, 0x7FFF},      // the difference wraps to FFFFh before the halving
        {0xFFFF, 2, 0, 0},      // the sum wraps to 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathCentre(c.origin, c.end, c.length), c.result) << c.origin << "," << c.end << "," << c.length;
}

TEST(MathTest, Mul64GivesTheFullProductAndLeavesItInTheScratch) {
    struct Case { Dword a, b; } cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF}, {0x10000, 0x10000}, {0, 0xFFFFFFFF}, {1, 0xDEADBEEF},
        {0x12345678, 0x9ABCDEF0}, {0x0001FFFF, 0xFFFF0001}, {0xFFFF, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        const std::uint64_t product = std::uint64_t{c.a} * c.b;
        Dword high = 7, low = 7;
        MathMul64(c.a, c.b, high, low);
        EXPECT_EQ(high, static_cast<Dword>(product >> 32)) << std::hex << c.a << "*" << c.b;
        EXPECT_EQ(low, static_cast<Dword>(product)) << std::hex << c.a << "*" << c.b;
        for (int w = 0; w < 4; ++w) EXPECT_EQ(mulScratch[w], static_cast<Word>(product >> (16 * w))) << w;
    }
}

TEST(MathTest, Mul64SpecialValues) {
    Dword high, low;
    MathMul64(0xFFFFFFFF, 0xFFFFFFFF, high, low);
    EXPECT_EQ(high, 0xFFFFFFFEu);
    EXPECT_EQ(low, 1u);
    MathMul64(0x10000, 0x10000, high, low);
    EXPECT_EQ(high, 1u);
    EXPECT_EQ(low, 0u);
}

}  // namespace
