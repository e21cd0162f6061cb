/*
 * Checks what the resource lookups return for texts, sounds and icons. Texts are compared with
 * literals, then tested for their form, and a scan over the ids counts them. Sounds are read field
 * by field at fixed offsets through two little-endian readers. Icons are judged by the pixels of
 * the loaded image and by opening the .ico resource directly. An id or type that is not found has
 * to give an empty value.
 */
#include "toolkit/runtime/resources.h"

#include "shared/resource_ids.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace modSelka;

namespace {

struct SignTexts {
    int sign;
    const char* name;
    const char* latin;
    const char* range;
};

const SignTexts kSigns[] = {
    {1, "牡羊座", "Aries", "3/21 ～ 4/19"},        {2, "牡牛座", "Taurus", "4/20 ～ 5/20"},
    {3, "双子座", "Gemini", "5/21 ～ 6/21"},       {4, "蟹座", "Cancer", "6/22 ～ 7/22"},
    {5, "獅子座", "Leo", "7/23 ～ 8/22"},          {6, "乙女座", "Virgo", "8/23 ～ 9/22"},
    {7, "天秤座", "Libra", "9/23 ～ 10/23"},       {8, "蠍座", "Scorpio", "10/24 ～ 11/22"},
    {9, "射手座", "Sagittarius", "11/23 ～ 12/22"}, {10, "山羊座", "Capricorn", "12/23 ～ 1/19"},
    {11, "水瓶座", "Aquarius", "1/20 ～ 2/18"},    {12, "魚座", "Pisces", "2/19 ～ 3/20"},
};

}  // namespace

TEST(Resources, InformationTexts)
{
    EXPECT_EQ(tk::LoadResString(kStringTitle), QStringLiteral("セルカの星占い"));
    EXPECT_EQ(tk::LoadResString(kStringVersion), QStringLiteral("Version 3.07"));
    EXPECT_EQ(tk::LoadResString(kStringNotice), QStringLiteral("Copyright (C) 2026 Selka Works"));
    EXPECT_EQ(tk::LoadResString(kStringWebAddress), QStringLiteral("https://selka.example/"));
}

TEST(Resources, SignTextsByNumber)
{
    for (const SignTexts& expected : kSigns) {
        SCOPED_TRACE(expected.sign);
        EXPECT_EQ(tk::LoadResString(星座名文字列(expected.sign)), QString::fromUtf8(expected.name));
        EXPECT_EQ(tk::LoadResString(学名文字列(expected.sign)), QString::fromUtf8(expected.latin));
        EXPECT_EQ(tk::LoadResString(期間文字列(expected.sign)), QString::fromUtf8(expected.range));
    }
}

TEST(Resources, FormOfTheSignTexts)
{
    // Names of three full-width characters ending in 座, two for 蟹座, 蠍座 and 魚座; date ranges with
    // U+FF5E between half-width blanks.
    const QRegularExpression range(QStringLiteral("^\\d{1,2}/\\d{1,2} \\x{FF5E} \\d{1,2}/\\d{1,2}$"));
    for (int sign = 1; sign <= 12; ++sign) {
        SCOPED_TRACE(sign);
        const QString name = tk::LoadResString(星座名文字列(sign));
        const bool shortName = sign == 4 || sign == 8 || sign == 12;
        EXPECT_EQ(name.size(), shortName ? 2 : 3);
        EXPECT_TRUE(name.endsWith(u'座'));
        const QString latin = tk::LoadResString(学名文字列(sign));
        // The limits are the shortest and longest names in kSigns: Leo with 3 letters, Sagittarius
        // with 11.
        EXPECT_GE(latin.size(), 3);
        EXPECT_LE(latin.size(), 11);
        const QString dates = tk::LoadResString(期間文字列(sign));
        EXPECT_TRUE(range.match(dates).hasMatch()) << dates.toStdString();
        // "3/21 ～ 4/19" has 4 + 3 + 4 = 11 characters, "11/23 ～ 12/22" has 5 + 3 + 5 = 13.
        EXPECT_GE(dates.size(), 11);
        EXPECT_LE(dates.size(), 13);
        // The pattern above would accept "03/21". This one finds a zero at the start, after a
        // slash or after a blank; the zero in "10/23" follows a digit and passes.
        EXPECT_FALSE(dates.contains(QRegularExpression(QStringLiteral("(^|/| )0"))));
    }
}

TEST(Resources, TheTableHoldsTheFortyTextsOnly)
{
    // Counts the ids that give a text: 4 information texts and 3 for each of 12 signs make 40, so
    // one stray text breaks the sum.
    int found = 0;
    for (int id = 0; id < 1000; ++id)
        found += tk::LoadResString(id).isEmpty() ? 0 : 1;
    EXPECT_EQ(found, 40);
    EXPECT_TRUE(tk::LoadResString(200).isEmpty());
    EXPECT_TRUE(tk::LoadResString(225).isEmpty());
    EXPECT_TRUE(tk::LoadResString(313).isEmpty());
}

TEST(Resources, MissingDataAndIconsAreEmpty)
{
    EXPECT_TRUE(tk::LoadResData(999, kSoundType).isEmpty());
    EXPECT_TRUE(tk::LoadResData(101, u"NO_SUCH_TYPE").isEmpty());
    EXPECT_TRUE(tk::LoadResIcon(999).isNull());
    EXPECT_TRUE(tk::LoadResIconSet(999).isNull());
}

namespace {

// Reads through qFromLittleEndian because the offsets used below, such as 42, are not multiples of
// four and the host's byte order may differ. The offset is not checked, so the caller must have
// made sure of the size.
quint32 DoubleWordAt(const QByteArray& data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint16 WordAt(const QByteArray& data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

}  // namespace

TEST(Resources, SoundEntriesAreEightBitMonoWaveImages)
{
    const std::pair<int16_t, int> entries[] = {
        {最高音1, 6615}, {最高音2, 8820}, {最悪音1, 6615}, {最悪音2, 8820}, {ページ音, 3307},
    };
    for (auto [id, samples] : entries) {
        SCOPED_TRACE(id);
        const QByteArray wave = tk::LoadResData(id, kSoundType);
        // The 58 bytes are 12 for the RIFF header, 8 + 18 for the format chunk, 8 + 4 for the fact
        // chunk and 8 for the data header; 6615 samples thus give 6673 bytes. A wrong size ends
        // the test here, before the fixed offsets are read.
        ASSERT_EQ(wave.size(), samples + 58);  // no pad byte after an odd data chunk
        EXPECT_EQ(wave.left(4), "RIFF");
        EXPECT_EQ(DoubleWordAt(wave, 4), quint32(wave.size() - 8));
        EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(DoubleWordAt(wave, 16), 18u);
        EXPECT_EQ(WordAt(wave, 20), 1);            // PCM
        EXPECT_EQ(WordAt(wave, 22), 1);            // mono
        EXPECT_EQ(DoubleWordAt(wave, 24), 11025u); // samples per second
        EXPECT_EQ(DoubleWordAt(wave, 28), 11025u); // bytes per second
        EXPECT_EQ(WordAt(wave, 32), 1);            // block align
        EXPECT_EQ(WordAt(wave, 34), 8);            // bits per sample
        EXPECT_EQ(WordAt(wave, 36), 0);            // extra size
        EXPECT_EQ(wave.mid(38, 4), "fact");
        EXPECT_EQ(DoubleWordAt(wave, 42), 4u);
        EXPECT_EQ(DoubleWordAt(wave, 46), quint32(samples));
        EXPECT_EQ(wave.mid(50, 4), "data");
        EXPECT_EQ(DoubleWordAt(wave, 54), quint32(samples));
        // Starts and ends in silence, so that nothing clicks.
        EXPECT_NEAR(static_cast<uchar>(wave.at(58)), 128, 2);
        // Eight-bit wave samples are unsigned with their zero level at 128. Without the cast, a
        // signed char would read as -128.
        EXPECT_EQ(static_cast<uchar>(wave.back()), 128);
    }
    // Both sounds of a pair have the same number of samples, so the checks above would not notice
    // one standing in for the other.
    EXPECT_NE(tk::LoadResData(最高音1, kSoundType), tk::LoadResData(最悪音1, kSoundType));
    EXPECT_NE(tk::LoadResData(最高音2, kSoundType), tk::LoadResData(最悪音2, kSoundType));
}

namespace {

// Puts the pixels' ARGB values into a set, so a transparent ground counts as a colour too.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

}  // namespace

TEST(Resources, EveryIconHasItsRichest32PixelImage)
{
    QList<int> ids = {kIconProgram};
    ids.append(QList<int>(k星アイコン.begin(), k星アイコン.end()));
    for (int id : ids) {
        SCOPED_TRACE(id);
        const QImage image = tk::LoadResIcon(id);
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);     // transparent ground
        EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255); // the figure
        // Sixteen colours and the transparent ground make 17 values at most, so an 18th proves the
        // richer image.
        EXPECT_GT(DistinctColours(image), 17);       // the 256-colour image, not the 16-colour one
        QImageReader reader(QStringLiteral(":/catalogue/icons/%1.ico").arg(id), "ico");
        EXPECT_EQ(reader.imageCount(), id == kIconProgram ? 5 : 2);
    }
}

TEST(Resources, ProgramIconSetHoldsEverySize)
{
    const QIcon icon = tk::LoadResIconSet(kIconProgram);
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    EXPECT_EQ(tk::LoadResIconSet(k高星).availableSizes(), QList<QSize>{QSize(32, 32)});
}
