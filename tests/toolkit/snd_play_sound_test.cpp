/*
 * Builds RIFF WAVE images in memory and checks two layers: WaveImage::Parse, which must find the
 * format and the samples or refuse the image, and sndPlaySound, which must hand the right pointer,
 * size and flags to the current sound player. Riff assembles the chunks, and PageSoundLike is the
 * well-formed image that several bad ones are made from. The fixture puts a RecordingPlayer in
 * place for the calls; the last test runs without it.
 */
#include "toolkit/sound/snd_play_sound.h"

#include "toolkit/sound/sound_player.h"
#include "toolkit/sound/wave_image.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QMediaDevices>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Chunk {
    QByteArray id;
    QByteArray body;
    // The default doubles as the mark for "not given", so a case cannot declare this very number.
    quint32 declaredSize = 0xFFFFFFFF;  // the body's size unless given
};

QByteArray DoubleWord(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Word(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The fields take 16 bytes and the extra ones bring the body to 18. The bits per sample are the
// last field, at offset 14, so a body cut to 14 bytes lacks them.
QByteArray Format(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint16 blockAlign, int extra = 2)
{
    return Word(tag) + Word(channels) + DoubleWord(rate) + DoubleWord(rate * blockAlign) + Word(blockAlign) +
           Word(bits) + QByteArray(extra, '\0');
}

// A RIFF WAVE image of the given chunks, each padded to an even size except the last.
QByteArray Riff(const std::vector<Chunk>& chunks)
{
    QByteArray content = "WAVE";
    for (size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        content += chunk.id;
        content += DoubleWord(chunk.declaredSize == 0xFFFFFFFF ? quint32(chunk.body.size()) : chunk.declaredSize);
        content += chunk.body;
        // RIFF chunks start at even offsets, so an odd body is followed by a zero that its
        // declared size does not count.
        if (chunk.body.size() % 2 == 1 && i + 1 < chunks.size())
            content += '\0';
    }
    return "RIFF" + DoubleWord(quint32(content.size())) + content;
}

const QByteArray kMonoFormat = Format(1, 1, 11025, 8, 1);
const QByteArray kOddSamples(3307, char(0x80));

QByteArray PageSoundLike()
{
    return Riff({{"fmt ", kMonoFormat}, {"fact", DoubleWord(3307)}, {"data", kOddSamples}});
}

class RecordingPlayer final : public tk::SoundPlayer {
public:
    struct Call {
        // The caller's own pointer, not a copy, so it is valid only while the test's image lives.
        const char* image;
        qsizetype size;
        uint32_t flags;
    };

    bool Play(const char* image, qsizetype size, uint32_t flags) override
    {
        calls.push_back({image, size, flags});
        return true;
    }

    std::vector<Call> calls;
};

class SndPlaySoundWithFake : public ::testing::Test {
protected:
    void SetUp() override { tk::testing::SetSoundPlayer(&player_); }
    // Takes the fake away before player_ is destroyed, since the setting outlives the fixture.
    void TearDown() override { tk::testing::SetSoundPlayer(nullptr); }

    RecordingPlayer player_;
};

}  // namespace

TEST(WaveImage, OddDataChunkWithoutPadIsReadWhole)
{
    const QByteArray image = PageSoundLike();
    // 12 bytes up to "WAVE", 8 + 18 for fmt, 8 + 4 for fact and 8 + 3307 for data make 3365. The
    // samples start at 12 + 26 + 12 + 8 = 58.
    ASSERT_EQ(image.size(), 3365);
    const auto wave = tk::WaveImage::Parse(image.constData(), image.size());
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->sampleRate, 11025);
    EXPECT_EQ(wave->bitsPerSample, 8);
    EXPECT_EQ(wave->samples, image.constData() + 58);
    EXPECT_EQ(wave->sampleBytes, 3307);
}

TEST(WaveImage, SkipsUnknownAndPaddedChunks)
{
    // The three bytes of LIST are followed by a pad; a parser that ignored it would look for the
    // data chunk one byte too early.
    const QByteArray image = Riff({{"fmt ", kMonoFormat}, {"LIST", "abc"}, {"data", "\x80\x90\x70\x80"}});
    const auto wave = tk::WaveImage::Parse(image.constData(), image.size());
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->sampleBytes, 4);
    EXPECT_EQ(QByteArray(wave->samples, 4), "\x80\x90\x70\x80");
}

TEST(WaveImage, RejectsBadImages)
{
    const QByteArray good = PageSoundLike();
    QByteArray notRiff = good;
    notRiff.replace(0, 4, "RIFX");
    QByteArray notWave = good;
    notWave.replace(8, 4, "AVI ");
    struct Case {
        const char* what;
        QByteArray image;
    };
    // "cut short" lacks only the last sample byte. A size of 0xFFFFFFF0 added to an offset in 32
    // bits would wrap round and seem to fit. In "wrong block align" one channel of 16 bits needs 2
    // bytes a frame, not 1.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(12)},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"cut short", good.left(good.size() - 1)},
        {"data beyond the end", Riff({{"fmt ", kMonoFormat}, {"data", "\x80\x80", 3}})},
        {"huge chunk", Riff({{"fmt ", kMonoFormat}, {"data", "\x80", 0xFFFFFFF0}})},
        {"no fmt", Riff({{"data", kOddSamples}})},
        {"data before fmt", Riff({{"data", kOddSamples}, {"fmt ", kMonoFormat}})},
        {"no data", Riff({{"fmt ", kMonoFormat}, {"fact", DoubleWord(0)}})},
        {"fmt too short", Riff({{"fmt ", kMonoFormat.left(14)}, {"data", kOddSamples}})},
        {"not PCM", Riff({{"fmt ", Format(2, 1, 11025, 8, 1)}, {"data", kOddSamples}})},
        {"three channels", Riff({{"fmt ", Format(1, 3, 11025, 8, 3)}, {"data", kOddSamples}})},
        {"12 bits", Riff({{"fmt ", Format(1, 1, 11025, 12, 2)}, {"data", kOddSamples}})},
        {"wrong block align", Riff({{"fmt ", Format(1, 1, 11025, 16, 1)}, {"data", kOddSamples}})},
        {"no rate", Riff({{"fmt ", Format(1, 1, 0, 8, 1)}, {"data", kOddSamples}})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(tk::WaveImage::Parse(c.image.constData(), c.image.size()).has_value()) << c.what;
}

TEST(WaveImage, RiffSizeLimitsTheImage)
{
    // A declared RIFF size smaller than the buffer: chunks past it are not read.
    QByteArray image = PageSoundLike();
    // The image now ends at 8 + 40 = 48, inside the fact chunk that runs from 38 to 50, so the
    // data chunk lies outside it.
    qToLittleEndian<quint32>(40, image.data() + 4);
    EXPECT_FALSE(tk::WaveImage::Parse(image.constData(), image.size()).has_value());
}

TEST_F(SndPlaySoundWithFake, HandsTheImageWithTheSizeOfItsBytes)
{
    const QByteArray first = PageSoundLike();
    // A header that declares a gigabyte: nothing past the bytes may be read.
    QByteArray second = Riff({{"fmt ", kMonoFormat}, {"data", QByteArray(100, char(0x80))}});
    qToLittleEndian<quint32>(1u << 30, second.data() + 4);
    EXPECT_TRUE(tk::sndPlaySound(first, tk::SND_ASYNC | tk::SND_NODEFAULT | tk::SND_MEMORY));
    EXPECT_TRUE(tk::sndPlaySound(second, tk::SND_MEMORY));
    ASSERT_EQ(player_.calls.size(), 2u);
    // Pointers are compared by address: the player must get the caller's own bytes.
    EXPECT_EQ(player_.calls[0].image, first.constData());
    EXPECT_EQ(player_.calls[0].size, 3365);
    EXPECT_EQ(player_.calls[0].flags, 7u);
    EXPECT_EQ(player_.calls[1].image, second.constData());
    EXPECT_EQ(player_.calls[1].size, second.size());
    EXPECT_EQ(player_.calls[1].flags, tk::SND_MEMORY);
}

TEST_F(SndPlaySoundWithFake, OnlyImagesInMemoryArePlayedAndNullStops)
{
    // Without SND_MEMORY the bytes would be a sound's name, which is refused before the player is
    // asked. A null view does reach the player, as a null image of size 0.
    EXPECT_FALSE(tk::sndPlaySound("SystemStart", tk::SND_ASYNC | tk::SND_NODEFAULT));
    EXPECT_TRUE(player_.calls.empty());
    tk::sndPlaySound(QByteArrayView(), tk::SND_ASYNC);
    ASSERT_EQ(player_.calls.size(), 1u);
    EXPECT_EQ(player_.calls[0].image, nullptr);
    EXPECT_EQ(player_.calls[0].size, 0);
}

TEST(SndPlaySound, FailsAtOnceAndSilentlyWithoutADeviceOrForABadImage)
{
    const QByteArray bad = Riff({{"fmt ", Format(2, 1, 11025, 8, 1)}, {"data", kOddSamples}});
    EXPECT_FALSE(tk::sndPlaySound(bad, 7));
    EXPECT_FALSE(tk::sndPlaySound(QByteArrayView(), 7));
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";
    const QByteArray good = PageSoundLike();
    // The skip above leaves the test, so this runs only on a machine without an audio output. The
    // second call shows that one failure does not change the result of the next.
    EXPECT_FALSE(tk::sndPlaySound(good, 7));
    EXPECT_FALSE(tk::sndPlaySound(good, 7));
}
