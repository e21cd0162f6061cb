/*
 * Converts between text, calendar days and a day number counted from 1899-12-30, with the time of
 * day as a fraction. Parsing folds full-width characters, splits the text at the first blank into
 * a day and a time, and matches each against fixed forms; DateSerial then decides whether the day
 * exists. Formatting goes the other way through ToCivil and drops the time. Text that cannot be
 * read gives an empty optional.
 */
#include "toolkit/runtime/vb_date.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QRegularExpression>

namespace tk {
namespace {

// DateSerial and Today subtract this from Qt's Julian day and ToCivil adds it back: 1900-01-01 is
// Julian day 2415021, hence day 2.
constexpr qint64 kJulianDayOfDayZero = 2415019;   // 1899-12-30
constexpr int kSecondsPerDay = 86400;

// Full-width forms (U+FF01..U+FF5E) and the ideographic space read as their ASCII counterparts.
QString ToHalfWidth(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (QChar ch : text) {
        const char16_t code = ch.unicode();
        // The full-width block lies 0xFEE0 above ASCII: U+FF11, the full-width 1, becomes 0x31.
        if (code >= 0xFF01 && code <= 0xFF5E)
            result.append(QChar(char16_t(code - 0xFEE0)));
        else if (code == 0x3000)
            result.append(QLatin1Char(' '));
        else
            result.append(ch);
    }
    return result;
}

struct Era {
    const char16_t* name;
    char16_t letter;
    int firstYear;
};

constexpr Era kEras[] = {
    {u"明治", u'M', 1868}, {u"大正", u'T', 1912}, {u"昭和", u'S', 1926},
    {u"平成", u'H', 1989}, {u"令和", u'R', 2019},
};

std::optional<int> FirstYearOfEra(const QString& era)
{
    for (const Era& candidate : kEras) {
        // The letter matches in either case, because ParseDayPart's patterns let both through.
        if (era == QStringView(candidate.name) || era.compare(QChar(candidate.letter), Qt::CaseInsensitive) == 0)
            return candidate.firstYear;
    }
    return std::nullopt;
}

// The year as written: with an era its year within the era (元 = 1), otherwise one or two digits
// in 1930..2029 and three or four digits as they stand.
std::optional<int> YearOf(const QString& era, const QString& digits)
{
    if (era.isEmpty()) {
        // 元 names the first year of an era and has no meaning without one.
        if (digits == u"元")
            return std::nullopt;
        const int year = digits.toInt();
        // The digits written decide, not the value: "29" is 2029 and "30" is 1930, while "029"
        // stays year 29, which DateSerial refuses.
        if (digits.size() <= 2)
            return year < 30 ? 2000 + year : 1900 + year;
        return year;
    }
    const std::optional<int> firstYear = FirstYearOfEra(era);
    const int yearInEra = digits == u"元" ? 1 : digits.toInt();
    if (!firstYear || digits.size() > 2 || yearInEra < 1)
        return std::nullopt;
    // The first year of an era is its year 1, hence the - 1: 令和5 gives 2019 + 5 - 1 = 2023.
    return *firstYear + yearInEra - 1;
}

// The day of the first form that matches: Y/M/D, Y-M-D or Y.M.D, Y年M月D日, with an optional era;
// M/D and M月D日 in the current year.
std::optional<DateValue> ParseDayPart(const QString& text, int currentYear)
{
    static const QString kEra = QStringLiteral("(?<era>明治|大正|昭和|平成|令和|[MTSHR])?");
    static const QString kYear = QStringLiteral("(?<year>[0-9]{1,4}|元)");
    static const QString kMonth = QStringLiteral("(?<month>[0-9]{1,2})");
    static const QString kDay = QStringLiteral("(?<day>[0-9]{1,2})");
    // The separator is captured and must come again, so 2024/1-5 fits no form. The anchors make a
    // form cover the whole text, which keeps M/D from matching the end of a longer date.
    static const QRegularExpression kForms[] = {
        QRegularExpression(
            QStringLiteral("^%1%2(?<separator>[/.-])%3\\k<separator>%4$").arg(kEra, kYear, kMonth, kDay),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^%1%2年%3月%4日$").arg(kEra, kYear, kMonth, kDay),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("^%1/%2$").arg(kMonth, kDay)),
        QRegularExpression(QStringLiteral("^%1月%2日$").arg(kMonth, kDay)),
    };

    for (const QRegularExpression& form : kForms) {
        const QRegularExpressionMatch match = form.match(text);
        if (!match.hasMatch())
            continue;
        // The last two forms have no year group; the text is then empty and the current year steps
        // in.
        const QString yearText = match.captured(u"year");
        const std::optional<int> year =
            yearText.isEmpty() ? std::optional(currentYear) : YearOf(match.captured(u"era"), yearText);
        // A form that fits but has an impossible year ends the search, and later forms are not
        // tried.
        if (!year)
            return std::nullopt;
        return DateSerial(*year, match.captured(u"month").toInt(), match.captured(u"day").toInt());
    }
    return std::nullopt;
}

// The time of day as a fraction of a day.
std::optional<double> ParseTimePart(const QString& text)
{
    static const QString kMarker = QStringLiteral("(AM|PM|午前|午後)");
    // The marker pattern goes in twice, so its groups are 1 and 5, with hour, minute and second as
    // 2 to 4 between them. Another group in the pattern would shift these numbers. Missing seconds
    // are captured as empty text and read as 0.
    static const QRegularExpression kTime(
        QStringLiteral("^(?:%1\\s*)?([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?(?:\\s*%1)?$").arg(kMarker),
        QRegularExpression::CaseInsensitiveOption);

    const QRegularExpressionMatch match = kTime.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString before = match.captured(1);
    const QString after = match.captured(5);
    // A marker may stand before or after the time, but not on both sides, even if the two agree.
    if (!before.isEmpty() && !after.isEmpty())
        return std::nullopt;
    const QString marker = (before.isEmpty() ? after : before).toUpper();
    int hour = match.captured(2).toInt();
    const int minute = match.captured(3).toInt();
    const int second = match.captured(4).toInt();
    if (minute > 59 || second > 59)
        return std::nullopt;
    if (marker.isEmpty()) {
        if (hour > 23)
            return std::nullopt;
    } else {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool afternoon = marker == u"PM" || marker == u"午後";
        // On the 12-hour clock 12 comes before 1, hence the remainder: 12:30 AM gets hour 0, 12:30
        // PM gets 0 + 12 = 12 and 3 PM gets 15.
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    // 18:00 gives 64800 / 86400 = 0.75; the largest result, for 23:59:59, stays below 1 and so
    // never reaches the next day.
    return double(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<DateValue> ParseDate(QStringView text)
{
    return ParseDate(text, QDate::currentDate().year());
}

std::optional<DateValue> ParseDate(QStringView text, int currentYear)
{
    static const QRegularExpression kBlank(QStringLiteral("\\s"));
    const QString normal = ToHalfWidth(text).trimmed();
    // Only the first blank splits, so "3:00 PM" keeps its inner blank in the time part. The day
    // part is required: a time alone ends up there and is refused.
    const qsizetype blank = normal.indexOf(kBlank);
    const QString dayText = blank < 0 ? normal : normal.left(blank);
    const QString timeText = blank < 0 ? QString() : normal.mid(blank).trimmed();

    const std::optional<DateValue> day = ParseDayPart(dayText, currentYear);
    if (!day)
        return std::nullopt;
    if (timeText.isEmpty())
        return day;
    const std::optional<double> time = ParseTimePart(timeText);
    if (!time)
        return std::nullopt;
    // Before day zero the time is subtracted, so that the whole part still names the day: noon on
    // 1899-12-29 is -1 - 0.5 = -1.5, which truncates back to -1. Adding would give -0.5, which
    // truncates to day 0.
    return *day < 0 ? *day - *time : *day + *time;
}

bool IsDate(QStringView text)
{
    return ParseDate(text).has_value();
}

std::optional<DateValue> DateSerial(int year, int month, int day)
{
    // Days that do not exist, such as February 30, are refused and not carried over into the next
    // month. Short years must be completed beforehand, as YearOf does.
    if (year < 100 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return DateValue(QDate(year, month, day).toJulianDay() - kJulianDayOfDayZero);
}

CivilDate ToCivil(DateValue date)
{
    // trunc, unlike floor, fits the negative values that ParseDate makes: -1.5 is day -1. NaN
    // becomes day 0, and the clamp keeps huge or infinite values within what the cast to qint64
    // can hold.
    const double day = std::isnan(date) ? 0.0 : std::clamp(std::trunc(date), kFirstDate, kLastDate);
    const QDate civil = QDate::fromJulianDay(kJulianDayOfDayZero + static_cast<qint64>(day));
    return {civil.year(), civil.month(), civil.day()};
}

DateValue CalendarDay(DateValue date)
{
    return std::trunc(date) + 0.0;   // + 0.0 turns -0.0 into 0.0
}

DateValue Today()
{
    return DateValue(QDate::currentDate().toJulianDay() - kJulianDayOfDayZero);
}

// Reads the pattern in runs of one letter, whatever its case: for 2024-03-05, "yyyy/mm/dd" gives
// 2024/03/05 and "yy-m-d" gives 24-3-5. A run of y that is not exactly two long gives the full
// year, and longer runs of m or d still give two digits.
QString FormatDate(DateValue date, QStringView pattern)
{
    const CivilDate civil = ToCivil(date);
    QString result;
    for (qsizetype i = 0; i < pattern.size();) {
        // The lower-case form serves only for comparing; runs of other characters are copied from
        // the pattern with their case kept.
        const QChar letter = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter)
            ++run;
        if (letter == u'y')
            result += run == 2 ? TwoDigits(civil.year % 100) : QString::number(civil.year);
        else if (letter == u'm')
            result += run >= 2 ? TwoDigits(civil.month) : QString::number(civil.month);
        else if (letter == u'd')
            result += run >= 2 ? TwoDigits(civil.day) : QString::number(civil.day);
        else
            result += pattern.mid(i, run);
        i += run;
    }
    return result;
}

}  // namespace tk
