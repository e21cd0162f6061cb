// The music poll and 設定適用.

#include "main_window_fixture.h"

namespace main_window_test {
namespace {

using namespace modSelka;

// A loaded, hidden form standing for the settings dialog.
class DialogDouble : public tk::Form {
public:
    DialogDouble()
        : tk::Form(tk::FormStyle{})
    {
    }

protected:
    // No controls are needed, because the tests look only at the mouse pointer of this form.
    void BuildControls() override {}
};

using MusicTest = MainWindowTest;

// Calls the timer's handler directly instead of waiting for the timer, so each call stands for
// exactly one poll.
TEST_F(MusicTest, PollRewindsAndReplaysOnlyAStoppedSong)
{
    struct Case {
        std::string mode;
        bool replays;
    };
    frmMain& main = NewWindow();
    main.Load();
    // The cases pin down the comparison: the answer must begin with "stopped" in lower case.
    // "stoppe" is one letter short and "stopped and more" still counts. With an empty mode the
    // recorder fails the query, and a failed query replays nothing.
    for (const Case& c : {Case{"stopped", true}, Case{"playing", false}, Case{"", false}, Case{"stoppe", false},
                          Case{"Stopped", false}, Case{"stopped and more", true}, Case{"paused", false}}) {
        SCOPED_TRACE(c.mode);
        mci.mode = c.mode;
        mci.commands.clear();
        const int queries = mci.statusQueries;
        main.timBGM_Timer();
        // The status is asked once per poll, whatever the answer is; the recorder keeps these
        // queries out of the command list.
        EXPECT_EQ(mci.statusQueries, queries + 1);
        const std::vector<std::string> replay = {"Seek Midi to Start", "Play Midi"};
        EXPECT_EQ(mci.commands, c.replays ? replay : std::vector<std::string>{});
    }
}

// What 設定適用 does to timBGM. AsBefore means that it leaves the timer as it found it, running or
// not.
enum class TimerAfter { AsBefore, Enabled, Disabled };

// One row of the table: the music switch before and after, whether the song name stays the same,
// and the expected effects. pendingAfter is the value of g新BGM once the settings are applied.
struct ApplyCase {
    int32_t oldMusic;
    int32_t newMusic;
    bool sameSong;
    bool stops;
    bool opens;
    TimerAfter poll;
    int32_t pendingAfter;
};

TEST_F(MusicTest, ApplyFollowsTheDecisionTable)
{
    // A changed name matters only when music was on and stays on: 1 to 1 with another song stops
    // the old one and opens the new one, while 0 to 0 does nothing. g新BGM stays 1 exactly in the
    // rows that open a song; with 1 to 1 and the same song it falls from 1 to 0.
    const ApplyCase cases[] = {
        {0, 0, true, false, false, TimerAfter::AsBefore, 0},
        {0, 0, false, false, false, TimerAfter::AsBefore, 0},
        {0, 1, true, false, true, TimerAfter::Enabled, 1},
        {0, 1, false, false, true, TimerAfter::Enabled, 1},
        {1, 0, true, true, false, TimerAfter::Disabled, 0},
        {1, 0, false, true, false, TimerAfter::Disabled, 0},
        {1, 1, true, false, false, TimerAfter::AsBefore, 0},
        {1, 1, false, true, true, TimerAfter::Enabled, 1},
    };
    frmMain& main = NewWindow();
    main.Load();
    DialogDouble dialog;
    dialog.Load();
    for (const ApplyCase& c : cases) {
        // Each row runs with the poll off and on, because one starting state alone could not tell
        // AsBefore from Enabled or Disabled.
        for (bool pollBefore : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "old " << c.oldMusic << " new " << c.newMusic << " same " << c.sameSong
                                            << " poll before " << pollBefore);
            gBGM = c.oldMusic;
            g曲名 = QStringLiteral("星空.mid");
            g新BGM = c.newMusic;
            g新曲名 = c.sameSong ? QStringLiteral("星空.mid") : QStringLiteral("星空.MID");   // case counts
            main.timBGM->SetEnabled(pollBefore);
            mci.commands.clear();
            std::vector<int> pointersWhileOpening;
            // The hourglass is gone again when 設定適用 returns, so the pointers of both windows have
            // to be caught while the Open command is being sent.
            mci.onCommand = [&](const std::string& command) {
                if (command.rfind("Open", 0) == 0)
                    pointersWhileOpening = {dialog.MousePointer(), main.MousePointer()};
            };

            main.設定適用(dialog);

            // The old song must be stopped and closed before the next Open, as both use the alias
            // Midi.
            std::vector<std::string> expected;
            if (c.stops)
                expected = {"Stop Midi", "Close Midi"};
            if (c.opens) {
                expected.push_back(QStringLiteral("Open \"%1/星空.%2\" alias Midi")
                                       .arg(folder_, c.sameSong ? "mid" : "MID")
                                       .toStdString());
                expected.push_back("Play Midi");
            }
            EXPECT_EQ(mci.commands, expected);
            const bool pollExpected = c.poll == TimerAfter::AsBefore ? pollBefore : c.poll == TimerAfter::Enabled;
            EXPECT_EQ(main.timBGM->Enabled(), pollExpected);
            EXPECT_EQ(g新BGM, c.pendingAfter);
            EXPECT_EQ(gBGM, c.newMusic);
            // The new name is taken over in every row, also where the music stays off and nothing
            // is opened.
            EXPECT_EQ(g曲名, g新曲名);
            if (c.opens) {
                EXPECT_EQ(pointersWhileOpening, (std::vector<int>{tk::vbHourglass, tk::vbHourglass}));
                // gフォルダ already ends with a slash, so the name is simply appended to it.
                EXPECT_EQ(g曲パス, gフォルダ + g新曲名);
            }
            EXPECT_EQ(dialog.MousePointer(), tk::vbDefault);
            EXPECT_EQ(main.MousePointer(), tk::vbDefault);
            // The callback refers to locals of this round and must not outlive them.
            mci.onCommand = nullptr;
        }
    }
}

TEST_F(MusicTest, EmptySongWithMusicOnOpensTheBareFolder)
{
    frmMain& main = NewWindow();
    main.Load();
    DialogDouble dialog;
    gBGM = 0;
    g新BGM = 1;
    g新曲名.clear();
    mci.commands.clear();
    main.設定適用(dialog);
    // An empty name is not filtered out: the path is the folder with its slash, and the Open
    // command is sent with it all the same.
    EXPECT_EQ(g曲パス, gフォルダ);
    // An ASSERT, since the next line reads element 0.
    ASSERT_FALSE(mci.commands.empty());
    EXPECT_EQ(mci.commands[0], QStringLiteral("Open \"%1/\" alias Midi").arg(folder_).toStdString());
}

TEST_F(MusicTest, ApplySwitchesTheAnimation)
{
    frmMain& main = NewWindow();
    main.Show();
    DialogDouble dialog;
    // Equal music switches, both off, keep the music part of 設定適用 out of this test.
    gBGM = g新BGM = 0;

    // Turned off: the timer stops and the still frame shows at once.
    main.Animation().mSpaceX = 321;
    main.Animation().mSelkaX = 1232;
    gアニメセルカ = 0;
    main.設定適用(dialog);
    EXPECT_FALSE(main.timSpace->Enabled());
    EXPECT_EQ(main.Animation().mSpaceX, 0);
    EXPECT_EQ(main.Animation().mSelkaX, 0);
    EXPECT_EQ(main.Animation().mSelkaStep, 1);

    // Turned on again: the timer runs from the start state; left on, it goes on where it was.
    gアニメセルカ = 1;
    main.設定適用(dialog);
    EXPECT_TRUE(main.timSpace->Enabled());
    // With the animation already running, a further apply must not reset it: 77 has to survive.
    main.Animation().mSpaceX = 77;
    main.設定適用(dialog);
    EXPECT_TRUE(main.timSpace->Enabled());
    EXPECT_EQ(main.Animation().mSpaceX, 77);
}

}  // namespace
}  // namespace main_window_test
