// The CMOS clock's date and time, dates and times typed as text, the two
// date forms and the time form, day numbers from 1 January 1980 and weekday
// names. A two-digit year below 80 stands for 20yy, from 80 on for 19yy.
#pragma once

#include "core/types.h"

// Each name ended by CR (a row holds the longest, nine letters, its CR and a NUL).
extern const Byte monthNames[12][11];
extern const Byte weekdayNames[7][11];  // from the weekday of 1 January 1980
extern const Byte daysPerMonth[12];     // February always 28

// Clock registers, read through ports 70h and 71h.
Byte ClkReadRegister(Byte index);
void ClkReadDate(Dword& day, Dword& month, Word& year);
void ClkReadTime(Dword& hours, Dword& minutes, Dword& seconds);

// Three fields of a date dd/mm/yy(yy) or a time hh:mm:ss.
void ClkParseFields(CStr text, Word& first, Word& second, Word& last);

// dd/mm/yyyy, then CR and NUL.
void ClkFormatDate(Dword day, Dword month, Word year, Str out);
// dd/MONTHNAME/yyyy, no terminator.
void ClkFormatDateLong(Dword day, Dword month, Word year, Str out);
// hh:mm:ss, no terminator; gives the seconds of the day.
Dword ClkFormatTime(Dword hours, Dword minutes, Dword seconds, Str out);

// 1 January 1980 is day 1.
Dword ClkDayNumber(Dword day, Dword month, Word year);
// The weekday's name with its CR.
void ClkWeekdayName(Dword day, Dword month, Word year, Str out);
