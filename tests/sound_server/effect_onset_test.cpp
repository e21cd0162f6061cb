// Sound through a real sound server: each sound effect is heard from its call on and for its whole
// length while the calling thread sleeps, as the announcements do; the song is heard once played.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "monitor_recorder.h"
#include "pulse_server.h"
#include "shared/resource_ids.h"
#include "shared/sound_effects.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/sound/mci_send_string.h"
#include "toolkit/sound/wave_image.h"

namespace {

using Clock = MonitorRecorder::Clock;
using std::chrono::milliseconds;

constexpr int kLoud = 1000;              // of 32767: clearly sound, far above a resampler's ripple
constexpr int kAudible = 30;             // the song starts softly; the null sink's silence is 0
constexpr double kGapSeconds = 0.05;     // silence this long ends an effect
constexpr double kOnsetBoundMs = 100;
constexpr double kLengthToleranceMs = 50;

// Where a sound is loud, in seconds from its start.
struct LoudSpan {
    double begin = 0;
    double end = 0;
};

std::optional<LoudSpan> LoudSpanOfEffect(int16_t id)
{
    const QByteArray image = tk::LoadResData(id, modSelka::kSoundType);
    const std::optional<tk::WaveImage> wave = tk::WaveImage::Parse(image.constData(), image.size());
    if (!wave)
        return std::nullopt;
    const int bytes = wave->bitsPerSample / 8;
    const qsizetype frames = wave->sampleBytes / (bytes * wave->channels);
    std::optional<LoudSpan> span;
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const char* at = wave->samples + frame * bytes * wave->channels;
        const int level = bytes == 1 ? (uint8_t(*at) - 128) * 256 : *reinterpret_cast<const int16_t*>(at);
        if (std::abs(level) < kLoud)
            continue;
        const double time = double(frame) / wave->sampleRate;
        if (!span)
            span = LoudSpan{time, time};
        span->end = time;
    }
    return span;
}

// The first loud stretch in `samples` from `from` on, ended by kGapSeconds of silence.
std::optional<std::pair<size_t, size_t>> LoudStretch(const std::vector<int16_t>& samples, size_t from,
                                                     int loud = kLoud)
{
    const size_t gap = size_t(kGapSeconds * MonitorRecorder::kRate);
    size_t begin = from;
    while (begin < samples.size() && std::abs(samples[begin]) < loud)
        ++begin;
    if (begin == samples.size())
        return std::nullopt;
    size_t end = begin;
    for (size_t i = begin; i < samples.size() && i - end < gap; ++i)
        if (std::abs(samples[i]) >= loud)
            end = i;
    return std::pair(begin, end);
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One server for the whole binary: the process's sound clients connect once.
class ThroughASoundServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = new PulseServer;
        if (server_->Start())
            server_->UseInThisProcess();
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server_->Error().isEmpty()) << server_->Error().toStdString(); }

    static inline PulseServer* server_ = nullptr;
};

}  // namespace

TEST_F(ThroughASoundServer, EachEffectStartsAtItsCallAndPlaysWholeWhileTheCallerSleeps)
{
    struct Step {
        int16_t id;
        uint32_t sleepAfterMs;   // the caller sleeps on, as an announcement holds its thread
    };
    const std::vector<Step> steps = {{modSelka::最高音1, 900}, {modSelka::最高音2, 1100}, {modSelka::最悪音1, 900},
                                     {modSelka::最悪音2, 1100}, {modSelka::ページ音, 500}};

    MonitorRecorder recorder(server_->ClientEnvironment(), server_->MonitorName());
    ASSERT_TRUE(recorder.Start());
    std::vector<Clock::time_point> calls;
    for (const Step& step : steps) {
        calls.push_back(Clock::now());
        modSelka::効果音再生(step.id);
        tk::Sleep(step.sleepAfterMs);
    }
    recorder.Stop();

    const std::vector<int16_t>& samples = recorder.Samples();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].id);
        const std::optional<LoudSpan> expected = LoudSpanOfEffect(steps[i].id);
        ASSERT_TRUE(expected);
        // Search from the call on: the sample captured then, or the first one recorded.
        size_t from = 0;
        while (from < samples.size() && recorder.TimeOf(from) < calls[i])
            ++from;
        const auto stretch = LoudStretch(samples, from);
        ASSERT_TRUE(stretch) << "not heard";
        const double onsetMs = Milliseconds(recorder.TimeOf(stretch->first) - calls[i]) - expected->begin * 1000;
        const double lengthMs = double(stretch->second - stretch->first) * 1000 / MonitorRecorder::kRate;
        const double expectedLengthMs = (expected->end - expected->begin) * 1000;
        RecordProperty("onset_ms_" + std::to_string(steps[i].id), int(onsetMs));
        std::printf("effect %d: heard %.1f ms after its call, loud for %.0f ms of %.0f ms\n", steps[i].id, onsetMs,
                    lengthMs, expectedLengthMs);
        EXPECT_LT(onsetMs, kOnsetBoundMs);
        EXPECT_NEAR(lengthMs, expectedLengthMs, kLengthToleranceMs);
    }
}

TEST_F(ThroughASoundServer, TheSongIsHeardSoonAfterPlayAlsoFromAFolderWithAccentedLetters)
{
    // Letters that the Japanese code page cannot write: the path reaches FluidSynth all the same.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("josé's café")));
    const QString song = folder.filePath(QStringLiteral("josé's café/セルカのテーマ.mid"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("SELKA_SOURCE_DIR") + QStringLiteral("/resources/song/セルカのテーマ.mid"), song));
    const QString open = QStringLiteral("Open \"") + song + QStringLiteral("\" alias Midi");
    ASSERT_EQ(tk::mciSendStringW(open, nullptr, 0, 0), 0u);

    MonitorRecorder recorder(server_->ClientEnvironment(), server_->MonitorName());
    ASSERT_TRUE(recorder.Start());
    const Clock::time_point play = Clock::now();
    ASSERT_EQ(tk::mciSendStringW(u"Play Midi", nullptr, 0, 0), 0u);
    tk::Sleep(2000);
    recorder.Stop();
    tk::mciSendStringW(u"Stop Midi", nullptr, 0, 0);
    EXPECT_EQ(tk::mciSendStringW(u"Close Midi", nullptr, 0, 0), 0u);

    size_t from = 0;
    while (from < recorder.Samples().size() && recorder.TimeOf(from) < play)
        ++from;
    const auto stretch = LoudStretch(recorder.Samples(), from, kAudible);
    ASSERT_TRUE(stretch) << "not heard";
    const double onsetMs = Milliseconds(recorder.TimeOf(stretch->first) - play);
    std::printf("song: heard %.1f ms after play\n", onsetMs);
    // Play loads the instruments' samples first: a little slower than an effect, far from seconds.
    EXPECT_LT(onsetMs, 500);
}

TEST_F(ThroughASoundServer, AMalformedSongIsRefusedAndLeavesTheDeviceFreeForTheNext)
{
    // A track of length 0 followed by bytes: a player that took it looped for ever on the audio thread.
    QTemporaryDir folder;
    const QString bad = folder.filePath(QStringLiteral("bad.mid"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("4d546864000000060000000201e04d54726b000000000000fffffffffffc"));
    file.close();

    EXPECT_NE(tk::mciSendStringW(QStringLiteral("open \"") + bad + QStringLiteral("\" alias Midi"), nullptr, 0, 0), 0u);
    tk::mciSendStringW(u"play Midi", nullptr, 0, 0);
    tk::mciSendStringW(u"stop Midi", nullptr, 0, 0);
    tk::mciSendStringW(u"close Midi", nullptr, 0, 0);

    const QString song = qEnvironmentVariable("SELKA_SOURCE_DIR") + QStringLiteral("/resources/song/セルカのテーマ.mid");
    EXPECT_EQ(tk::mciSendStringW(QStringLiteral("open \"") + song + QStringLiteral("\" alias Midi"), nullptr, 0, 0), 0u);
    EXPECT_EQ(tk::mciSendStringW(u"play Midi", nullptr, 0, 0), 0u);
    EXPECT_EQ(tk::mciSendStringW(u"stop Midi", nullptr, 0, 0), 0u);
    EXPECT_EQ(tk::mciSendStringW(u"close Midi", nullptr, 0, 0), 0u);
}
