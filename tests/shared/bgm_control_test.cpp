/*
 * Checks which command string BGM制御 sends to the music device for a verb, and which verbs send
 * nothing. The fixture puts a recording backend in place of the current one and sets the global
 * song path; the tests then pass verbs in and compare the recorded strings. Each test gets a fresh
 * fixture, so its recording starts empty.
 */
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
    // Keeps the backend it displaces so that the destructor can put it back; nested recorders must
    // therefore be destroyed in reverse order.
    RecordingMci() { previous_ = tk::testing::SetMciBackend(this); }
    ~RecordingMci() override { tk::testing::SetMciBackend(previous_); }

    uint32_t Send(QStringView command, char16_t* returnString, uint32_t returnLength, uintptr_t hwndCallback) override
    {
        // The view does not own its characters, so a copy is kept for checks made after the call.
        commands.push_back(command.toString());
        EXPECT_EQ(returnString, nullptr);
        EXPECT_EQ(returnLength, 0u);
        EXPECT_EQ(hwndCallback, 0u);
        return 263;   // whatever the device answers is ignored
    }

    std::vector<QString> commands;

private:
    tk::MciBackend* previous_ = nullptr;
};

class BgmControlTest : public ::testing::Test {
protected:
    void SetUp() override { g曲パス = QStringLiteral("/opt/selka/セルカのテーマ.mid"); }
    // The path is a global and would otherwise carry over into later tests.
    void TearDown() override { g曲パス.clear(); }

    RecordingMci mci_;
};

TEST_F(BgmControlTest, SendsTheCommandOfEachVerbInAnyLetterCase)
{
    const QString open = QStringLiteral("Open \"/opt/selka/セルカのテーマ.mid\" alias Midi");
    const struct {
        const char* verb;
        QString command;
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
        // Stops here on a wrong count, since reading element 0 of an empty list would be
        // undefined.
        ASSERT_EQ(mci_.commands.size(), 1u);
        EXPECT_EQ(mci_.commands[0], c.command);
    }
}

TEST_F(BgmControlTest, OtherVerbsSendNothing)
{
    // Matching folds letter case only: blanks are not trimmed, "opens" does not count as "open",
    // and full-width letters differ from ASCII ones.
    for (const char* verb : {"", "pause", "seek", "resume", "status", " play", "play ", "opens", "ｐｌａｙ"}) {
        SCOPED_TRACE(verb);
        BGM制御(QString::fromUtf8(verb));
    }
    EXPECT_TRUE(mci_.commands.empty());
}

TEST_F(BgmControlTest, OpenSendsNothingWithoutASongPath)
{
    // Undoes the path from SetUp, leaving the verb valid and the path empty.
    g曲パス.clear();
    BGM制御(QStringLiteral("open"));
    EXPECT_TRUE(mci_.commands.empty());
}

TEST_F(BgmControlTest, OpenQuotesThePathAsItStands)
{
    // Blanks, and letters that the Japanese ANSI code page cannot write.
    for (const QString& path : {QStringLiteral("/home/my music/the song.rmi"), QStringLiteral("/home/josé/café/星.mid")}) {
        SCOPED_TRACE(path.toStdString());
        mci_.commands.clear();
        g曲パス = path;
        BGM制御(QStringLiteral("Open"));
        ASSERT_EQ(mci_.commands.size(), 1u);
        EXPECT_EQ(mci_.commands[0], QStringLiteral("Open \"") + path + QStringLiteral("\" alias Midi"));
    }
}

}  // namespace
}  // namespace modSelka
