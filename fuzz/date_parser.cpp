// The date parser on arbitrary text: the input read as UTF-8 and, when its length is even, as raw
// UTF-16 as well. Every accepted value must be a real calendar day of the range with a time of day.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <QString>

#include "toolkit/runtime/vb_date.h"

namespace {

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
    return 0;
}
