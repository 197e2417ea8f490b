// Clock and calendar: the CMOS reads (with updates and roll-overs under way),
// the field parser, the three text forms, day numbers and weekday names.
#include <gtest/gtest.h>

#include <string>

#include "devices/clock_calendar.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

using pc::CmosClock;

// year holds two digits, as the clock read gives it: 2007 is 7, 1999 is 99 and 2000 is 0.
struct Date {
    Dword day = 0, month = 0;
    Word year = 0;
};
struct Time {
    Dword hours = 0, minutes = 0, seconds = 0;
};

Date ReadDate() {
    Date d;
    ClkReadDate(d.day, d.month, d.year);
    return d;
}

Time ReadTime() {
    Time t;
    ClkReadTime(t.hours, t.minutes, t.seconds);
    return t;
}

// The EXPECT checks do not stop at a failure, so one wrong field still lets the other two be
// reported.
void ExpectDate(const Date& d, Dword day, Dword month, Word year) {
    EXPECT_EQ(d.day, day);
    EXPECT_EQ(d.month, month);
    EXPECT_EQ(d.year, year);
}

void ExpectTime(const Time& t, Dword hours, Dword minutes, Dword seconds) {
    EXPECT_EQ(t.hours, hours);
    EXPECT_EQ(t.minutes, minutes);
    EXPECT_EQ(t.seconds, seconds);
}

class ClockRead : public ::testing::Test {
protected:
    pc::Machine m;
    // Declared after m, so that the machine exists before it is bound and outlives the binding.
    pc::Bind bind{m};
    CmosClock& cmos() { return m.ports.cmos; }
    void setStatusB(std::uint8_t value) {
        // The index port selects the register that the next access to the data port reaches, so
        // this write must come first.
        pc::out8(CmosClock::IndexPort, CmosClock::StatusB);
        pc::out8(CmosClock::DataPort, value);
    }
};

TEST_F(ClockRead, BcdRegistersGiveTheirDecimalValues) {
    // Year, month, day, hours, minutes, seconds. The raw seconds register reads 0x59, the BCD form
    // of 59, while ReadTime gives the number 59.
    cmos().set({2007, 3, 5, 7, 12, 59});
    EXPECT_EQ(ClkReadRegister(0x00), 0x59);
    EXPECT_EQ(ClkReadRegister(0x02), 0x12);
    EXPECT_EQ(ClkReadRegister(0x04), 0x07);
    ExpectTime(ReadTime(), 7, 12, 59);
    ExpectDate(ReadDate(), 5, 3, 7);
}

TEST_F(ClockRead, BinaryAndTwelveHourModesAreHonoured) {
    struct Case {
        std::uint8_t statusB;
        int hour;
    };
    // In status B, bit 0x04 selects binary registers and bit 0x02 the 24-hour form. With 0x02
    // clear, hours 0 and 12 both show as 12 and differ in the PM bit 0x80 alone; hour 13 in binary
    // is 0x81. Each case must come back as the 24-hour value that was set.
    const Case cases[] = {{0x00, 0}, {0x00, 12}, {0x00, 23}, {0x04, 0}, {0x04, 13}, {0x06, 23}, {0x02, 9}};
    for (const Case& c : cases) {
        cmos().set({1999, 12, 31, c.hour, 58, 47});
        setStatusB(c.statusB);
        // The cast makes the trace print a number; a uint8_t would print as a character.
        SCOPED_TRACE(int(c.statusB));
        ExpectTime(ReadTime(), Dword(c.hour), 58, 47);
        ExpectDate(ReadDate(), 31, 12, 99);
    }
}

TEST_F(ClockRead, AnUpdateInProgressIsWaitedOut) {
    // With the seconds at 59, the completed update carries into the minutes, so a read that did
    // not wait would show in two fields.
    cmos().set({2026, 6, 1, 10, 20, 59});
    cmos().holdUpdate(5);
    ExpectTime(ReadTime(), 10, 21, 0);  // the update that was under way has completed
}

TEST_F(ClockRead, ADateNeverMixesTwoYears) {
    cmos().set({1999, 12, 31, 23, 59, 59});
    cmos().rollOverAfter(1);  // between the year and the month
    // Mixing the year from before the roll-over with the month and day from after it would give
    // 1/1/99. All three must belong to the same moment.
    ExpectDate(ReadDate(), 1, 1, 0);
}

TEST_F(ClockRead, ATimeNeverMixesTwoSeconds) {
    cmos().set({2000, 1, 1, 9, 59, 59});
    cmos().rollOverAfter(2);  // after the seconds and the minutes
    // Seconds and minutes from before with the hour from after would give 10:59:59, almost an hour
    // wrong.
    ExpectTime(ReadTime(), 10, 0, 0);
}

// last comes from the end of the text, not from a third field: 1999 gives 99, and the lone 7 is
// both first and last, with second 0.
struct Fields {
    const char* text;
    Word first, second, last;
};

class ParseFields : public ::testing::TestWithParam<Fields> {};

TEST_P(ParseFields, GivesTheThreeFields) {
    const Fields& f = GetParam();
    Byte buffer[16];
    const std::string text = std::string(f.text) + '\r';
    std::copy(text.begin(), text.end(), buffer);
    // A preset that no case expects, so a field left unwritten fails even where 0 is the right
    // answer.
    Word first = 0xAAAA, second = 0xAAAA, last = 0xAAAA;
    ClkParseFields(CStr(buffer, static_cast<Word>(text.size())), first, second, last);
    EXPECT_EQ(first, f.first);
    EXPECT_EQ(second, f.second);
    EXPECT_EQ(last, f.last);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseFields,
                         ::testing::Values(Fields{"25/12/1999", 25, 12, 99}, Fields{"9/5/07", 9, 5, 7},
                                           Fields{"1/2/3", 1, 2, 3}, Fields{"23:59:58", 23, 59, 58},
                                           Fields{"12:5:1", 12, 5, 1},
                                           // fewer fields: nothing is read past the CR
                                           Fields{"7", 7, 0, 7}, Fields{"", 0, 0, 0}, Fields{"31/1", 31, 1, 1}));

TEST(ParseFieldsBounds, AnUnterminatedTextStopsAtItsBuffer) {
    // No CR here: the size 4 given to CStr is the one thing that marks the end.
    const Byte text[] = {'1', '2', '/', '0'};
    Word first = 0, second = 0, last = 0;
    ClkParseFields(CStr(text, 4), first, second, last);
    EXPECT_EQ(first, 12u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(last, 0u);  // '/' then '0': the last character alone
}

// A date and the text an operation writes for it.
struct DateText {
    Dword day, month;
    Word year;
    const char* text;
};

// Takes an explicit length, so NULs, CRs and fill bytes are compared too instead of ending the
// string.
std::string Bytes(const Byte* b, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(b), n);
}

TEST(FormatDate, WritesDayMonthAndFullYearThenCrAndNul) {
    // Two-digit years from 80 belong to the 1900s and lower ones to the 2000s, hence 79 as 2079
    // beside 80 as 1980. Numbers are padded to two digits but not cut or range-checked: month 123
    // keeps its three.
    const DateText cases[] = {{5, 3, 7, "05/03/2007"}, {31, 12, 99, "31/12/1999"}, {1, 1, 79, "01/01/2079"},
                              {1, 1, 80, "01/01/1980"}, {0, 123, 0, "00/123/2000"}};
    for (const DateText& c : cases) {
        Byte out[16];
        std::fill(std::begin(out), std::end(out), 0xEE);
        ClkFormatDate(c.day, c.month, c.year, StrOf(out));
        const std::size_t n = std::string(c.text).size();
        EXPECT_EQ(Bytes(out, n), c.text);
        EXPECT_EQ(out[n], CR);
        EXPECT_EQ(out[n + 1], 0);
        // The fill byte survives just past the NUL, so the operation wrote nothing beyond it.
        EXPECT_EQ(out[n + 2], 0xEE);
    }
}

TEST(FormatDate, ASmallBufferIsNeverOverrun) {
    Byte out[6] = {0, 0, 0, 0, 0, 0};
    // The Str admits 4 of the 6 bytes. The text stops at "05/0" with no room for CR or NUL, and
    // the last two bytes must keep their zeros.
    ClkFormatDate(5, 3, 7, Str{out, 4});
    EXPECT_EQ(Bytes(out, 6), std::string("05/0\0\0", 6));
}

TEST(FormatDateLong, WritesTheMonthNameAndNoTerminator) {
    const DateText cases[] = {{5, 3, 7, "05/MARCH/2007"}, {30, 9, 85, "30/SEPTEMBER/1985"},
                              {1, 12, 0, "01/DECEMBER/2000"},
                              // a month without a name: its number instead
                              {1, 0, 0, "01/00/2000"}, {1, 13, 0, "01/13/2000"}};
    for (const DateText& c : cases) {
        Byte out[24];
        // The long form adds no line end, so the CR found after the text is this fill; a NUL or a
        // stray character there would show.
        std::fill(std::begin(out), std::end(out), CR);
        ClkFormatDateLong(c.day, c.month, c.year, StrOf(out));
        const std::size_t n = std::string(c.text).size();
        EXPECT_EQ(Bytes(out, n), c.text);
        EXPECT_EQ(out[n], CR);
        EXPECT_EQ(out[n + 1], CR);
    }
}

TEST(FormatTime, WritesTheTimeAndGivesTheSecondsOfTheDay) {
    Byte out[12];
    std::fill(std::begin(out), std::end(out), 0xEE);
    // 9 * 3600 + 5 * 60 + 3 = 32703.
    EXPECT_EQ(ClkFormatTime(9, 5, 3, StrOf(out)), 32703u);
    // The ninth byte is still the fill: no terminator follows the eight characters.
    EXPECT_EQ(Bytes(out, 9), "09:05:03\xEE");
    EXPECT_EQ(ClkFormatTime(23, 59, 59, StrOf(out)), 86399u);
    EXPECT_EQ(Bytes(out, 8), "23:59:59");
}

TEST(DayNumber, CountsFromTheFirstOfJanuary1980) {
    struct Case {
        Dword day, month;
        Word year;
        Dword number;
    };
    // Day 1 is 1 January 1980 itself. 1 January 2000 is 20 * 365 days, plus 5 leap days (1980 to
    // 1996), plus 1: 7306. Month 0 adds no month lengths, while 13 and 255 both add the whole 366
    // days of 1980, giving 367.
    const Case cases[] = {{1, 1, 80, 1},    {29, 2, 80, 60},  {1, 3, 80, 61},     {1, 1, 81, 367},
                          {1, 1, 0, 7306},  {29, 2, 0, 7365}, {31, 12, 79, 36525},
                          // months outside the table count at most its twelve
                          {1, 0, 80, 1},    {1, 13, 80, 367}, {1, 255, 80, 367}};
    for (const Case& c : cases)
        EXPECT_EQ(ClkDayNumber(c.day, c.month, c.year), c.number) << c.day << '/' << c.month << '/' << c.year;
}

TEST(WeekdayName, NamesTheWeekdayWithItsCr) {
    // The names agree with the day number modulo 7, where 0 is Monday: 7 January 1980 is day 7,
    // remainder 0, and 1 January 2000 is day 7306, remainder 5, a Saturday.
    const DateText cases[] = {{1, 1, 80, "TUESDAY\r"},   {1, 1, 0, "SATURDAY\r"}, {31, 12, 99, "FRIDAY\r"},
                              {1, 1, 27, "FRIDAY\r"},    {6, 1, 80, "SUNDAY\r"},  {7, 1, 80, "MONDAY\r"},
                              {0, 1, 80, "MONDAY\r"}};  // day 0, the Monday before the first
    for (const DateText& c : cases) {
        Byte out[12];
        std::fill(std::begin(out), std::end(out), 0xEE);
        ClkWeekdayName(c.day, c.month, c.year, StrOf(out));
        const std::size_t n = std::string(c.text).size();
        EXPECT_EQ(Bytes(out, n), c.text);
        // The name ends with its CR and no NUL follows.
        EXPECT_EQ(out[n], 0xEE);
    }
}

TEST(ClockTexts, FromTheSetClockBeforeAndAfter2000) {
    pc::Machine m;
    pc::Bind bind(m);
    struct Case {
        pc::CmosDateTime time;
        const char *date, *dateLong, *clock;
    };
    // One year on each side of the century: the clock read reduces them to 99 and 27, and the
    // formatters must restore 1999 and 2027.
    const Case cases[] = {{{1999, 12, 31, 23, 59, 58}, "31/12/1999", "31/DECEMBER/1999", "23:59:58"},
                          {{2027, 1, 1, 9, 4, 0}, "01/01/2027", "01/JANUARY/2027", "09:04:00"}};
    for (const Case& c : cases) {
        m.ports.cmos.set(c.time);
        const Date d = ReadDate();
        const Time t = ReadTime();
        Byte out[24];
        std::fill(std::begin(out), std::end(out), CR);
        ClkFormatDate(d.day, d.month, d.year, StrOf(out));
        EXPECT_EQ(Bytes(out, 10), c.date);
        // Refilled because the long date relies on the fill for the CR compared after it.
        std::fill(std::begin(out), std::end(out), CR);
        ClkFormatDateLong(d.day, d.month, d.year, StrOf(out));
        EXPECT_EQ(Bytes(out, std::string(c.dateLong).size() + 1), std::string(c.dateLong) + '\r');
        // No refill is needed here, as the check covers just the eight characters written.
        ClkFormatTime(t.hours, t.minutes, t.seconds, StrOf(out));
        EXPECT_EQ(Bytes(out, 8), c.clock);
    }
}

}  // namespace
