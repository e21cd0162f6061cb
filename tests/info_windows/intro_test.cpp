/*
 * Tests the introduction window, whose text lines slide up one after the other while it is shown
 * modally. The fixture takes over the sleep between steps, and Record notes at each pause where
 * the lines stand and whether the window and the owner's timer are on. ShowIntro also plans one
 * user action for a chosen pause, and the tests compare the recorded pauses with computed
 * positions. Pause numbers given to ShowIntro count from 1, while indices into pauses_ count from
 * 0.
 */
#include "info_windows/frmintro.h"

#include <functional>
#include <vector>

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "settings_dialog/owner_form.h"
#include "shared/modselka.h"
#include "support/round_font_stand_in.h"
#include "toolkit/runtime/run_time.h"

using namespace modSelka;

namespace {

// Tops in pixels at which the lines come to rest after the slide.
constexpr std::array<int, frmIntro::kLineCount> kDesignTops = {16, 32, 56, 88, 104, 136, 152, 168, 200, 216, 232};
// Where lines wait for their turn: just below the client area, which is 296 pixels high.
constexpr int kParked = 300;
constexpr int kSteps = 121;

// What the window looked like at one pause of the slide.
struct Pause {
    uint32_t milliseconds = 0;
    std::array<int, frmIntro::kLineCount> tops{};
    bool visible = false;
    bool timerEnabled = false;
};

class FrmIntroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modSelka::testing::全変数初期化();
        設定既定値();
        // The scale is set before the owner is shown, so that its layout is built with it.
        UseTwipsPerPixel(15);
        owner_.Show();
        // The introduction reaches the timer through this function; here it gets the one on the
        // test's owner form.
        intro_.動画タイマー = [this] { return owner_.timSpace; };
        tk::testing::SetSleepHandler([this](uint32_t milliseconds) { Record(milliseconds); });
    }

    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it goes first, before the windows are
        // unloaded and the fixture ends.
        tk::testing::SetSleepHandler({});
        tk::testing::ClearScreen();
        intro_.Unload();
        owner_.Unload();
        modSelka::testing::全変数初期化();
    }

    static void UseTwipsPerPixel(int twipsPerPixel)
    {
        // The screen and the global must hold the same scale, so tests change both through this
        // helper.
        tk::testing::SetScreen(twipsPerPixel, 1920, 1080);
        gTwipsPerPixel = twipsPerPixel;
    }

    void Record(uint32_t milliseconds)
    {
        Pause pause;
        pause.milliseconds = milliseconds;
        for (int i = 0; i < frmIntro::kLineCount; ++i)
            pause.tops[i] = int(intro_.lblMsg[i]->Top());
        pause.visible = intro_.Visible();
        pause.timerEnabled = owner_.timSpace->Enabled();
        pauses_.push_back(pause);
        // The new pause is already in the list, so the size is its 1-based number. The action is
        // queued rather than called here, because a user's press also reaches the window only when
        // events are processed.
        if (int(pauses_.size()) == actAtPause_ && act_)
            QTimer::singleShot(0, act_);   // runs at the next point where events are processed
    }

    // Shows the introduction modally; `act` runs at the first event point after pause `atPause`
    // (1-based; kSteps: after the slide, in the modal loop).
    void ShowIntro(int atPause, std::function<void()> act)
    {
        // Everything is set before Show, which blocks until the window closes. Clearing the list
        // makes index 0 the first pause of this showing, also when a test shows the window several
        // times.
        pauses_.clear();
        actAtPause_ = atPause;
        act_ = std::move(act);
        intro_.Show(owner_);
    }

    void ShowAndPressOkAfterTheSlide()
    {
        ShowIntro(kSteps, [this] { intro_.cmdOK_Click(); });
    }

    // The first pause of line `line` (0-based index into pauses_).
    static int FirstPauseOf(int line)
    {
        int pause = 0;
        for (int i = 0; i < line; ++i)
            pause += 16 - i;
        return pause;
    }

    dialog_test::OwnerForm owner_;
    frmIntro intro_;
    std::vector<Pause> pauses_;
    int actAtPause_ = 0;
    std::function<void()> act_;
};

TEST_F(FrmIntroTest, LinesSlideUpInTwelveMillisecondStepsOneAfterTheOther)
{
    // The timer starts enabled, so finding it off at each pause shows that the slide itself
    // stopped it.
    owner_.timSpace->SetEnabled(true);
    ShowAndPressOkAfterTheSlide();
    ASSERT_EQ(pauses_.size(), size_t(kSteps));

    const auto& base = intro_.基準位置();
    size_t n = 0;
    for (int line = 0; line < frmIntro::kLineCount; ++line) {
        EXPECT_EQ(base[line], kDesignTops[line] + 288) << line;
        for (int step = line + 1; step <= 16; ++step, ++n) {
            SCOPED_TRACE(::testing::Message() << "line " << line << " step " << step);
            const Pause& pause = pauses_[n];
            EXPECT_EQ(pause.milliseconds, 12u);
            EXPECT_TRUE(pause.visible);
            EXPECT_FALSE(pause.timerEnabled);
            // Only one line moves at a time: those before it have arrived and those after it are
            // still parked.
            for (int other = 0; other < frmIntro::kLineCount; ++other) {
                const int expected = other < line    ? kDesignTops[other]
                                     : other == line ? base[line] - 18 * step
                                                     : kParked;
                EXPECT_EQ(pause.tops[other], expected) << other;
            }
        }
    }
    // At 96 dpi the lines start at these tops.
    const std::array<int, frmIntro::kLineCount> starts = {286, 284, 290, 304, 302, 316, 314, 312, 326, 324, 322};
    for (int line = 0; line < frmIntro::kLineCount; ++line)
        EXPECT_EQ(pauses_[FirstPauseOf(line)].tops[line], starts[line]) << line;
    EXPECT_TRUE(owner_.timSpace->Enabled());
    EXPECT_FALSE(intro_.Visible());
    EXPECT_TRUE(intro_.Loaded());
}

TEST_F(FrmIntroTest, LayoutKeepsItsPixelsAndTheirHeightAtTwelveToFifteenTwipsPerPixel)
{
    struct Case {
        int twipsPerPixel;
        double namePoints;
        double linePoints;
    };
    // The point sizes shrink with the twips per pixel so that the letters keep their pixel height:
    // 14 * 12 / 15 = 11.2, and both 14 points at 15 and 11.2 at 12 are about 18.7 pixels.
    for (const Case& c : {Case{15, 14, 9}, Case{12, 11.2, 7.2}, Case{13, 14 * 13 / 15.0, 9 * 13 / 15.0}}) {
        SCOPED_TRACE(c.twipsPerPixel);
        // Both windows are unloaded before the scale changes, so that the next showing builds them
        // with the new one.
        intro_.Unload();
        owner_.Unload();
        UseTwipsPerPixel(c.twipsPerPixel);
        owner_.Show();
        ShowAndPressOkAfterTheSlide();

        EXPECT_EQ(intro_.Client()->size(), QSize(568, 296));
        EXPECT_EQ(intro_.cmdOK->geometry(), QRect(456, 260, 97, 29));
        for (int line = 0; line < frmIntro::kLineCount; ++line) {
            EXPECT_EQ(intro_.lblMsg[line]->Left(), 16) << line;
            EXPECT_EQ(intro_.lblMsg[line]->Top(), kDesignTops[line]) << line;
            EXPECT_EQ(intro_.基準位置()[line], kDesignTops[line] + 288) << line;
            EXPECT_DOUBLE_EQ(intro_.lblMsg[line]->FontSize(), line == 0 ? c.namePoints : c.linePoints) << line;
        }
        // The rule under the name keeps its designed width, clear of the picture of Selka.
        EXPECT_EQ(intro_.lblMsg[1]->width(), 384);
        // Centred on the owner.
        const QRect owner = owner_.Window()->geometry();
        const QRect window = intro_.Window()->geometry();
        EXPECT_NEAR(window.center().x(), owner.center().x(), 4);
        EXPECT_NEAR(window.center().y(), owner.center().y(), 16);
    }
}

TEST_F(FrmIntroTest, TextsAreTheElevenLinesInWhite)
{
    intro_.Load();
    EXPECT_EQ(intro_.Caption(), QStringLiteral("セルカの紹介"));
    EXPECT_EQ(intro_.lblMsg[0]->Caption(), QStringLiteral("セルカ (Selka)"));
    EXPECT_EQ(intro_.lblMsg[1]->Caption(), QString(96, QLatin1Char('_')));
    EXPECT_EQ(intro_.lblMsg[9]->Caption(),
              QStringLiteral("\"Your FORTUNE is in MY HANDS (あなたの運命は私の手の中)\""));
    EXPECT_EQ(intro_.lblMsg[10]->Caption(), QStringLiteral("という文字は、誰かが彼女の服に勝手に書き込んだらしい。"));
    // Loading alone does not slide: the lines stay parked until the window is shown.
    for (tk::Label* line : intro_.lblMsg) {
        EXPECT_EQ(line->ForeColor(), 0xFFFFFFu);
        EXPECT_EQ(line->Top(), kParked);
    }
}

TEST_F(FrmIntroTest, NameLineIsBoldPGothicOrRoundGothicWhenInstalled)
{
    const test_support::RoundFontStandIn fonts;
    const QString& plain = fonts.plain;
    const QString& round = fonts.round;
    // With equal names the checks below could not tell which font was chosen.
    ASSERT_NE(plain, round);
    for (int32_t installed : {0, 1}) {
        SCOPED_TRACE(installed);
        g丸ゴシック = installed;
        // Makes the next showing build the window again, with the flag just set.
        intro_.Unload();
        ShowAndPressOkAfterTheSlide();
        EXPECT_EQ(intro_.lblMsg[0]->FontName(), installed ? round : plain);
        // Bold goes with the plain font only; the round font is used at normal weight.
        EXPECT_EQ(intro_.lblMsg[0]->FontBold(), installed == 0);
        EXPECT_FALSE(intro_.lblMsg[1]->FontBold());
        EXPECT_EQ(intro_.lblMsg[1]->FontName(), plain);
    }
}

TEST_F(FrmIntroTest, SecondOpeningSlidesAgainFromTheStartAndKeepsTheNameFont)
{
    ShowAndPressOkAfterTheSlide();
    ASSERT_TRUE(intro_.Loaded());
    ShowAndPressOkAfterTheSlide();
    ASSERT_EQ(pauses_.size(), size_t(kSteps));
    EXPECT_EQ(pauses_[0].tops[0], 286);
    for (int line = 1; line < frmIntro::kLineCount; ++line)
        EXPECT_EQ(pauses_[0].tops[line], kParked) << line;
    EXPECT_TRUE(intro_.lblMsg[0]->FontBold());
}

TEST_F(FrmIntroTest, AnimationTimerRunsAfterTheSlideAndAfterOkOnlyWhenTheCharacterIsAnimated)
{
    for (int32_t animated : {0, 1}) {
        SCOPED_TRACE(animated);
        gアニメセルカ = animated;
        owner_.timSpace->SetEnabled(true);
        // Starts as the opposite of the expected value, so the test fails if the action never
        // runs.
        bool enabledAfterSlide = !animated;
        ShowIntro(kSteps, [&] {
            enabledAfterSlide = owner_.timSpace->Enabled();
            intro_.cmdOK_Click();
        });
        EXPECT_EQ(enabledAfterSlide, animated != 0);
        EXPECT_EQ(owner_.timSpace->Enabled(), animated != 0);
    }
}

TEST_F(FrmIntroTest, OkEnterOrEscDuringTheSlideHideTheWindowAtTheStartOfTheNextLine)
{
    struct Case {
        const char* what;
        std::function<void(frmIntro&)> press;
        int32_t animated;
        int duringLine;
    };
    const auto ok = [](frmIntro& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); };
    const auto enter = [](frmIntro& w) { QTest::keyClick(w.Window(), Qt::Key_Return); };
    const auto esc = [](frmIntro& w) { QTest::keyClick(w.Window(), Qt::Key_Escape); };
    const std::vector<Case> cases = {
        {"OK", ok, 1, 3},
        {"Enter", enter, 0, 0},
        {"Esc", esc, 1, 7},
        {"Esc, off", esc, 0, 7},
        {"Enter in the last line", enter, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gアニメセルカ = c.animated;
        // The timer starts off, so an animated case passes only if the introduction turns it on.
        owner_.timSpace->SetEnabled(false);
        const int pressedAt = FirstPauseOf(c.duringLine) + 1;
        ShowIntro(pressedAt, [&] { c.press(intro_); });
        // No line follows the last one, so the press is handled only after the final step and no
        // pause sees the window hidden.
        if (c.duringLine == frmIntro::kLineCount - 1) {
            // Pressed during the last line: the slide ends visible, the press closes it afterwards.
            EXPECT_TRUE(pauses_.back().visible);
        } else {
            const int hiddenFrom = FirstPauseOf(c.duringLine + 1);
            for (int n = 0; n < kSteps; ++n)
                EXPECT_EQ(pauses_[n].visible, n < hiddenFrom) << n;
        }
        EXPECT_EQ(pauses_.size(), size_t(kSteps)) << "the remaining steps run on the hidden window";
        EXPECT_FALSE(intro_.Visible());
        EXPECT_TRUE(intro_.Loaded());
        EXPECT_EQ(owner_.timSpace->Enabled(), c.animated != 0);
    }
}

TEST_F(FrmIntroTest, CloseBoxDuringTheSlideUnloadsItForGoodAndSetsTheTimerRight)
{
    for (int32_t animated : {0, 1}) {
        SCOPED_TRACE(animated);
        gアニメセルカ = animated;
        owner_.timSpace->SetEnabled(false);
        ShowIntro(FirstPauseOf(5) + 2, [this] { intro_.Window()->close(); });
        EXPECT_FALSE(intro_.Loaded());
        EXPECT_EQ(pauses_.size(), size_t(FirstPauseOf(6))) << "no step runs after the close";
        EXPECT_EQ(owner_.timSpace->Enabled(), animated != 0);

        // The next showing builds the window again and slides all the way.
        ShowAndPressOkAfterTheSlide();
        EXPECT_EQ(pauses_.size(), size_t(kSteps));
        // The last line at its resting place shows that the earlier close did not cut this slide
        // short.
        EXPECT_EQ(intro_.lblMsg[10]->Top(), kDesignTops[10]);
    }
}

TEST_F(FrmIntroTest, CloseBoxAfterTheSlideLeavesTheTimerAsTheSlideLeftIt)
{
    for (int32_t animated : {0, 1}) {
        SCOPED_TRACE(animated);
        gアニメセルカ = animated;
        // The slide is over by now and has set the timer, so closing must neither start nor stop
        // it.
        ShowIntro(kSteps, [this] { intro_.Window()->close(); });
        EXPECT_FALSE(intro_.Loaded());
        EXPECT_EQ(owner_.timSpace->Enabled(), animated != 0);
    }
}

}  // namespace
