/*
 * Checks date values that count days from 30 December 1899 as a double, with the time of day as
 * the fraction. DateSerial and ToCivil turn calendar days into numbers and back, CalendarDay drops
 * the time, and FormatDate and ParseDate deal with text. Parser results are compared with values
 * that WithTime builds from DateSerial, so the parser cases rely on DateSerial being right. The
 * table of parser cases uses a fixed current year to stay independent of the clock; the last test
 * uses the real day.
 */
#include "toolkit/runtime/vb_date.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

constexpr int kCurrentYear = 2026;

// The value of a calendar day with a time of day given in seconds.
double WithTime(int year, int month, int day, int seconds)
{
    // The day must exist, since the optional is dereferenced directly.
    const double date = *DateSerial(year, month, day);
    const double time = double(seconds) / 86400;
    // Before day 0 the fraction counts away from zero: 6:00 on 29 December 1899 is -1 - 0.25 =
    // -1.25, not -0.75.
    return date < 0 ? date - time : date + time;
}

struct ParseCase {
    const char16_t* text;
    bool accepted;
    // Neither this nor the seconds are looked at when the text is to be refused.
    CivilDate date{};
    int seconds = 0;
};

}  // namespace

TEST(VbDate, DayNumbersOfKnownDays)
{
    EXPECT_EQ(DateSerial(1899, 12, 30), 0.0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2.0);
    EXPECT_EQ(DateSerial(2008, 1, 13), 39460.0);
    EXPECT_EQ(DateSerial(100, 1, 1), kFirstDate);
    EXPECT_EQ(DateSerial(9999, 12, 31), kLastDate);
    // Years below 100 are not expanded to a century here, and a month or day out of range gives no
    // value instead of rolling over: 30 February does not become 1 March.
    EXPECT_EQ(DateSerial(99, 12, 31), std::nullopt);
    EXPECT_EQ(DateSerial(10000, 1, 1), std::nullopt);
    EXPECT_EQ(DateSerial(2008, 2, 30), std::nullopt);
    EXPECT_EQ(DateSerial(2008, 0, 1), std::nullopt);
    EXPECT_EQ(DateSerial(2008, 1, 0), std::nullopt);
}

TEST(VbDate, CivilDayRoundTripsOverTheWholeRange)
{
    // Steps of 97 days keep the loop to some 37000 rounds while days and months vary. They do not
    // land on the last day, which is therefore checked separately.
    for (double day = kFirstDate; day <= kLastDate; day += 97) {
        const CivilDate civil = ToCivil(day);
        ASSERT_EQ(DateSerial(civil.year, civil.month, civil.day), day) << day;
    }
    EXPECT_EQ(ToCivil(kLastDate), (CivilDate{9999, 12, 31}));
}

TEST(VbDate, TimeOfDayIsDroppedTowardZero)
{
    // The fraction is cut toward zero, not down: -1.25 gives day -1, where floor would give -2,
    // and -0.5 gives day 0. So kFirstDate - 0.5 is noon on the first day and not a value before
    // the range.
    const struct {
        double value;
        CivilDate civil;
    } cases[] = {
        {-1.25, {1899, 12, 29}},
        {-0.5, {1899, 12, 30}},
        {0.75, {1899, 12, 30}},
        {1.999, {1899, 12, 31}},
        {kFirstDate - 0.5, {100, 1, 1}},
        {kLastDate + 0.9999, {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCivil(c.value), c.civil) << c.value;
        EXPECT_EQ(CalendarDay(c.value), *DateSerial(c.civil.year, c.civil.month, c.civil.day)) << c.value;
    }
    // -0.0 equals 0.0, so the comparison in the loop cannot tell them apart and the sign needs its
    // own check.
    EXPECT_FALSE(std::signbit(CalendarDay(-0.5)));
}

TEST(VbDate, ValuesOutsideTheRangeAreTakenAsItsEnds)
{
    EXPECT_EQ(ToCivil(kFirstDate - 100), (CivilDate{100, 1, 1}));
    EXPECT_EQ(ToCivil(1e300), (CivilDate{9999, 12, 31}));
    // NaN compares false with both ends of the range, so limiting by comparison alone would not
    // settle it; it has to come out as day 0.
    EXPECT_EQ(ToCivil(std::nan("")), (CivilDate{1899, 12, 30}));
}

TEST(VbDate, Formats)
{
    // The year gets no leading zeros even under yyyy, so year 100 gives the seven digits 1000101.
    // By contrast mm and dd are padded to two digits, while m and d are not.
    const struct {
        double date;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {kFirstDate, u"yyyy/m/d", u"100/1/1"},
        {kFirstDate, u"yyyymmdd", u"1000101"},
        {*DateSerial(999, 5, 6), u"yyyy/m/d", u"999/5/6"},
        {*DateSerial(2008, 1, 13), u"yyyy/m/d", u"2008/1/13"},
        {*DateSerial(2008, 1, 13), u"yyyymmdd", u"20080113"},
        {*DateSerial(2008, 1, 13), u"m/d", u"1/13"},
        {*DateSerial(2008, 11, 3) + 0.5, u"m/d", u"11/3"},
        {kLastDate + 0.9, u"yyyymmdd", u"99991231"},
        {-1.25, u"yyyy/m/d", u"1899/12/29"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDate(c.date, c.pattern), QStringView(c.text)) << c.date;
}

TEST(VbDate, ParserAcceptsAndRefuses)
{
    // Heisei 20 is 1988 + 20 = 2008, and 元 stands for year 1 of an era. 1:02:03 is 3600 + 120 + 3
    // = 3723 seconds; 12:00 AM is hour 0 and 12:00 PM hour 12. "13/1" is refused, not read as day
    // and month. Full-width digits are accepted, Arabic-Indic ones are not.
    const ParseCase cases[] = {
        // the separated and the kanji forms
        {u"2008/1/13", true, {2008, 1, 13}},
        {u"2008-01-13", true, {2008, 1, 13}},
        {u"2008.1.13", true, {2008, 1, 13}},
        {u"2008年1月13日", true, {2008, 1, 13}},
        {u"  2008/1/13\t", true, {2008, 1, 13}},
        {u"\u3000２００８／１／１３\u3000", true, {2008, 1, 13}},
        {u"２００８年１２月３１日", true, {2008, 12, 31}},
        {u"2008/2/29", true, {2008, 2, 29}},
        // month and day in the current year
        {u"1/13", true, {kCurrentYear, 1, 13}},
        {u"12月31日", true, {kCurrentYear, 12, 31}},
        {u"１／２", true, {kCurrentYear, 1, 2}},
        // short years fall in 1930..2029, three and four digits stand
        {u"08/1/13", true, {2008, 1, 13}},
        {u"0/1/1", true, {2000, 1, 1}},
        {u"29/12/31", true, {2029, 12, 31}},
        {u"30/1/1", true, {1930, 1, 1}},
        {u"99-12-31", true, {1999, 12, 31}},
        {u"100/1/1", true, {100, 1, 1}},
        {u"100-01-01", true, {100, 1, 1}},
        {u"9999/12/31", true, {9999, 12, 31}},
        // eras
        {u"平成20年1月13日", true, {2008, 1, 13}},
        {u"H20/1/13", true, {2008, 1, 13}},
        {u"h20.1.13", true, {2008, 1, 13}},
        {u"Ｈ２０／１／１３", true, {2008, 1, 13}},
        {u"令和元年5月1日", true, {2019, 5, 1}},
        {u"昭和64年1月7日", true, {1989, 1, 7}},
        {u"大正元年7月30日", true, {1912, 7, 30}},
        {u"M1/1/1", true, {1868, 1, 1}},
        {u"S1-12-25", true, {1926, 12, 25}},
        // times of day
        {u"2008/1/13 12:30", true, {2008, 1, 13}, 12 * 3600 + 30 * 60},
        {u"2008/1/13 1:02:03", true, {2008, 1, 13}, 3723},
        {u"2008/1/13 0:00", true, {2008, 1, 13}, 0},
        {u"2008/1/13 12:00 AM", true, {2008, 1, 13}, 0},
        {u"2008/1/13 12:00 PM", true, {2008, 1, 13}, 12 * 3600},
        {u"2008/1/13 11:59:59pm", true, {2008, 1, 13}, 86399},
        {u"2008/1/13 午後3:30", true, {2008, 1, 13}, 15 * 3600 + 30 * 60},
        {u"2008/1/13 3:30 午前", true, {2008, 1, 13}, 3 * 3600 + 30 * 60},
        {u"２００８／１／１３\u3000１２：３０", true, {2008, 1, 13}, 12 * 3600 + 30 * 60},
        {u"1899/12/29 6:00", true, {1899, 12, 29}, 6 * 3600},
        {u"9999/12/31 23:59:59", true, {9999, 12, 31}, 86399},
        // refused
        {u"", false},
        {u"   ", false},
        {u"abc", false},
        {u"2008/2/30", false},
        {u"2007/2/29", false},
        {u"1900/2/29", false},
        {u"2008/13/1", false},
        {u"2008/0/1", false},
        {u"2008/1/32", false},
        {u"13/1", false},
        {u"2008/1", false},
        {u"2008/1-13", false},
        {u"2008 / 1 / 13", false},
        {u"2008年1月13", false},
        {u"099/12/31", false},
        {u"10000-01-01", false},
        {u"10000/1/1", false},
        {u"元/1/1", false},
        {u"平成0年1月1日", false},
        {u"平成100年1月1日", false},
        {u"X20/1/1", false},
        {u"12:30", false},
        {u"2008/1/13 24:00", false},
        {u"2008/1/13 12:60", false},
        {u"2008/1/13 12:30:60", false},
        {u"2008/1/13 13:00 PM", false},
        {u"2008/1/13 0:30 AM", false},
        {u"2008/1/13 午後3:30 PM", false},
        {u"2008/1/13 12", false},
        {u"2008/1/13 12:5", false},
        {u"2008/1/13 x", false},
        {u"2008/1/13x", false},
        {u"٢٠٠٨/١/١٣", false},
    };
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const std::optional<DateValue> parsed = ParseDate(text, kCurrentYear);
        if (!c.accepted) {
            EXPECT_EQ(parsed, std::nullopt) << text.toStdString();
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << text.toStdString();
        // Fractions such as 3723 / 86400 are not exact in binary, so the comparison allows a few
        // units in the last place.
        EXPECT_DOUBLE_EQ(*parsed, WithTime(c.date.year, c.date.month, c.date.day, c.seconds)) << text.toStdString();
    }
}

TEST(VbDate, TodayIsAWholeDayAndTheYearOfShortForms)
{
    const DateValue today = Today();
    EXPECT_EQ(CalendarDay(today), today);
    EXPECT_GE(today, kFirstDate);
    EXPECT_LE(today, kLastDate);
    // Without a second argument the parser must take the year from the present day.
    EXPECT_EQ(ParseDate(u"7/1"), DateSerial(ToCivil(today).year, 7, 1));
    EXPECT_TRUE(IsDate(u"2008/1/13"));
    EXPECT_FALSE(IsDate(u"2008/2/30"));
}
