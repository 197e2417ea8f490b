// CMOS clock and calendar text.
#include "devices/clock_calendar.h"

#include "pc/pc.h"

const Byte monthNames[12][11] = {
    "JANUARY\r", "FEBRUARY\r", "MARCH\r", "APRIL\r", "MAY\r", "JUNE\r",
    "JULY\r", "AUGUST\r", "SEPTEMBER\r", "OCTOBER\r", "NOVEMBER\r", "DECEMBER\r",
};

const Byte weekdayNames[7][11] = {
    "TUESDAY\r", "WEDNESDAY\r", "THURSDAY\r", "FRIDAY\r", "SATURDAY\r", "SUNDAY\r", "MONDAY\r",
};

const Byte daysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

const Word ClkIndexPort = 0x70;
const Word ClkDataPort = 0x71;
const Word ClkDelayPort = 0x80;  // the POST code port: a write there is the I/O delay

const Byte ClkSeconds = 0x00;
const Byte ClkMinutes = 0x02;
const Byte ClkHours = 0x04;
const Byte ClkDay = 0x07;
const Byte ClkMonth = 0x08;
const Byte ClkYear = 0x09;
const Byte ClkStatusA = 0x0A;
const Byte ClkStatusB = 0x0B;

const Byte ClkUpdateInProgress = 0x80;
const Byte ClkBinaryMode = 0x04;
const Byte ClkHours24 = 0x02;
const Byte ClkHoursPm = 0x80;

// An update keeps its bit up for under 2 ms; a clock that never lowers it
// is read anyway after this many looks.
const Word ClkUpdateWaitLimit = 0xFFFF;
// Reads until two agree; an update lands between two reads at most once.
const Word ClkReadTries = 4;

// A register value in the clock's data mode, as a plain number.
Dword ClkDecode(Byte value, Byte statusB) {
    if (statusB & ClkBinaryMode) return value;
    return Dword{value} / 16 * 10 + value % 16;
}

// 12-hour mode gives 12, 1, ..., 11 with bit 7 for the afternoon.
Dword ClkDecodeHours(Byte value, Byte statusB) {
    if (statusB & ClkHours24) return ClkDecode(value, statusB);
    const Dword hour12 = ClkDecode(static_cast<Byte>(value & ~ClkHoursPm), statusB) % 12;
    return (value & ClkHoursPm) ? hour12 + 12 : hour12;
}

void ClkWaitUpdate() {
    for (Word look = 0; look < ClkUpdateWaitLimit; ++look) {
        if (!(ClkReadRegister(ClkStatusA) & ClkUpdateInProgress)) return;
    }
}

// Three registers read in the given order after any update is over, again
// until two reads in a row agree, so that no value comes from either side of
// an update (a second or a year apart).
void ClkReadSteady(Byte first, Byte second, Byte third, Byte values[3]) {
    ClkWaitUpdate();
    values[0] = ClkReadRegister(first);
    values[1] = ClkReadRegister(second);
    values[2] = ClkReadRegister(third);
    for (Word tries = 0; tries < ClkReadTries; ++tries) {
        ClkWaitUpdate();
        const Byte a = ClkReadRegister(first);
        const Byte b = ClkReadRegister(second);
        const Byte c = ClkReadRegister(third);
        const Word same = a == values[0] && b == values[1] && c == values[2];
        values[0] = a;
        values[1] = b;
        values[2] = c;
        if (same) return;
    }
}

Word ClkIsFieldEnd(Byte c) {
    return c == '/' || c == ':' || c == CR;
}

Byte ClkDigitValue(Byte c) {
    return static_cast<Byte>(c - 0x30);
}

// Length of a CR-ended text, bounded by its buffer.
Word ClkTextLength(CStr text) {
    Word length = 0;
    while (length < text.size && text.at[length] != CR) ++length;
    return length;
}

// One field from offset at: one digit when a separator or the CR follows its
// first, else two. at moves past the field and its separator, never past
// the CR; a field that would begin at the CR is 0.
Word ClkParseField(CStr text, Word length, Word& at) {
    if (at >= length) return 0;
    const Byte first = StrGet(text, at);
    const Byte second = StrGet(text, at + 1u);
    Word value = ClkDigitValue(first);
    Word width = 1;
    if (!ClkIsFieldEnd(second)) {
        value = static_cast<Word>(value * 10 + ClkDigitValue(second));
        width = 2;
    }
    at = static_cast<Word>(at + width + 1u < length ? at + width + 1u : length);
    return value;
}

Dword ClkFullYear(Word year) {
    return year < 80 ? 2000u + year : 1900u + year;
}

void ClkPut(Str out, Word& at, Byte b) {
    StrPut(out, at, b);
    ++at;
}

// Decimal with at least two digits.
void ClkPutNumber(Str out, Word& at, Dword value) {
    Byte digits[10];
    Word count = 0;
    do {
        digits[count++] = static_cast<Byte>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (count == 1) digits[count++] = '0';
    while (count > 0) ClkPut(out, at, digits[--count]);
}

// Three numbers with a separator between them.
void ClkPutFields(Str out, Word& at, Dword first, Dword second, Dword third, Byte separator) {
    ClkPutNumber(out, at, first);
    ClkPut(out, at, separator);
    ClkPutNumber(out, at, second);
    ClkPut(out, at, separator);
    ClkPutNumber(out, at, third);
}

// A name of a CR-ended table row, without its CR.
void ClkPutName(Str out, Word& at, const Byte* name) {
    for (Word i = 0; name[i] != CR; ++i) ClkPut(out, at, name[i]);
}

Word ClkIsMonth(Dword month) {
    return month >= 1 && month <= 12;
}

}  // namespace

Byte ClkReadRegister(Byte index) {
    pc::out8(ClkIndexPort, static_cast<Byte>(index & 0x7F));  // NMI left enabled
    pc::out8(ClkDelayPort, 0);
    return pc::in8(ClkDataPort);
}

void ClkReadDate(Dword& day, Dword& month, Word& year) {
    Byte values[3];
    ClkReadSteady(ClkYear, ClkMonth, ClkDay, values);
    const Byte statusB = ClkReadRegister(ClkStatusB);
    year = static_cast<Word>(ClkDecode(values[0], statusB));
    month = ClkDecode(values[1], statusB);
    day = ClkDecode(values[2], statusB);
}

void ClkReadTime(Dword& hours, Dword& minutes, Dword& seconds) {
    Byte values[3];
    ClkReadSteady(ClkSeconds, ClkMinutes, ClkHours, values);
    const Byte statusB = ClkReadRegister(ClkStatusB);
    seconds = ClkDecode(values[0], statusB);
    minutes = ClkDecode(values[1], statusB);
    hours = ClkDecodeHours(values[2], statusB);
}

void ClkParseFields(CStr text, Word& first, Word& second, Word& last) {
    const Word length = ClkTextLength(text);
    Word at = 0;
    first = ClkParseField(text, length, at);
    second = ClkParseField(text, length, at);
    // The last field is the text's last two characters, or its last alone
    // when a separator comes before it: a four-digit year gives two digits.
    last = 0;
    if (length == 0) return;
    const Byte end = StrGet(text, length - 1u);
    if (length == 1 || ClkIsFieldEnd(StrGet(text, length - 2u))) {
        last = ClkDigitValue(end);
        return;
    }
    last = static_cast<Word>(ClkDigitValue(StrGet(text, length - 2u)) * 10 + ClkDigitValue(end));
}

void ClkFormatDate(Dword day, Dword month, Word year, Str out) {
    Word at = 0;
    ClkPutFields(out, at, day, month, ClkFullYear(year), '/');
    ClkPut(out, at, CR);
    ClkPut(out, at, 0);
}

// A month outside 1 to 12 has no name; its number stands in its place.
void ClkFormatDateLong(Dword day, Dword month, Word year, Str out) {
    Word at = 0;
    ClkPutNumber(out, at, day);
    ClkPut(out, at, '/');
    if (ClkIsMonth(month)) {
        ClkPutName(out, at, monthNames[month - 1]);
    } else {
        ClkPutNumber(out, at, month);
    }
    ClkPut(out, at, '/');
    ClkPutNumber(out, at, ClkFullYear(year));
}

Dword ClkFormatTime(Dword hours, Dword minutes, Dword seconds, Str out) {
    Word at = 0;
    ClkPutFields(out, at, hours, minutes, seconds, ':');
    return hours * 3600 + minutes * 60 + seconds;
}

// Every fourth year from 1980 is a leap year, right for 1980 to 2079. The
// months before the given one are at most the twelve of the table; a month
// of 0 counts as January.
Dword ClkDayNumber(Dword day, Dword month, Word year) {
    const Dword y = ClkFullYear(year) - 1980;
    Dword leapDays = y / 4 + 1;
    if (y % 4 == 0 && month <= 2) --leapDays;
    Dword monthDays = 0;
    for (Dword m = 1; m < month && m <= 12; ++m) monthDays += daysPerMonth[m - 1];
    return 365 * y + leapDays + monthDays + day;
}

// (day number - 1) mod 7, counted so that day 0 is the Monday before day 1.
void ClkWeekdayName(Dword day, Dword month, Word year, Str out) {
    const Dword index = (ClkDayNumber(day, month, year) % 7 + 6) % 7;
    Word at = 0;
    ClkPutName(out, at, weekdayNames[index]);
    ClkPut(out, at, CR);
}
