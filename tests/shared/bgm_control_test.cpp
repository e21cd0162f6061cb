#include "shared/bgm_control.h"

#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>

#include "shared/modselka.h"
#include "toolkit/sound/mci_backend.h"
#include "toolkit/sound/mci_send_string.h"

namespace modSelka {
namespace {

// Stands in for the music device and keeps every command string it is sent.
class RecordingMci : public tk::MciBackend {
public:
    RecordingMci() { previous_ = tk::testing::SetMciBackend(this); }
    ~RecordingMci() override { tk::testing::SetMciBackend(previous_); }

    uint32_t Send(const char* command, char* returnString, uint32_t returnLength, uintptr_t hwndCallback) override
    {
        commands.emplace_back(command);
        EXPECT_EQ(returnString, nullptr);
        EXPECT_EQ(returnLength, 0u);
        EXPECT_EQ(hwndCallback, 0u);
        return 263;   // whatever the device answers is ignored
    }

    std::vector<QByteArray> commands;

private:
    tk::MciBackend* previous_ = nullptr;
};

class BgmControlTest : public ::testing::Test {
protected:
    void SetUp() override { g曲パス = QStringLiteral("/opt/selka/セルカのテーマ.mid"); }
    void TearDown() override { g曲パス.clear(); }

    RecordingMci mci_;
};

TEST_F(BgmControlTest, SendsTheCommandOfEachVerbInAnyLetterCase)
{
    // "Open \"/opt/selka/セルカのテーマ.mid\" alias Midi" in CP932.
    const QByteArray open = "Open \"/opt/selka/\x83\x5A\x83\x8B\x83\x4A\x82\xCC\x83\x65\x81\x5B\x83\x7D.mid\" alias Midi";
    const struct {
        const char* verb;
        QByteArray command;
    } cases[] = {
        {"open", open},          {"OPEN", open},       {"oPeN", open},
        {"play", "Play Midi"},   {"PLAY", "Play Midi"}, {"Play", "Play Midi"},
        {"stop", "Stop Midi"},   {"Stop", "Stop Midi"},
        {"prev", "Seek Midi to Start"}, {"PREV", "Seek Midi to Start"},
        {"close", "Close Midi"}, {"CLOSE", "Close Midi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        mci_.commands.clear();
        BGM制御(QString::fromUtf8(c.verb));
        ASSERT_EQ(mci_.commands.size(), 1u);
        EXPECT_EQ(mci_.commands[0], c.command);
    }
}

TEST_F(BgmControlTest, OtherVerbsSendNothing)
{
    for (const char* verb : {"", "pause", "seek", "resume", "status", " play", "play ", "opens", "ｐｌａｙ"}) {
        SCOPED_TRACE(verb);
        BGM制御(QString::fromUtf8(verb));
    }
    EXPECT_TRUE(mci_.commands.empty());
}

TEST_F(BgmControlTest, OpenSendsNothingWithoutASongPath)
{
    g曲パス.clear();
    BGM制御(QStringLiteral("open"));
    EXPECT_TRUE(mci_.commands.empty());
}

TEST_F(BgmControlTest, OpenQuotesAPathWithBlanks)
{
    g曲パス = QStringLiteral("/home/my music/the song.rmi");
    BGM制御(QStringLiteral("Open"));
    ASSERT_EQ(mci_.commands.size(), 1u);
    EXPECT_EQ(mci_.commands[0], "Open \"/home/my music/the song.rmi\" alias Midi");
}

}  // namespace
}  // namespace modSelka
