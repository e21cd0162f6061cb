#include "main_window/settings_file.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <QStringList>
#include <QStringView>

#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"
#include "toolkit/runtime/file_replacement.h"
#include "toolkit/runtime/regular_file.h"

namespace SettingsFile {
namespace {

using modSelka::k設定値;
using modSelka::SettingField;

const QString kHeader = QStringLiteral("[Version 3.00]");
const QString kLineEnd = QStringLiteral("\r\n");

// The file is a few hundred bytes; a larger one is no settings file.
constexpr qsizetype kLargestFile = 1 << 20;

// An optional minus sign and decimal digits, within 32 bits.
std::optional<int32_t> ParseWholeNumber(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t magnitude = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return int32_t(negative ? -magnitude : magnitude);
}

// Walks the decoded text line by line, or value by value inside a block. A line ends at LF; CRs
// right before it (CR LF, or CR CR LF from a file converted twice) belong to the line end, and any
// other CR is a blank.
class SettingsTextCursor {
public:
    explicit SettingsTextCursor(QStringView text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next line without its line end.
    QStringView NextLine()
    {
        const qsizetype start = pos_;
        while (!AtEnd() && text_[pos_] != u'\n')
            ++pos_;
        qsizetype end = pos_;
        while (end > start && text_[end - 1] == u'\r')
            --end;
        SkipSeparator();
        return text_.sliced(start, end - start);
    }

    // The next number value and its separator; nothing when the text ends before the value begins.
    std::optional<QString> NextNumber()
    {
        SkipBlanks();
        if (AtEnd())
            return std::nullopt;
        return UnquotedValue();
    }

    // The song name, quoted or not, and its separator; valuesAfter values of the block follow it.
    std::optional<QString> NextSongName(int valuesAfter)
    {
        SkipBlanks();
        if (AtEnd())
            return std::nullopt;
        return text_[pos_] == u'"' ? QuotedValue(valuesAfter) : UnquotedValue();
    }

private:
    bool IsSeparatorAt(qsizetype at) const { return text_[at] == u',' || text_[at] == u'\n'; }
    bool IsBlankAt(qsizetype at) const { return text_[at] != u'\n' && text_[at].isSpace(); }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlankAt(pos_))
            ++pos_;
    }

    void SkipSeparator()
    {
        if (!AtEnd())
            ++pos_;
    }

    // Whether only blanks stand between the quote at `at` and the next separator or the end.
    bool IsClosingQuoteAt(qsizetype at) const
    {
        qsizetype next = at + 1;
        while (next < text_.size() && IsBlankAt(next))
            ++next;
        return next == text_.size() || IsSeparatorAt(next);
    }

    // A value that runs to the next separator, without blanks around it.
    QString UnquotedValue()
    {
        const qsizetype start = pos_;
        while (!AtEnd() && !IsSeparatorAt(pos_))
            ++pos_;
        const QString value = text_.sliced(start, pos_ - start).trimmed().toString();
        SkipSeparator();
        return value;
    }

    // From an opening quote to its closing quote. A quote closes when only blanks stand before the
    // next separator; of those on the line, the last one that leaves the rest of the block on the
    // line closes, so that a name holding quotes and commas (say "hi", ok.mid) takes no value from
    // the block. Without one on the line, the next quote closes and what follows it up to the
    // separator is dropped; without any, the value runs to the end of the text.
    QString QuotedValue(int valuesAfter)
    {
        const qsizetype start = pos_ + 1;
        qsizetype lineEnd = text_.indexOf(u'\n', start);
        if (lineEnd < 0)
            lineEnd = text_.size();
        qsizetype close = text_.indexOf(u'"', start);
        qsizetype firstClosing = -1;
        qsizetype lastLeavingTheBlock = -1;
        qsizetype commasAfter = text_.sliced(start, lineEnd - start).count(u',');
        for (qsizetype at = start; at < lineEnd; ++at) {
            if (text_[at] == u',')
                --commasAfter;
            if (text_[at] != u'"' || !IsClosingQuoteAt(at))
                continue;
            if (firstClosing < 0)
                firstClosing = at;
            if (commasAfter >= valuesAfter)
                lastLeavingTheBlock = at;
        }
        if (lastLeavingTheBlock >= 0)
            close = lastLeavingTheBlock;
        else if (firstClosing >= 0)
            close = firstClosing;
        if (close < 0) {
            pos_ = text_.size();
            return text_.sliced(start).toString();
        }
        pos_ = close + 1;
        while (!AtEnd() && !IsSeparatorAt(pos_))
            ++pos_;
        SkipSeparator();
        return text_.sliced(start, close - start).toString();
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

void StoreValue(const SettingField& field, const QString& value)
{
    if (field.IsSongName()) {
        modSelka::g曲名 = IsStorableSongName(value) ? value : modSelka::k既定曲名;
        return;
    }
    const std::optional<int32_t> number = ParseWholeNumber(value);
    const bool inRange = number && *number >= field.least && *number <= field.greatest;
    *field.number = inRange ? *number : field.defaultValue;
}

void ReadBlock(SettingsTextCursor& cursor)
{
    for (int i = 0; i < modSelka::kSettingCount; ++i) {
        const SettingField& field = k設定値[i];
        const int valuesAfter = modSelka::kSettingCount - 1 - i;
        const std::optional<QString> value =
            field.IsSongName() ? cursor.NextSongName(valuesAfter) : cursor.NextNumber();
        if (!value)
            return;
        StoreValue(field, *value);
    }
}

}  // namespace

bool IsStorableSongName(const QString& name)
{
    for (const QChar c : name) {
        if (c == u'"' || c == u'\r' || c == u'\n' || c == u'/' || c == u'\\' || c == u'\0')
            return false;
    }
    return name != u"." && name != u".." && tk::FromAnsi(tk::ToAnsi(name)) == name;
}

void 設定解析(QByteArrayView fileBytes)
{
    const QString text = tk::FromAnsi(fileBytes);
    SettingsTextCursor cursor(text);
    while (!cursor.AtEnd()) {
        if (cursor.NextLine() == kHeader)
            ReadBlock(cursor);
    }
}

QByteArray 設定テキスト()
{
    QStringList values;
    for (const SettingField& field : k設定値) {
        values.append(field.IsSongName() ? QLatin1Char('"') + modSelka::g曲名 + QLatin1Char('"')
                                         : QString::number(*field.number));
    }
    return tk::ToAnsi(QString(kHeader + kLineEnd + values.join(QLatin1Char(',')) + kLineEnd));
}

void 設定読込(const QString& iniPath)
{
    modSelka::設定既定値();
    tk::RemoveLeftoverReplacements(iniPath);
    tk::CreateEmptyFileIfMissing(iniPath);
    const tk::RegularFile::Contents file = tk::RegularFile::Read(iniPath, kLargestFile);
    if (file.status == tk::RegularFile::Status::Read)
        設定解析(file.bytes);
}

void 設定保存(const QString& iniPath)
{
    const QByteArray text = 設定テキスト();
    // Where the folder takes no new file, the new block goes after the old ones first: the last
    // block is the one in force.
    if (tk::ReplaceFile(iniPath, text) == tk::ReplaceResult::FolderRefused)
        tk::RewriteInPlace(iniPath, tk::ToAnsi(kLineEnd) + text, text);
}

}  // namespace SettingsFile
