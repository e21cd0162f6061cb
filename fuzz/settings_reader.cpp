// Selka.ini from fuzz input, two ways. Structured: the input chooses a file of header variants,
// blocks, values, quoting, blanks and line ends, together with what it says, and the reader must
// find exactly that. Raw: arbitrary bytes, after which every setting must lie within its range.
// Either way a file written from the result must read back to the same settings.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include "main_window/settings_file.h"
#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"

namespace {

using modSelka::k設定値;
using modSelka::kSettingCount;

constexpr int kSongField = 1;

// The settings as a file says them.
struct Settings {
    std::array<int32_t, kSettingCount> numbers{};
    QString song;

    static Settings Defaults()
    {
        Settings s;
        for (int i = 0; i < kSettingCount; ++i)
            s.numbers[i] = k設定値[i].defaultValue;
        s.song = modSelka::k既定曲名;
        return s;
    }

    static Settings InForce()
    {
        Settings s;
        for (int i = 0; i < kSettingCount; ++i)
            s.numbers[i] = k設定値[i].IsSongName() ? 0 : *k設定値[i].number;
        s.song = modSelka::g曲名;
        return s;
    }

    bool operator==(const Settings&) const = default;
};

[[noreturn]] void Fail(const char* what, const QByteArray& file)
{
    std::fprintf(stderr, "%s\nfile: %s\n", what, QByteArray(file).replace('\r', "<CR>").constData());
    std::abort();
}

// A song name as the file says it: what the code page makes of it, when that is a plain file name
// that reads back as it is, or else the default song.
QString SongAsSaid(const QString& written)
{
    const QString read = tk::FromAnsi(tk::ToAnsi(written));
    for (const QChar c : read) {
        if (c == u'"' || c == u'\r' || c == u'\n' || c == u'/' || c == u'\\' || c == u'\0')
            return modSelka::k既定曲名;
    }
    const bool plain = read != u"." && read != u".." && tk::FromAnsi(tk::ToAnsi(read)) == read;
    return plain ? read : modSelka::k既定曲名;
}

class SettingsFileMaker {
public:
    explicit SettingsFileMaker(FuzzedDataProvider& input) : in_(input) {}

    // The file's text and what it says.
    std::pair<QString, Settings> Make()
    {
        Settings said = Settings::Defaults();
        QString text;
        JunkLines(text);
        const int blocks = in_.ConsumeIntegralInRange(0, 3);
        for (int block = 0; block < blocks; ++block) {
            const bool last = block == blocks - 1;
            text += QStringLiteral("[Version 3.00]") + LineEnd();
            const int values = last ? in_.ConsumeIntegralInRange(0, kSettingCount) : kSettingCount;
            for (int field = 0; field + 1 < values; ++field)
                text += Value(field, said) + (in_.ConsumeBool() ? QStringLiteral(",") : LineEnd());
            if (values == 0)
                return {text, said};
            // A value of blanks alone is one only with a separator after it.
            const QString lastValue = Value(values - 1, said);
            text += lastValue;
            const bool mayEndHere = !lastValue.trimmed().isEmpty() && in_.ConsumeBool();
            if (values < kSettingCount) {   // cut short by the end of the file
                if (!mayEndHere)
                    text += QLatin1Char(',');
                return {text, said};
            }
            if (last && mayEndHere)
                return {text, said};        // no line end after the last value
            text += Pick({LineEnd(), QStringLiteral(",7") + LineEnd()});
            JunkLines(text);
        }
        return {text, said};
    }

private:
    QString Pick(const QStringList& choices) { return choices[in_.ConsumeIntegralInRange<int>(0, choices.size() - 1)]; }

    QString LineEnd() { return Pick({QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r\r\n")}); }

    // Blanks, a CR among them, that a value may have around it.
    QString Blanks() { return Pick({QString(), QString(), QStringLiteral(" "), QStringLiteral("\t "), QStringLiteral("\r")}); }

    // Lines that are no header and start no block.
    void JunkLines(QString& text)
    {
        const int lines = in_.ConsumeIntegralInRange(0, 2);
        for (int i = 0; i < lines; ++i) {
            text += Pick({QString(), QStringLiteral("; mine"), QStringLiteral("[version 3.00]"),
                          QStringLiteral("[VERSION 3.00]"), QStringLiteral("[Version 3.00] "),
                          QStringLiteral(" [Version 3.00]"), QStringLiteral("[Version 3.01]"),
                          QStringLiteral("[Version 3.00]x"), QStringLiteral("1,\"a.mid\",1")}) +
                    LineEnd();
        }
    }

    QString Value(int field, Settings& said)
    {
        return field == kSongField ? SongValue(said) : NumberValue(field, said);
    }

    QString NumberValue(int field, Settings& said)
    {
        const modSelka::SettingField& setting = k設定値[field];
        QString number;
        int32_t means = setting.defaultValue;
        switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0:
        case 1:
            means = in_.ConsumeIntegralInRange(setting.least, setting.greatest);
            number = QString::number(means);
            break;
        case 2:
            number = QString::number(in_.ConsumeBool() ? setting.greatest + in_.ConsumeIntegralInRange(1, 1000)
                                                       : setting.least - in_.ConsumeIntegralInRange(1, 1000));
            break;
        default:
            number = Pick({QString(), QStringLiteral("x"), QStringLiteral("1.0"), QStringLiteral("+1"),
                           QStringLiteral("- 1"), QStringLiteral("1x"), QStringLiteral("１"),
                           QStringLiteral("99999999999")});
            break;
        }
        said.numbers[field] = means;
        return Blanks() + number + Blanks();
    }

    QString SongValue(Settings& said)
    {
        const bool quoted = in_.ConsumeBool();
        const bool mayBreakLines = quoted && in_.ConsumeBool();
        QString name;
        const int letters = in_.ConsumeIntegralInRange(0, 12);
        for (int i = 0; i < letters; ++i) {
            QString letter = Pick({QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("星"), QStringLiteral("ｱ"),
                                   QStringLiteral("."), QStringLiteral("-"), QStringLiteral(" "), QStringLiteral(","),
                                   QStringLiteral("\""), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("/"),
                                   QStringLiteral("\\"), QStringLiteral("\U0001F3B5"), QStringLiteral("é")});
            if (letter == u"\"") {
                if (!quoted || mayBreakLines)
                    continue;
                letter += u'q';   // a quote that closes nothing
            }
            if (!quoted && (letter == u"," || letter == u"\n"))
                continue;
            if (!mayBreakLines && letter == u"\n")
                continue;
            name += letter;
        }
        if (!quoted)
            name = name.trimmed();
        said.song = SongAsSaid(name);
        return Blanks() + (quoted ? QLatin1Char('"') + name + QLatin1Char('"') : name) + Blanks();
    }

    FuzzedDataProvider& in_;
};

bool AllInRange()
{
    for (const modSelka::SettingField& field : k設定値) {
        if (!field.IsSongName() && (*field.number < field.least || *field.number > field.greatest))
            return false;
    }
    return SettingsFile::IsStorableSongName(modSelka::g曲名);
}

void CheckRoundTrip(const QByteArray& file)
{
    const QByteArray written = SettingsFile::設定テキスト();
    modSelka::testing::全変数初期化();
    SettingsFile::設定解析(written);
    if (SettingsFile::設定テキスト() != written)
        Fail("a written file reads back otherwise", file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    modSelka::設定既定値();
    if (input.ConsumeBool()) {
        const auto [text, said] = SettingsFileMaker(input).Make();
        const QByteArray file = tk::ToAnsi(text);
        SettingsFile::設定解析(file);
        if (!(Settings::InForce() == said))
            Fail("the settings read are not what the file says", file);
        CheckRoundTrip(file);
    } else {
        const std::string bytes = input.ConsumeRemainingBytesAsString();
        const QByteArray file(bytes.data(), qsizetype(bytes.size()));
        SettingsFile::設定解析(file);
        if (!AllInRange())
            Fail("a setting out of its range", file);
        CheckRoundTrip(file);
    }
    return 0;
}
