// Digit-string arithmetic, its work slots and its out-of-range inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/big.h"
#include "str_test_buffer.h"

namespace {

// Checks arithmetic on digit strings that end with CR, in bases 2 to 36. An operation leaves its
// text in the shared resultBuffer, may use lineBuffer on the way and keeps intermediate values in
// fixed slots, which must be back at their presets when it returns, after failures too. The tests
// therefore run a case, read the shared result and then look at the work areas. Input that is out
// of range, or a result that does not fit, gives an empty result.
std::vector<Byte> Slot(const Byte* slot) { return std::vector<Byte>(slot, slot + BigSlotSize); }

// Builds the full image of a slot: the text, then CR to the end. The text must be shorter than the
// slot.
std::vector<Byte> SlotText(const std::string& text) {
    std::vector<Byte> bytes(BigSlotSize, CR);
    for (std::size_t i = 0; i < text.size(); i++) bytes[i] = static_cast<Byte>(text[i]);
    return bytes;
}

// Taken while the program's data is set up, before any operation ran.
const std::vector<Byte> slotsAtStart[] = {Slot(bigRunningSum),     Slot(bigProductSum), Slot(bigMultiplierText),
                                          Slot(bigPartialProduct), Slot(bigTwoPow32),   Slot(bigLowText)};

std::string Result() { return TextOf(StrOf(resultBuffer)); }

// Every operation leaves the slots at their presets.
void ExpectSlotsAtPresets(const std::string& what) {
    EXPECT_EQ(TextOf(StrOf(bigRunningSum)), "0") << what;
    EXPECT_EQ(TextOf(StrOf(bigProductSum)), "0") << what;
    // A CR in the first byte makes the slot an empty text. What lies behind it is not compared
    // here, unlike in the test of the initial presets, which compares whole slots.
    EXPECT_EQ(bigMultiplierText[0], CR) << what;
    EXPECT_EQ(bigPartialProduct[0], CR) << what;
    EXPECT_EQ(bigLowText[0], CR) << what;
    EXPECT_EQ(TextOf(StrOf(bigTwoPow32)), "4294967296") << what;
}

// The result and its CR, then CR up to the 250 bytes cleared before it.
void ExpectResult(const std::string& expected, const std::string& what) {
    EXPECT_EQ(Result(), expected) << what;
    // Starts at the byte after the last digit and so covers the closing CR. For a result of 250
    // digits or more the loop checks nothing, and the CR needs a check of its own.
    for (std::size_t i = expected.size(); i < 250; i++) ASSERT_EQ(resultBuffer[i], CR) << what << " byte " << i;
}

void ExpectLineBufferCleared(const std::string& what) {
    for (std::size_t i = 0; i < 250; i++) ASSERT_EQ(lineBuffer[i], CR) << what << " byte " << i;
}

// Fills both buffers with a character that is neither a digit nor CR, so the checks afterwards
// pass only if the operation itself cleared them.
void DirtyWorkBuffers() {
    for (Byte& b : resultBuffer) b = '#';
    for (Byte& b : lineBuffer) b = '#';
}

TEST(BigSlots, HoldTheirPresetsBeforeTheRun) {
    // Compares the copies taken at start-up, not the live slots, so the outcome does not depend on
    // which tests ran earlier.
    EXPECT_EQ(slotsAtStart[0], SlotText("0"));
    EXPECT_EQ(slotsAtStart[1], SlotText("0"));
    EXPECT_EQ(slotsAtStart[2], SlotText(""));
    EXPECT_EQ(slotsAtStart[3], SlotText(""));
    EXPECT_EQ(slotsAtStart[4], SlotText("4294967296"));
    EXPECT_EQ(slotsAtStart[5], SlotText(""));
}

// The order is 0 for equal, 1 when the first is greater and 2 when the second is. Among texts of
// equal length the character code decides, which puts A, 41h, above 9, 39h, as digits beyond 9
// require.
TEST(BigCompare, OrdersByLengthThenCharacterCode) {
    struct Case {
        const char* a;
        const char* b;
        Word order;
    } cases[] = {
        {"12", "9", 1}, {"ABC", "ABD", 2}, {"5", "5", 0},  {"9", "12", 2},  {"A", "9", 1},
        {"05", "9", 2},  // leading zeros are read past
        {"000", "0", 0}, {"", "0", 0},     {"", "1", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(BigCompare(Text(c.a).cstr(), Text(c.b).cstr()), c.order) << c.a << " " << c.b;
}

struct BinaryCase {
    const char* a;
    const char* b;
    Dword base;
    const char* result;
};

// The sum is as long as the longer operand, plus one digit for a last carry. In base 36 Z is 35,
// so Z + 1 gives 0 and a carry: 10.
TEST(BigAdd, AddsDigitByDigit) {
    const BinaryCase cases[] = {
        {"999", "1", 10, "1000"}, {"0", "0", 10, "0"},  {"FF", "1", 16, "100"}, {"1", "999", 10, "1000"},
        {"1", "1", 2, "10"},      {"Z", "1", 36, "10"}, {"123", "877", 10, "1000"},
        {"007", "1", 10, "008"},  // leading zeros stay
        {"", "5", 10, "5"},       // an empty operand reads as 0
    };
    for (const BinaryCase& c : cases) {
        std::string what = std::string(c.a) + " + " + c.b + " base " + std::to_string(c.base);
        DirtyWorkBuffers();
        // The temporary texts live until the end of the full expression, so the pointers stay
        // valid during the call.
        BigAdd(Text(c.a).cstr(), Text(c.b).cstr(), c.base);
        ExpectResult(c.result, what);
        ExpectLineBufferCleared(what);
        ExpectSlotsAtPresets(what);
    }
}

// When the second operand is greater, the result is the difference the other way round with a
// minus sign: 3 - 10 gives -7. In base 36, Z0 - 1 borrows: the last digit becomes Z and the first
// drops to Y. Unlike sums, differences carry no leading zeros.
TEST(BigSubtract, SubtractsWithBorrowAndSign) {
    const BinaryCase cases[] = {
        {"1000", "1", 10, "999"}, {"5", "5", 10, "0"},    {"3", "10", 10, "-7"},  {"100", "1", 16, "FF"},
        {"A0", "1", 16, "9F"},    {"1", "1000", 10, "-999"}, {"10", "1", 2, "1"}, {"Z0", "1", 36, "YZ"},
        {"05", "9", 10, "-4"},  // leading zeros are read past
        {"10", "010", 10, "0"},   {"", "3", 10, "-3"},
    };
    for (const BinaryCase& c : cases) {
        std::string what = std::string(c.a) + " - " + c.b + " base " + std::to_string(c.base);
        DirtyWorkBuffers();
        BigSubtract(Text(c.a).cstr(), Text(c.b).cstr(), c.base);
        ExpectResult(c.result, what);
        ExpectLineBufferCleared(what);
        ExpectSlotsAtPresets(what);
    }
}

struct CountCase {
    const char* a;
    Dword n;
    Dword base;
    const char* result;
};

TEST(BigMulCount, AddsCountTimes) {
    // A count of zero must leave 0, not an empty text, since the empty text stands for failure.
    const CountCase cases[] = {{"12", 0, 10, "0"}, {"12", 3, 10, "36"}, {"F", 2, 16, "1E"}, {"0", 5, 10, "0"}};
    for (const CountCase& c : cases) {
        std::string what = std::string(c.a) + " x " + std::to_string(c.n) + " base " + std::to_string(c.base);
        BigMulCount(Text(c.a).cstr(), c.n, c.base);
        ExpectResult(c.result, what);
        ExpectSlotsAtPresets(what);
    }
}

TEST(BigMul, MultipliesByA32BitNumber) {
    // The multiplier is used as a text in the given base. In base 16 the number 16 is 10, and 5
    // times that comes out as 050, so a caller that wants the shortest form has to read past
    // leading zeros.
    const CountCase cases[] = {
        {"12", 34, 10, "408"},
        {"FF", 255, 16, "FE01"},
        {"0", 123, 10, "000"},  // at least as many digits as the multiplier text
        {"5", 16, 16, "050"},
        {"5", 1, 16, "05"},
        {"12", 0, 10, "0"},
        {"99", 99, 10, "9801"},
        {"4294967296", 4294967295u, 10, "18446744069414584320"},
        {"11", 3, 2, "1001"},
    };
    for (const CountCase& c : cases) {
        std::string what = std::string(c.a) + " x " + std::to_string(c.n) + " base " + std::to_string(c.base);
        DirtyWorkBuffers();
        BigMul(Text(c.a).cstr(), c.n, c.base);
        ExpectResult(c.result, what);
        ExpectLineBufferCleared(what);
        ExpectSlotsAtPresets(what);
    }
}

// The quotient is left in the result buffer and the remainder is returned through the reference.
// For 1234 by 7 the steps are 12 = 1 * 7 + 5, 53 = 7 * 7 + 4 and 44 = 6 * 7 + 2, giving 176 and 2.
// Zeros in front of the quotient are dropped, but those inside or at the end stay, as in 71 by 7.
// With the largest divisors a remainder times the base no longer fits 32 bits, and the result must
// still be right.
TEST(BigDiv, DividesWithRemainder) {
    struct Case {
        const char* a;
        Dword d;
        Dword base;
        const char* quotient;
        Dword remainder;
    } cases[] = {
        {"1234", 7, 10, "176", 2},
        {"5", 7, 10, "0", 5},
        {"7", 7, 10, "1", 0},
        {"71", 7, 10, "10", 1},
        {"123456789", 1000, 10, "123456", 789},
        {"0", 5, 10, "0", 0},
        {"429496729", 429496729, 10, "1", 0},
        // Divisors past 429496729 and other bases work as well.
        {"18446744073709551615", 4294967295u, 10, "4294967297", 0},
        {"99999999999", 4294967291u, 10, "23", 1215752306},
        {"FF", 16, 16, "F", 15},
        {"0123", 7, 10, "17", 4},
        {"", 3, 10, "0", 0},
    };
    for (const auto& c : cases) {
        std::string what = std::string(c.a) + " div " + std::to_string(c.d) + " base " + std::to_string(c.base);
        // Starts at a value that no case expects, so a remainder of 0 must really be stored.
        Dword remainder = 99;
        BigDiv(Text(c.a).cstr(), c.d, c.base, remainder);
        ExpectResult(c.quotient, what);
        EXPECT_EQ(remainder, c.remainder) << what;
        ExpectSlotsAtPresets(what);
    }
}

// The value is high * 4294967296 + low: 2 and 3 give 8589934592 + 3 = 8589934595. The slot with
// that factor must hold its decimal text again after a call in another base.
TEST(BigFormat64, WritesTheTextOfHighAndLow) {
    struct Case {
        Dword high;
        Dword low;
        Dword base;
        const char* text;
    } cases[] = {
        {1, 0, 10, "4294967296"},
        {0, 5, 10, "5"},
        {0, 0, 10, "0"},
        {0xFFFFFFFF, 0xFFFFFFFF, 10, "18446744073709551615"},
        {2, 3, 10, "8589934595"},
        {1, 0, 16, "100000000"},
        {0, 255, 16, "FF"},
        {0, 5, 2, "101"},
        {0xFFFFFFFF, 0xFFFFFFFF, 36, "3W5E11264SGSF"},
    };
    for (const auto& c : cases) {
        std::string what = std::to_string(c.high) + ":" + std::to_string(c.low) + " base " + std::to_string(c.base);
        DirtyWorkBuffers();
        BigFormat64(c.high, c.low, c.base);
        ExpectResult(c.text, what);
        ExpectLineBufferCleared(what);
        ExpectSlotsAtPresets(what);
    }
}

// A base outside 2 to 36 gives the empty result in every operation.
TEST(BigOutOfRange, BadBaseGivesEmptyResult) {
    // The neighbours of the valid range on both sides, then zero and the largest value.
    for (Dword base : {0u, 1u, 37u, 0xFFFFFFFFu}) {
        std::string what = "base " + std::to_string(base);
        Dword remainder = 99;
        BigAdd(Text("1").cstr(), Text("2").cstr(), base);
        ExpectResult("", what + " add");
        BigSubtract(Text("1").cstr(), Text("2").cstr(), base);
        ExpectResult("", what + " subtract");
        BigMulCount(Text("1").cstr(), 2, base);
        ExpectResult("", what + " mulcount");
        BigMul(Text("1").cstr(), 2, base);
        ExpectResult("", what + " mul");
        BigDiv(Text("1").cstr(), 2, base, remainder);
        ExpectResult("", what + " div");
        EXPECT_EQ(remainder, 0u);
        BigFormat64(0, 2, base);
        ExpectResult("", what + " format64");
        ExpectSlotsAtPresets(what);
    }
}

TEST(BigOutOfRange, DivisorZeroGivesEmptyResult) {
    Dword remainder = 99;
    BigDiv(Text("1234").cstr(), 0, 10, remainder);
    ExpectResult("", "div by 0");
    // A refused division also sets the remainder to 0, so the caller never sees its old value.
    EXPECT_EQ(remainder, 0u);
}

TEST(BigOutOfRange, ResultsThatDoNotFitGiveEmptyResult) {
    const std::string nines(BigDigitsMax, '9');
    // The sum needs 255 digits, one more than a result can have. With one nine less it is a 1 and
    // 253 zeros, which just fits.
    BigAdd(Text(nines).cstr(), Text("1").cstr(), 10);
    ExpectResult("", "254 nines + 1");
    BigAdd(Text(nines.substr(1)).cstr(), Text("1").cstr(), 10);
    ExpectResult("1" + std::string(BigDigitsMax - 1, '0'), "253 nines + 1");
    // This result is longer than the 250 bytes that the common check looks at, so its closing CR
    // is checked here.
    EXPECT_EQ(resultBuffer[BigDigitsMax], CR);

    // The minus sign takes one of the 254 places. A difference of 254 digits therefore fails,
    // while one of 253 digits fits together with its sign.
    BigSubtract(Text("1").cstr(), Text(nines).cstr(), 10);
    ExpectResult("", "no room for the sign");
    BigSubtract(Text("1").cstr(), Text(nines.substr(1)).cstr(), 10);
    ExpectResult("-" + nines.substr(2) + "8", "room for the sign");

    // 250 nines times 100000 has 255 digits. The slots are checked afterwards because giving up
    // midway must restore them as well.
    BigMul(Text(std::string(250, '9')).cstr(), 100000, 10);
    ExpectResult("", "product too long");
    ExpectSlotsAtPresets("product too long");
    BigMulCount(Text(nines).cstr(), 2, 10);
    ExpectResult("", "count product too long");
    ExpectSlotsAtPresets("count product too long");
}

TEST(BigOutOfRange, OperandsLongerThanAResultGiveEmptyResult) {
    // One digit more than a result can hold. The operand is refused for its length alone, even
    // where the operation would leave it unchanged.
    const std::string tooLong(BigDigitsMax + 1, '1');
    Dword remainder = 99;
    BigAdd(Text(tooLong).cstr(), Text("0").cstr(), 10);
    ExpectResult("", "add");
    BigSubtract(Text(tooLong).cstr(), Text("0").cstr(), 10);
    ExpectResult("", "subtract");
    BigMul(Text(tooLong).cstr(), 1, 10);
    ExpectResult("", "mul");
    BigDiv(Text(tooLong).cstr(), 1, 10, remainder);
    ExpectResult("", "div");
    EXPECT_EQ(BigCompare(Text(tooLong).cstr(), Text("1").cstr()), 1);  // compares write nothing
}

}  // namespace
