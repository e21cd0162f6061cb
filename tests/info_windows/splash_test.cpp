// The start through the splash. The splash and the main window exist once per process, so each start
// runs in a child process of its own (a death test) that reports what it saw and exits.

#include <cstdio>
#include <unistd.h>

#include "info_windows/frmsplas.h"
#include "main_window/main_window_fixture.h"
#include "windows/window_registry.h"
#include "toolkit/runtime/resources.h"

namespace main_window_test {
namespace {

using namespace modSelka;

// What the start looked like while the main window loaded (its music open is the mark) and after.
struct StartReport {
    // Both marks start false and are set from the music's Open command, so a start that opens no
    // music fails the expectations on them too.
    bool mainLoadedDuringSplash = false;
    bool splashNormalAndCentred = false;
    std::vector<std::string> failures;

    // Notes the failure and goes on, so one child run can report several wrong expectations, in
    // the order they were checked.
    void Expect(bool condition, const char* what)
    {
        if (!condition)
            failures.emplace_back(what);
    }
    // Reports on stderr, since that is the text EXPECT_EXIT matches. The exit code is 0 either
    // way, so the verdict rests on the last line: "start ok" satisfies the pattern, "start wrong"
    // does not. _exit ends the child at once, without destructors or exit handlers.
    [[noreturn]] void Finish()
    {
        for (const std::string& failure : failures)
            std::fprintf(stderr, "failed: %s\n", failure.c_str());
        std::fprintf(stderr, failures.empty() ? "start ok\n" : "start wrong\n");
        _exit(0);
    }
};

class SplashTest : public MainWindowTest {
protected:
    // Starts the program as main() does, noting the splash while the main window loads.
    void Start(StartReport& report)
    {
        // The handler runs inside Load() and keeps a reference to report, so the report must live
        // as long as music commands can come.
        mci.onCommand = [&report](const std::string& command) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test that passes over "Play Midi" and the like.
            if (command.rfind("Open", 0) != 0)
                return;
            frmSplas& splash = FrmSplas();
            report.mainLoadedDuringSplash = splash.Visible();
            // The splash measures 6090 by 1590 twips. On a screen of 15360 by 11520 twips that
            // puts it at (15360 - 6090) / 2 = 4635 and (11520 - 1590) / 2 = 4965.
            report.splashNormalAndCentred = splash.State() == tk::WindowState::Normal &&
                                            splash.Left() == tk::IntDiv(tk::Screen::Width() - 6090, 2) &&
                                            splash.Top() == tk::IntDiv(tk::Screen::Height() - 1590, 2);
        };
        FrmSplas().Load();
    }
};

// After the start the main window is minimized, restored and moved, to see that none of its own
// changes of state or place brings the splash back.
TEST_F(SplashTest, NormalStartShowsTheSplashThenTheMainWindowAndHidesTheSplashForGood)
{
    EXPECT_EXIT(
        {
            StartReport report;
            Start(report);
            frmSplas& splash = FrmSplas();
            frmMain& main = FrmMain();
            report.Expect(report.mainLoadedDuringSplash, "main window loaded while the splash shows");
            report.Expect(report.splashNormalAndCentred, "splash centred on the screen");
            report.Expect(splash.lblVersion->Caption() == tk::LoadResString(102), "version line");
            report.Expect(splash.lblNotice->Caption() == tk::LoadResString(103), "notice line");
            report.Expect(!splash.Visible(), "splash hidden");
            report.Expect(main.Visible() && main.State() == tk::WindowState::Normal, "main window shown");
            report.Expect(main.Left() == 3015 && main.Top() == 2430, "main window centred");
            main.SetWindowState(tk::WindowState::Minimized);
            main.SetWindowState(tk::WindowState::Normal);
            main.Move(100, 100);
            report.Expect(!splash.Visible(), "splash stays hidden");
            report.Finish();
        },
        ::testing::ExitedWithCode(0), "start ok");
}

// Both requests must leave the splash Normal and centred, while the main window gets Minimized
// passed on and Maximized turned into Normal. The animation timer follows the state the main
// window ends up in.
TEST_F(SplashTest, RequestedStatesReachTheMainWindowOnlyWhenMinimized)
{
    struct Case {
        tk::WindowState requested;
        tk::WindowState main;
    };
    for (const Case& c : {Case{tk::WindowState::Minimized, tk::WindowState::Minimized},
                          Case{tk::WindowState::Maximized, tk::WindowState::Normal}}) {
        SCOPED_TRACE(int(c.requested));
        // The start state is set inside the child, so it ends with that process and does not carry
        // over to the next case.
        EXPECT_EXIT(
            {
                tk::testing::SetStartWindowState(c.requested);
                StartReport report;
                Start(report);
                frmMain& main = FrmMain();
                report.Expect(report.mainLoadedDuringSplash, "main window loaded while the splash shows");
                report.Expect(report.splashNormalAndCentred, "splash restored and centred");
                report.Expect(!FrmSplas().Visible(), "splash hidden");
                report.Expect(main.Visible() && main.State() == c.main, "main window state");
                report.Expect(main.timSpace->Enabled() == (c.main == tk::WindowState::Normal), "animation timer");
                report.Finish();
            },
            ::testing::ExitedWithCode(0), "start ok");
    }
}

TEST_F(SplashTest, RefusedScreenWarnsOverTheSplashAndEnds)
{
    EXPECT_EXIT(
        {
            tk::testing::SetScreen(10, 1024, 768);
            tk::testing::SetMsgBoxHandler([](const QString&, int) {
                // The warning must come up while the splash is still visible. Should Load() return
                // instead of ending the program, the child would reach the end of the statement
                // without exiting, and the death test would fail.
                std::fprintf(stderr, "warning over the splash: %s\n", FrmSplas().Visible() ? "yes" : "no");
            });
            FrmSplas().Load();
            std::fprintf(stderr, "start went on\n");
        },
        ::testing::ExitedWithCode(0), "warning over the splash: yes");
    // Child and parent use the same folder, so the parent can see that the refused start left no
    // settings file.
    EXPECT_FALSE(QFile::exists(IniPath()));
}

// The twips stay fixed and the pixels follow from the screen: a client area of 6000 by 1500 twips
// gives 6000 / 12 = 500 by 1500 / 12 = 125 pixels here, where 15 twips to the pixel would give 400
// by 100.
TEST_F(SplashTest, AtTwelveTwipsTheSplashKeepsItsTwipsLayout)
{
    EXPECT_EXIT(
        {
            tk::testing::SetScreen(12, 1280, 1024);
            StartReport report;
            Start(report);
            frmSplas& splash = FrmSplas();
            report.Expect(splash.ScaleWidth() == 500 && splash.ScaleHeight() == 125, "client 500 x 125");
            report.Expect(splash.imgSplash->geometry() == QRect(0, 0, 500, 125), "picture stretched");
            report.Expect(splash.lblVersion->geometry().topLeft() == QPoint(30, 70), "version line at 30, 70");
            report.Expect(splash.lblNotice->geometry().topLeft() == QPoint(30, 90), "notice line at 30, 90");
            report.Finish();
        },
        ::testing::ExitedWithCode(0), "start ok");
}

}  // namespace
}  // namespace main_window_test
