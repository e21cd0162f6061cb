// The date parser on arbitrary text: the input read as UTF-8 and, when its length is even, as raw
// UTF-16 as well. Every accepted value must be a real calendar day of the range with a time of day,
// and its day written as "yyyy/m/d" (and as "m/d" in its own year) must parse as the same day again;
// so must a day of the range taken from the input's first four bytes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QString>

#include "toolkit/runtime/vb_date.h"

namespace {

[[noreturn]] void Fail(const char* what, tk::DateValue day)
{
    std::fprintf(stderr, "%s: day %.0f\n", what, day);
    std::abort();
}

void CheckRoundTrip(tk::DateValue day)
{
    const QString written = tk::FormatDate(day, u"yyyy/m/d");
    if (tk::ParseDate(written, 2026) != day)
        Fail("yyyy/m/d does not parse as the same day", day);
    if (tk::ParseDate(tk::FormatDate(day, u"m/d"), tk::ToCivil(day).year) != day)
        Fail("m/d in its own year does not parse as the same day", day);
}

void CheckAccepted(const std::optional<tk::DateValue>& value)
{
    if (!value)
        return;
    const tk::DateValue date = *value;
    if (!std::isfinite(date) || date <= tk::kFirstDate - 1 || date >= tk::kLastDate + 1)
        std::abort();
    const tk::DateValue day = tk::CalendarDay(date);
    if (day < tk::kFirstDate || day > tk::kLastDate || std::fabs(date - day) >= 1)
        std::abort();
    const tk::CivilDate civil = tk::ToCivil(date);
    if (tk::DateSerial(civil.year, civil.month, civil.day) != day)
        std::abort();
    CheckRoundTrip(day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckAccepted(tk::ParseDate(utf8, 2026));
    if (size % 2 == 0) {
        QString utf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
        for (size_t i = 0; i < size / 2; ++i)
            utf16[static_cast<qsizetype>(i)] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
        CheckAccepted(tk::ParseDate(utf16, 2026));
    }
    if (size >= 4) {
        uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        const auto span = static_cast<uint32_t>(tk::kLastDate - tk::kFirstDate + 1);
        CheckRoundTrip(tk::kFirstDate + bits % span);
    }
    return 0;
}
