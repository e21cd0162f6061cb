// The fortune run: the date check, the result windows with the cancel protocol, auto-exit and
// auto-run.

#include <cstdio>

#include "main_window_fixture.h"

namespace main_window_test {
namespace {

using namespace modSelka;

using FortuneRunTest = MainWindowTest;

const QString kDateWarning = QStringLiteral("占う日が変です。");

TEST_F(FortuneRunTest, RejectedDateWarnsResetsTheBoxAndKeepsTheLastResult)
{
    frmMain& main = ShownWindow();
    main.txt占う日->SetText(QStringLiteral("2008/1/13"));
    // A good run first, so that there is a last result for the rejected dates to leave untouched.
    main.mnu占う_Click();
    const auto lastRanks = g順位星座;
    const double lastDate = g占う日;
    shown.clear();
    Activate();   // the focus events need the active window

    // 100/1/1 is a real date but is refused with or without a time, as the ranking needs the day
    // before and this is the first date there is. The others are empty, unreadable, a day that
    // February lacks and a year past 9999.
    for (const char* typed : {"", "100/1/1", "100/1/1 23:59", "abc", "2008/2/30", "10000/1/1"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        main.txt占う日->SetText(QString::fromUtf8(typed));
        // Set beforehand to show that a rejected date returns before the run clears the flag; it
        // must still be 1 at the end.
        gキャンセル = 1;
        main.cmd占う->Press();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], kDateWarning);
        EXPECT_EQ(messageStyles.back(), tk::vbExclamation);
        // The box falls back to the start date, with focus and the whole text selected, so typing
        // replaces it at once.
        EXPECT_EQ(main.txt占う日->Text(), DateText(frmMain::初期日付()));
        EXPECT_EQ(Focused(), main.txt占う日);
        EXPECT_EQ(main.txt占う日->SelStart(), 0);
        EXPECT_EQ(main.txt占う日->SelLength(), main.txt占う日->Text().size());
        EXPECT_EQ(main.m占う日入力中, 1);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(g占う日, lastDate);
        EXPECT_EQ(g順位星座, lastRanks);
        EXPECT_EQ(gキャンセル, 1);
    }
}

// The time of day is ignored for the fortune, but the text in the box is not rewritten. This
// differs from the day stepper, which puts the date in its own form.
TEST_F(FortuneRunTest, AcceptedDateIsToldForItsCalendarDayAndStaysAsTyped)
{
    struct Case {
        const char* typed;
        tk::DateValue day;
    };
    const Case cases[] = {
        {"100/1/2", tk::kFirstDate + 1},
        {"2008/1/13", *tk::DateSerial(2008, 1, 13)},
        {"2008-01-13 10:30", *tk::DateSerial(2008, 1, 13)},
        {"9999/12/31", tk::kLastDate},
    };
    frmMain& main = ShownWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        main.txt占う日->SetText(QString::fromUtf8(c.typed));
        main.mnu占う_Click();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(tk::CalendarDay(g占う日), c.day);
        EXPECT_EQ(main.txt占う日->Text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(shown, (std::vector<std::string>{"best", "worst", "rank"}));
    }
    // The same date again gives the same ranking; a time of day changes nothing.
    main.txt占う日->SetText(QStringLiteral("2008/1/13"));
    main.mnu占う_Click();
    const auto ranks = g順位星座;
    const auto previous = g前日順位;
    main.txt占う日->SetText(QStringLiteral("2008/1/13 23:00"));
    main.mnu占う_Click();
    EXPECT_EQ(g順位星座, ranks);
    EXPECT_EQ(g前日順位, previous);
}

// One run: which announcements are switched on, where Cancel is pressed, and the windows that
// should appear, in order. The rank window comes up whatever the two switches say, unless an
// earlier window was cancelled.
struct ProtocolCase {
    const char* what;
    int32_t showBest;
    int32_t showWorst;
    std::string cancelIn;              // the window whose Cancel is pressed, or ""
    std::vector<std::string> shown;
};

TEST_F(FortuneRunTest, CancelEndsTheRunAndOnlyTheRunClearsTheFlag)
{
    const ProtocolCase cases[] = {
        {"all three", 1, 1, "", {"best", "worst", "rank"}},
        {"no announcements", 0, 0, "", {"rank"}},
        {"best only", 1, 0, "", {"best", "rank"}},
        {"worst only", 0, 1, "", {"worst", "rank"}},
        {"cancel in best", 1, 1, "best", {"best"}},
        {"cancel in worst", 1, 1, "worst", {"best", "worst"}},
        {"cancel in rank", 1, 1, "rank", {"best", "worst", "rank"}},
    };
    WriteSettings({{24, "1"}});   // auto-exit on: a run that ends normally would end the program
    frmMain& main = ShownWindow();
    for (const ProtocolCase& c : cases) {
        // With auto-exit on, an uncancelled run would end the test process itself.
        if (c.cancelIn.empty())
            continue;   // those end the program: below, in death tests
        SCOPED_TRACE(c.what);
        shown.clear();
        g最高表示 = c.showBest;
        g最悪表示 = c.showWorst;
        best.cancel = c.cancelIn == "best";
        worst.cancel = c.cancelIn == "worst";
        rank.cancel = c.cancelIn == "rank";
        // Left over from an earlier run, as it were. The run has to clear it before its first
        // window opens, which the doubles record in cancelFlagAtShowing.
        gキャンセル = 1;
        main.mnu占う_Click();
        EXPECT_EQ(shown, c.shown);
        for (WindowDouble* window : {&best, &worst, &rank}) {
            // -1 means the window was not shown in this case, so there is no flag value to check.
            if (window->cancelFlagAtShowing != -1) {
                EXPECT_EQ(window->cancelFlagAtShowing, 0);
            }
        }
        EXPECT_EQ(gキャンセル, 1);   // stays set until the next run
        best.cancelFlagAtShowing = worst.cancelFlagAtShowing = rank.cancelFlagAtShowing = -1;
    }
    // Without auto-exit the uncancelled runs leave the program running.
    g自動終了 = 0;
    best.cancel = worst.cancel = rank.cancel = false;
    for (const ProtocolCase& c : cases) {
        if (!c.cancelIn.empty())
            continue;
        SCOPED_TRACE(c.what);
        shown.clear();
        g最高表示 = c.showBest;
        g最悪表示 = c.showWorst;
        main.mnu占う_Click();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(gキャンセル, 0);
    }
}

TEST_F(FortuneRunTest, AutoExitEndsTheProgramAfterAnUncancelledRun)
{
    // The window is made inside the child. If the run came back instead of ending the program, the
    // child would leave with code 4 and the expected code 0 would not match.
    EXPECT_EXIT(
        {
            frmMain& main = ShownWindow();
            g自動終了 = 1;
            g最高表示 = 0;
            main.mnu占う_Click();
            std::fprintf(stderr, "still running\n");
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
    // Loading creates an empty file, so any content must come from the save at the end.
    EXPECT_TRUE(QFileInfo(IniPath()).size() > 0);   // the end saved the settings
}

TEST_F(FortuneRunTest, AutoRunTellsTheFortuneAtTheFirstActivationOnly)
{
    WriteSettings({{23, "1"}});
    frmMain& main = NewWindow();
    main.Show();
    // Show() alone brings the first activation and with it the whole run, so the three windows
    // have already been recorded when it returns.
    EXPECT_EQ(main.mActivated, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"best", "worst", "rank"}));
    EXPECT_EQ(tk::CalendarDay(g占う日), frmMain::初期日付());

    shown.clear();
    // Hiding, showing, minimizing and restoring give the window further chances to activate; none
    // of them may start a second run.
    main.Hide();
    main.Show();
    main.SetWindowState(tk::WindowState::Minimized);
    main.SetWindowState(tk::WindowState::Normal);
    EXPECT_TRUE(shown.empty());
}

TEST_F(FortuneRunTest, AutoRunRestoresAMinimizedWindowFirst)
{
    WriteSettings({{23, "1"}});
    frmMain& main = NewWindow();
    // Setting the state loads the window while it is minimized, so the run at the first activation
    // meets a window that has not been centred yet.
    main.SetWindowState(tk::WindowState::Minimized);
    main.Show();
    EXPECT_EQ(main.State(), tk::WindowState::Normal);
    EXPECT_EQ(main.Left(), 3015);   // the restore centred it
    EXPECT_EQ(shown.size(), 3u);
}

}  // namespace
}  // namespace main_window_test
