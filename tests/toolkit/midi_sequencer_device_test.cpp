/*
 * Works on MidiSequencerDevice directly, without command strings, to check that a song played
 * through once is later played from a recording. The tests open the default song, render it
 * offline until its mode is "stopped", and seek to the start, after which PlaysRecording tells
 * where the next pass will come from. Each test has an engine of its own, as the first one checks
 * that its synthesizer is released.
 */
#include "toolkit/sound/midi_sequencer_device.h"

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

constexpr int kSampleRate = 44100;

QByteArray DefaultSong()
{
    const QByteArray source = qgetenv("SELKA_SOURCE_DIR");
    QFile file(source.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/セルカのテーマ.mid")
                                : QString::fromLocal8Bit(source) + QStringLiteral("/resources/song/セルカのテーマ.mid"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class SequencerDeviceTest : public ::testing::Test {
protected:
    // The peak of every second until the song says "stopped" (at most two minutes).
    std::vector<float> PeaksUntilStopped()
    {
        std::vector<float> peaks;
        // The limit ends the loop even if the song never stops. The second in which it stops is
        // still counted.
        while (peaks.size() < 120) {
            peaks.push_back(device_.Render(kSampleRate));
            if (device_.Mode() == "stopped")
                break;
        }
        return peaks;
    }

    // Must stay above device_, whose initializer uses it: members are set up in the order they are
    // declared.
    std::shared_ptr<MidiSynthEngine> engine_ = std::make_shared<MidiSynthEngine>();
    MidiSequencerDevice device_{engine_, MidiSequencerDevice::Output::OfflineRender};
};

}  // namespace

TEST_F(SequencerDeviceTest, LaterPassesPlayTheRecordingOfTheFirstWithoutTheSoundFont)
{
    ASSERT_EQ(device_.Open(DefaultSong()), mci::kOk);
    ASSERT_EQ(device_.Play(), mci::kOk);
    const std::vector<float> first = PeaksUntilStopped();
    ASSERT_GT(first.size(), 30u);
    device_.Render(kSampleRate / 2);   // the loop rewinds a little after the end
    // Reaching the end is not enough; the device changes over to the recording at the seek.
    EXPECT_FALSE(device_.PlaysRecording());
    ASSERT_EQ(device_.SeekToStart(), mci::kOk);
    EXPECT_TRUE(device_.PlaysRecording());
    EXPECT_EQ(engine_->Synth(), nullptr);   // the soundfont's memory is back

    for (int pass = 2; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(device_.Play(), mci::kOk);
        EXPECT_EQ(device_.Mode(), "playing");
        const std::vector<float> again = PeaksUntilStopped();
        // Also guards the loop below, which uses one index for both lists.
        ASSERT_EQ(again.size(), first.size());
        // Allows 5 percent of the first peak plus a fixed 0.002, so a peak of 0.2 may differ by
        // 0.012 and a silent second still has some room.
        for (size_t second = 0; second < first.size(); ++second)
            EXPECT_NEAR(again[second], first[second], 0.05f * first[second] + 0.002f) << second;
        ASSERT_EQ(device_.SeekToStart(), mci::kOk);
    }
}

TEST_F(SequencerDeviceTest, APassStoppedHalfwayIsNotRecorded)
{
    ASSERT_EQ(device_.Open(DefaultSong()), mci::kOk);
    ASSERT_EQ(device_.Play(), mci::kOk);
    // Five seconds, a stop, then the rest: the song does reach its end, but the break keeps the
    // pass from counting as whole.
    device_.Render(kSampleRate * 5);
    ASSERT_EQ(device_.Stop(), mci::kOk);
    device_.Render(kSampleRate);
    ASSERT_EQ(device_.Play(), mci::kOk);
    PeaksUntilStopped();
    ASSERT_EQ(device_.SeekToStart(), mci::kOk);
    EXPECT_FALSE(device_.PlaysRecording());
    ASSERT_EQ(device_.Play(), mci::kOk);
    // Rendering in pieces of different length does not spoil a recording; in this pass no Stop
    // comes between them.
    EXPECT_GT(device_.Render(kSampleRate * 6), 0.01f);
    // That pass went whole: the next one plays from memory.
    PeaksUntilStopped();
    ASSERT_EQ(device_.SeekToStart(), mci::kOk);
    EXPECT_TRUE(device_.PlaysRecording());
}

}  // namespace tk
