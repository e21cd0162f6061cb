#include "main_window/settings_file.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QStringView>

#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"

namespace SettingsFile {
namespace {

const QString kHeader = QStringLiteral("[Version 3.00]");
const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kFieldCount = 24;

// One value of a block, in file order. The song name is the one field without a number.
struct Field {
    int32_t* number = nullptr;
    int32_t minimum = 0;
    int32_t maximum = 1;
    int32_t fallback = 0;
};

using FieldTable = std::array<Field, kFieldCount>;

FieldTable makeFieldTable()
{
    using namespace modSelka;
    FieldTable table{{
        {&gBGM},          {nullptr},        {&g効果音},       {&gデザイン, 0, 5},
        {&g注目星座[1]},  {&g注目星座[2]},  {&g注目星座[3]},  {&g注目星座[4]},
        {&g注目星座[5]},  {&g注目星座[6]},  {&g注目星座[7]},  {&g注目星座[8]},
        {&g注目星座[9]},  {&g注目星座[10]}, {&g注目星座[11]}, {&g注目星座[12]},
        {&gアニメセルカ}, {&gアニメ星},     {&g最高表示},     {&g最悪表示},
        {&gスピード, 0, 3}, {&g明日},       {&g自動実行},     {&g自動終了},
    }};

    // The defaults are modSelka's own; take them without disturbing the values in force.
    std::array<int32_t, kFieldCount> inForce{};
    for (int i = 0; i < kFieldCount; ++i)
        if (table[i].number)
            inForce[i] = *table[i].number;
    const QString songInForce = g曲名;
    設定既定値();
    for (int i = 0; i < kFieldCount; ++i) {
        if (table[i].number) {
            table[i].fallback = *table[i].number;
            *table[i].number = inForce[i];
        }
    }
    g曲名 = songInForce;
    return table;
}

const FieldTable& fields()
{
    static const FieldTable table = makeFieldTable();
    return table;
}

// An optional minus sign and decimal digits, within 32 bits.
std::optional<int32_t> parseWholeNumber(QStringView text)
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

// Walks the decoded text line by line, or value by value inside a block.
class SettingsTextCursor {
public:
    explicit SettingsTextCursor(QStringView text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The next line without its line end.
    QStringView nextLine()
    {
        const qsizetype start = pos_;
        while (!atEnd() && !isLineEndAt(pos_))
            ++pos_;
        const QStringView line = text_.sliced(start, pos_ - start);
        skipLineEnd();
        return line;
    }

    // The next value and its separator; nothing when the text ends before the value begins.
    std::optional<QString> nextValue(bool mayBeQuoted)
    {
        skipBlanks();
        if (atEnd())
            return std::nullopt;
        if (mayBeQuoted && text_[pos_] == u'"')
            return quotedValue();
        const qsizetype start = pos_;
        while (!atEnd() && !isSeparatorAt(pos_))
            ++pos_;
        const QString value = text_.sliced(start, pos_ - start).trimmed().toString();
        skipSeparator();
        return value;
    }

private:
    bool isLineEndAt(qsizetype at) const { return text_[at] == u'\r' || text_[at] == u'\n'; }
    bool isSeparatorAt(qsizetype at) const { return text_[at] == u',' || isLineEndAt(at); }

    void skipBlanks()
    {
        while (!atEnd() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
    }

    void skipLineEnd()
    {
        if (atEnd())
            return;
        const bool carriageReturn = text_[pos_] == u'\r';
        ++pos_;
        if (carriageReturn && !atEnd() && text_[pos_] == u'\n')
            ++pos_;
    }

    void skipSeparator()
    {
        if (atEnd())
            return;
        if (text_[pos_] == u',')
            ++pos_;
        else
            skipLineEnd();
    }

    // From an opening quote to the next quote; anything between the closing quote and the separator
    // is dropped. Without a closing quote the name runs to the end of the text.
    QString quotedValue()
    {
        const qsizetype start = pos_ + 1;
        const qsizetype close = text_.indexOf(u'"', start);
        if (close < 0) {
            pos_ = text_.size();
            return text_.sliced(start).toString();
        }
        pos_ = close + 1;
        while (!atEnd() && !isSeparatorAt(pos_))
            ++pos_;
        skipSeparator();
        return text_.sliced(start, close - start).toString();
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

void readBlock(SettingsTextCursor& cursor)
{
    for (const Field& field : fields()) {
        const std::optional<QString> value = cursor.nextValue(field.number == nullptr);
        if (!value)
            return;
        if (!field.number) {
            modSelka::g曲名 = *value;
            continue;
        }
        const std::optional<int32_t> number = parseWholeNumber(*value);
        const bool inRange = number && *number >= field.minimum && *number <= field.maximum;
        *field.number = inRange ? *number : field.fallback;
    }
}

}  // namespace

void 設定解析(QByteArrayView fileBytes)
{
    const QString text = tk::FromAnsi(fileBytes);
    SettingsTextCursor cursor(text);
    while (!cursor.atEnd()) {
        if (cursor.nextLine() == kHeader)
            readBlock(cursor);
    }
}

QByteArray 設定テキスト()
{
    QStringList values;
    for (const Field& field : fields()) {
        values.append(field.number ? QString::number(*field.number)
                                   : QLatin1Char('"') + modSelka::g曲名 + QLatin1Char('"'));
    }
    return tk::ToAnsi(QString(kHeader + kLineEnd + values.join(QLatin1Char(',')) + kLineEnd));
}

void 設定読込(const QString& iniPath)
{
    modSelka::設定既定値();

    // Creates an empty file when there is none; an existing file stays as it is.
    QFile(iniPath).open(QIODevice::Append);

    QFile file(iniPath);
    if (file.open(QIODevice::ReadOnly))
        設定解析(file.readAll());
}

void 設定保存(const QString& iniPath)
{
    // A file that may not be written stays as it is, whatever the folder allows.
    if (QFileInfo::exists(iniPath) && !QFile(iniPath).open(QIODevice::Append))
        return;

    // Where the folder refuses the temporary file, write in place as a plain write would.
    QSaveFile file(iniPath);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(設定テキスト());
    file.commit();
}

}  // namespace SettingsFile
