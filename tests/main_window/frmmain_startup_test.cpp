// The main window's load, layout, placement and end.

#include <cstdio>
#include <unistd.h>

#include "main_window_fixture.h"
#include "toolkit/drawing/load_picture.h"

namespace main_window_test {
namespace {

using namespace modSelka;

const QString kScreenWarning = QStringLiteral(
    "フォントサイズ (DPI) 設定のエラーです。\r\n\r\n"
    "セルカの星占いを実行するには、Windows の画面設定を開き、\r\n"
    "フォントサイズ (DPI) を調整して下さい。");

using StartupTest = MainWindowTest;

TEST_F(StartupTest, FirstShowingCentresTheWindowOnTheScreen)
{
    frmMain& main = NewWindow();
    main.Load();
    // Until it is placed the window stands wholly above the screen: it is 6660 twips high, and
    // -7995 + 6660 = -1335 is still over the top edge.
    EXPECT_EQ(main.Top(), -7995);
    main.Show();
    // The screen is 1024 by 768 pixels at 15 twips, 15360 by 11520 twips, and the window 9330 by
    // 6660, so (15360 - 9330) / 2 = 3015 and (11520 - 6660) / 2 = 2430.
    EXPECT_EQ(main.Left(), 3015);
    EXPECT_EQ(main.Top(), 2430);
    EXPECT_EQ(main.Width(), 622 * 15);
    EXPECT_EQ(main.Height(), 444 * 15);
    EXPECT_EQ(main.ScaleWidth(), 616);
    EXPECT_EQ(main.ScaleHeight(), 400);
}

TEST_F(StartupTest, TwelveToFourteenTwipsLayTheWindowOutInItsPixelGeometry)
{
    // The font has to stay 12 pixels high at each scale. A point is 20 twips, so 12 pixels are 12
    // * 12 / 20 = 7.2 points at 12 twips and 12 * 14 / 20 = 8.4 at 14.
    struct Case {
        int twips;
        double dateFontPoints;
    };
    for (const Case& c : {Case{12, 7.2}, Case{13, 7.8}, Case{14, 8.4}}) {
        SCOPED_TRACE(c.twips);
        tk::testing::SetScreen(c.twips, 1280, 1024);
        frmMain& main = NewWindow();
        main.Load();
        EXPECT_EQ(gTwipsPerPixel, c.twips);
        EXPECT_EQ(main.Width(), 622 * c.twips);
        EXPECT_EQ(main.Height(), (19 + 19 + 406) * c.twips);
        EXPECT_EQ(main.ScaleWidth(), 616);
        EXPECT_EQ(main.ScaleHeight(), 400);
        EXPECT_NEAR(main.txt占う日->FontSize(), c.dateFontPoints, 1e-9);
        EXPECT_EQ(main.txt占う日->geometry(), QRect(0, 0, 73, 18));
        // The stepper starts where the date box ends, and 73 + 24 = 97 fills the width of the
        // frame around them.
        EXPECT_EQ(main.hsb占う日->geometry(), QRect(73, 0, 24, 19));
        EXPECT_EQ(main.fra占う日->geometry(), QRect(504, 136, 97, 19));
        EXPECT_EQ(main.cmd占う->geometry(), QRect(504, 168, 97, 45));
        // The new size raised Resize in the normal state, which centred the window already.
        main.Show();
        // At 12 twips this is (15360 - 7464) / 2 = 3948 from the left and (12288 - 5328) / 2 =
        // 3480 from the top.
        EXPECT_EQ(main.Left(), tk::IntDiv(1280.0 * c.twips - 622 * c.twips, 2));
        EXPECT_EQ(main.Top(), tk::IntDiv(1024.0 * c.twips - 444 * c.twips, 2));
    }
}

// A text that fits shows the same whichever end the cursor stands at; one that does not scrolls.
TEST_F(StartupTest, TheWidestDatesShowWholeInTheDateBox)
{
    struct Case {
        int twips;
        QRect box;
    };
    // The box is 19 pixels high at 15 twips and 18 at the smaller scales, but 73 wide in each
    // case, so the same ten characters have to fit while the scale changes.
    for (const Case& c : {Case{15, {0, 0, 73, 19}}, Case{12, {0, 0, 73, 18}}, Case{14, {0, 0, 73, 18}}}) {
        tk::testing::SetScreen(c.twips, 1280, 1024);
        frmMain& main = NewWindow();
        main.Show();
        tk::TextBox& box = *main.txt占う日;
        EXPECT_EQ(box.geometry(), c.box);
        for (const char* date : {"2026/12/27", "9999/12/31", "2000/10/30"}) {
            SCOPED_TRACE(::testing::Message() << c.twips << " twips, " << date);
            box.SetText(QString::fromUtf8(date));
            box.SetSelStart(0);
            const QImage atStart = box.grab().toImage();
            box.SetSelStart(int(box.Text().size()));
            EXPECT_EQ(box.grab().toImage(), atStart);
        }
    }
}

TEST_F(StartupTest, OtherScreensAreRefusedWithTheWarningAndNothingIsTouched)
{
    // Windows of 12 to 15 twips are accepted in the tests above; 10 and 11 lie below that range,
    // 16 and 20 above it.
    for (int twips : {10, 11, 16, 20}) {
        SCOPED_TRACE(twips);
        EXPECT_EXIT(
            {
                tk::testing::SetScreen(twips, 1024, 768);
                tk::testing::SetMsgBoxHandler([this](const QString& prompt, int style) {
                    // The number of music commands is printed at the moment of the warning. It
                    // must be 0, which shows that the screen is checked before any music is
                    // opened. Style 48 is the exclamation box.
                    std::fprintf(stderr, "warning %s style %d, %zu music commands\n",
                                 prompt == kScreenWarning ? "exact" : "wrong", style, mci.commands.size());
                });
                NewWindow().Load();
                std::fprintf(stderr, "load went on\n");
            },
            ::testing::ExitedWithCode(0), "warning exact style 48, 0 music commands");
        EXPECT_FALSE(QFile::exists(IniPath()));
    }
}

TEST_F(StartupTest, LoadCreatesTheSettingsFileAndFillsTheDateBox)
{
    for (int tomorrow : {0, 1}) {
        SCOPED_TRACE(tomorrow);
        // The round before left a file behind. Without it the start date is today; with setting 22
        // it is tomorrow, which the expected text covers by adding 0 or 1 day.
        QFile::remove(IniPath());
        if (tomorrow)
            WriteSettings({{22, "1"}});
        frmMain& main = NewWindow();
        main.Load();
        EXPECT_EQ(gフォルダ, folder_ + QLatin1Char('/'));
        EXPECT_EQ(main.mIniPath, IniPath());
        EXPECT_TRUE(QFile::exists(IniPath()));
        EXPECT_EQ(main.txt占う日->Text(), DateText(tk::CalendarDay(tk::Today()) + tomorrow));
        // Load() alone does not count as an activation. The end of the program depends on this
        // mark when it decides whether to save.
        EXPECT_EQ(main.mActivated, 0);
    }
}

TEST_F(StartupTest, MissingSettingsFileIsCreatedEmpty)
{
    NewWindow().Load();
    ASSERT_TRUE(QFile::exists(IniPath()));
    // Load() creates the file but puts nothing in it. The contents come with the save at the end
    // of the program.
    EXPECT_EQ(QFileInfo(IniPath()).size(), 0);
}

TEST_F(StartupTest, MusicStartsWithTheSongOfTheSettingsAndThePollRunsEitherWay)
{
    struct Case {
        const char* music;
        std::vector<std::string> commands;
    };
    const std::string open = QStringLiteral("Open \"%1/セルカのテーマ.mid\" alias Midi").arg(folder_).toStdString();
    for (const Case& c : {Case{"1", {open, "Play Midi"}}, Case{"0", {}}}) {
        SCOPED_TRACE(c.music);
        // Both rounds share the globals. Without this the song path of the first round would still
        // be set in the second, where music is off and the path must be empty.
        modSelka::testing::全変数初期化();
        mci.commands.clear();
        WriteSettings({{1, c.music}});
        frmMain& main = NewWindow();
        main.Load();
        EXPECT_EQ(mci.commands, c.commands);
        EXPECT_EQ(g曲パス.isEmpty(), c.commands.empty());
        // The poll runs with music off as well, although no command was sent in that case.
        EXPECT_TRUE(main.timBGM->Enabled());
        EXPECT_EQ(main.timBGM->Interval(), 1000);
    }
}

TEST_F(StartupTest, MinimizedStartStaysStillUntilRestoredAndIsCentredOnce)
{
    frmMain& main = NewWindow();
    main.SetWindowState(tk::WindowState::Minimized);   // loads the window minimized
    ASSERT_TRUE(main.Loaded());
    EXPECT_FALSE(main.timSpace->Enabled());
    main.Show();
    EXPECT_EQ(main.State(), tk::WindowState::Minimized);
    EXPECT_FALSE(main.timSpace->Enabled());
    // Showing the window minimized must neither place it nor start the animation, so it still has
    // the off-screen position from loading.
    EXPECT_EQ(main.Top(), -7995);

    // A new position reaches the window through the event queue, as with a window manager.
    main.SetWindowState(tk::WindowState::Normal);
    tk::DoEvents();
    EXPECT_TRUE(main.timSpace->Enabled());
    EXPECT_EQ(main.Left(), 3015);
    EXPECT_EQ(main.Top(), 2430);

    // Moves the window by hand before a second round of minimizing and restoring. Centring belongs
    // to the first restore; a later one must leave the window where the user put it, here at 1500,
    // 900.
    main.Move(1500, 900);
    tk::DoEvents();
    main.SetWindowState(tk::WindowState::Minimized);
    EXPECT_FALSE(main.timSpace->Enabled());
    main.SetWindowState(tk::WindowState::Normal);
    tk::DoEvents();
    EXPECT_EQ(main.Left(), 1500);
    EXPECT_EQ(main.Top(), 900);
}

TEST_F(StartupTest, AnimationOffNeverRunsTheTimerAndEachNormalResizeDrawsTheStillFrame)
{
    WriteSettings({{17, "0"}});
    frmMain& main = NewWindow();
    main.Load();
    EXPECT_FALSE(main.timSpace->Enabled());
    main.Show();
    EXPECT_FALSE(main.timSpace->Enabled());
    // With the timer off nothing else would paint the window, so the resize to normal has to draw
    // one frame by itself.
    EXPECT_EQ(main.Animation().mSelkaStep, 1);   // one still frame drawn
    const QImage still = main.Surface().PersistentImage().copy();

    // Shifts the sky so that a redraw can be told from leaving things as they were. The restore
    // has to bring it back to 0 and produce the same picture as the first still frame.
    main.Animation().mSpaceX = 300;
    main.SetWindowState(tk::WindowState::Minimized);
    main.SetWindowState(tk::WindowState::Normal);
    EXPECT_FALSE(main.timSpace->Enabled());
    EXPECT_EQ(main.Animation().mSpaceX, 0);
    EXPECT_EQ(main.Surface().PersistentImage(), still);
}

TEST_F(StartupTest, AnimatedWindowShowsTheSkyAndTheCharacterBeforeItsFirstTick)
{
    frmMain& main = NewWindow();
    main.Show();
    EXPECT_EQ(main.Animation().mSelkaStep, 0);   // no tick yet
    // Builds the expected picture from the same two images. The sheet holds the character at the
    // top and its mask 400 pixels further down.
    QImage expected(616, 400, QImage::Format_RGB32);
    QImage space = tk::LoadPicture(QStringLiteral(":/pictures/main/space.png")).convertToFormat(QImage::Format_RGB32);
    QImage sheet =
        tk::LoadPicture(QStringLiteral(":/pictures/main/selka_sheet.png")).convertToFormat(QImage::Format_RGB32);
    tk::BitBlt(&expected, 0, 0, 616, 400, &space, 0, 0, tk::SRCCOPY);
    // The mask must go first: AND keeps the sky where the mask is white and blackens it where the
    // mask is black. The XOR that follows puts the character on the black part, while black in the
    // sheet leaves the sky unchanged. The other way round the mask would cut the character out
    // again.
    tk::BitBlt(&expected, 0, 0, 616, 400, &sheet, 0, 400, tk::SRCAND);
    tk::BitBlt(&expected, 0, 0, 616, 400, &sheet, 0, 0, tk::SRCINVERT);
    EXPECT_EQ(main.Surface().ScreenImage(), expected);
}

TEST_F(StartupTest, TimSpaceRunsEvery72MillisecondsWhileAnimated)
{
    frmMain& main = NewWindow();
    main.Load();
    EXPECT_TRUE(main.timSpace->Enabled());
    EXPECT_EQ(main.timSpace->Interval(), 72);
}

// Ending the program: the settings are written only when the window was activated, then the music
// stops and its device closes.
TEST_F(StartupTest, EndAfterActivationSavesTheSettingsThenStopsTheMusic)
{
    EXPECT_EXIT(
        {
            mci.onCommand = [this](const std::string& command) {
                // The size is read when the stop command arrives, so "yes" can be printed only if
                // the settings were saved before the music was stopped. The expected text then
                // demands "closed" after it.
                if (command == "Stop Midi")
                    std::fprintf(stderr, "stop after save: %s\n", QFileInfo(IniPath()).size() > 0 ? "yes" : "no");
                if (command == "Close Midi")
                    std::fprintf(stderr, "closed\n");
            };
            frmMain& main = NewWindow();
            main.Show();
            if (main.mActivated != 1)
                _exit(2);
            main.Unload();
        },
        ::testing::ExitedWithCode(0), "stop after save: yes\nclosed");
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as bytes in the ANSI encoding, because the song name holds Japanese characters.
    // These are the defaults; the three zeros at the end go with a start date of today, no
    // auto-run and no auto-exit.
    EXPECT_EQ(file.readAll(), tk::ToAnsi(QStringLiteral(
                                  "[Version 3.00]\r\n"
                                  "1,\"セルカのテーマ.mid\",1,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,2,0,0,0\r\n")));
}

TEST_F(StartupTest, EndBeforeActivationWritesNothingAndLeavesTheMusicAlone)
{
    // Gives the file some content before the start, so there is something to compare once the
    // child has ended.
    WriteSettings({{3, "0"}});
    const QByteArray before = [&] {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_EXIT(
        {
            mci.onCommand = [](const std::string& command) {
                // A stop or close of the music ends the child with code 3, which fails the test,
                // as code 0 is expected.
                if (command == "Stop Midi" || command == "Close Midi")
                    _exit(3);
            };
            frmMain& main = NewWindow();
            main.Load();
            main.Unload();
        },
        ::testing::ExitedWithCode(0), "");
    // Read again in the parent, as the child worked on the same file. Without an activation the
    // bytes must be unchanged.
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(StartupTest, ProgramIconCaptionAndBorder)
{
    frmMain& main = NewWindow();
    main.Show();
    EXPECT_EQ(main.Caption(), QStringLiteral("セルカの星占い"));
    EXPECT_FALSE(main.Window()->windowIcon().isNull());
    // Minimizing is offered and maximizing is not, in keeping with a window whose client area is a
    // fixed 616 by 400 pixels.
    const Qt::WindowFlags flags = main.Window()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace main_window_test
