#pragma once
// Date values of the run time: a day number counted from 1899-12-30 (day 0) whose fraction is the
// time of day, proleptic Gregorian calendar, 100-01-01 to 9999-12-31. Before day 0 the fraction
// counts in absolute value: -1.25 is 1899-12-29 06:00, so a value's calendar day truncates toward 0.

#include <optional>

#include <QString>
#include <QStringView>

namespace tk {

using DateValue = double;
inline constexpr DateValue kFirstDate = -657434;   // 100-01-01
inline constexpr DateValue kLastDate = 2958465;    // 9999-12-31

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The system's date parser. Blanks are trimmed and full-width characters read as half-width.
// Dates: Y/M/D, Y-M-D, Y.M.D, Y年M月D日, with an optional era (明治 大正 昭和 平成 令和, or
// M T S H R; 元 is year 1) before the year; M/D and M月D日 fall in the current year. A year of one
// or two digits is 1930..2029, three or four digits stand as written. An optional time of day
// follows after a blank: H:MM or H:MM:SS, with AM/PM or 午前/午後 before or after it.
// Only real calendar days from kFirstDate to kLastDate are dates; anything else gives nullopt.
std::optional<DateValue> ParseDate(QStringView text);
std::optional<DateValue> ParseDate(QStringView text, int currentYear);
bool IsDate(QStringView text);

// The day number of a real calendar day in range; nullopt for any other triple.
std::optional<DateValue> DateSerial(int year, int month, int day);

// The calendar day of a value (its time of day dropped). ToCivil takes a value outside the range
// as the nearest end of the range, and a value that is not a number as day 0.
CivilDate ToCivil(DateValue date);
DateValue CalendarDay(DateValue date);

DateValue Today();

// Patterns of letters yyyy (year, unpadded), m / mm (month), d / dd (day); every other character
// is written as it stands: "yyyy/m/d" gives "100/1/1", "yyyymmdd" "1000101", "m/d" "1/1".
QString FormatDate(DateValue date, QStringView pattern);

}  // namespace tk
