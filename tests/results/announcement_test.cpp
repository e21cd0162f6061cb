// Behaviour that both announcements share: keys only once the buttons show, OK and Cancel, a clean
// window at every showing, the stars' twinkle, the result texts and the name pictures' places.

#include <functional>
#include <memory>

#include <QTest>

#include "results/announcement_texts.h"
#include "results/frmbest.h"
#include "results/frmworst.h"
#include "result_window_fixture.h"
#include "shared/star_icons.h"
#include "toolkit/drawing/vb_color.h"
#include "toolkit/runtime/vb_random.h"

using namespace modSelka;
using namespace results_test;

namespace {

// One announcement as the shared tests see it. The name labels failures, rank is the 1-based index
// into g順位星座 and g運勢点, and make builds a new window so that no window state passes between kinds
// or tests.
struct Kind {
    const char* name;
    int32_t rank;
    std::function<std::unique_ptr<AnnouncementForm>()> make;
};

// The order matters: ResultTextsOfTheAnnouncedSign pairs entry n with the expected text n of its
// own list.
const Kind kKinds[] = {
    {"best", 1, [] { return std::make_unique<frmBest>(); }},
    {"worst", 12, [] { return std::make_unique<frmWorst>(); }},
};

class AnnouncementTest : public ResultWindowTest {
protected:
    // Acts once the activation has returned (its result shows the hidden Cancel button).
    void ShowAnnouncement(AnnouncementForm& window, std::function<void()> inside)
    {
        ShowModal(window, std::move(inside), [&window] { return window.cmdCancel->Visible(); },
                  [&window] { window.cmdOK_Click(); });
    }
    // Gathers the controls that AllHidden inspects. A further control that carries part of the
    // result has to be added here, or nothing will notice when it stays visible after closing.
    static std::vector<tk::Control*> ResultControls(AnnouncementForm& w)
    {
        std::vector<tk::Control*> controls = {w.lbl占う日, w.img座, w.lbl学名期間, w.lbl順位, w.lbl位, w.lbl前日順位,
                                              w.fraButton, w.cmdCancel};
        controls.insert(controls.end(), w.img星座名.begin(), w.img星座名.end());
        controls.insert(controls.end(), w.lbl項目.begin(), w.lbl項目.end());
        controls.insert(controls.end(), w.imgStar.begin(), w.imgStar.end());
        return controls;
    }
    static bool AllHidden(AnnouncementForm& w)
    {
        for (tk::Control* control : ResultControls(w)) {
            if (control->Visible())
                return false;
        }
        return true;
    }
};

}  // namespace

// Both keys are sent from inside the sleep hook and from the event queue. One that got through
// would close the window early, and Esc would also set gキャンセル to 1.
TEST_F(AnnouncementTest, EnterAndEscDoNothingWhileTheAnimationPlays)
{
    for (const Kind& kind : kKinds) {
        for (int32_t speed : {0, 2}) {
            SCOPED_TRACE(std::string(kind.name) + " speed " + std::to_string(speed));
            gスピード = speed;
            gキャンセル = 0;
            auto window = kind.make();
            // The value -1 means that no sleep has run, which is why the pointer is compared only
            // at a speed other than 0.
            int pointerDuringSleeps = -1;
            onSleep_ = [&](uint32_t) {
                pointerDuringSleeps = window->MousePointer();
                QTest::keyClick(window->Window(), Qt::Key_Escape);
                QTest::keyClick(window->Window(), Qt::Key_Return);
            };
            // Keys that wait in the queue reach the window at its one DoEvents, buttons still hidden.
            QTimer::singleShot(0, [&] {
                QTest::keyClick(window->Window(), Qt::Key_Escape);
                QTest::keyClick(window->Window(), Qt::Key_Return);
            });
            bool shownAfterAnimation = false;
            // The flag stays false if an early key has closed the window, and also if this
            // callback never runs, so the check after the showing covers both.
            ShowAnnouncement(*window, [&] {
                shownAfterAnimation = window->Visible();
                EXPECT_EQ(window->MousePointer(), tk::vbDefault);
            });
            // The hook refers to window and pointerDuringSleeps, which end with this pass of the
            // loop, so it is emptied before they go.
            onSleep_ = {};
            EXPECT_TRUE(shownAfterAnimation);
            EXPECT_EQ(gキャンセル, 0);
            if (speed != 0) {
                EXPECT_EQ(pointerDuringSleeps, tk::vbHourglass);
            }
        }
    }
}

TEST_F(AnnouncementTest, OkAndCancelCloseAndLeaveAnEmptyWindowForTheNextShowing)
{
    struct Case {
        Qt::Key key;
        int32_t cancel;
    };
    for (const Kind& kind : kKinds) {
        auto window = kind.make();
        // The same window goes through three showings. Enter comes again after Esc, so the last
        // pass shows whether a cancelled showing leaves anything behind.
        for (Case c : {Case{Qt::Key_Return, 0}, Case{Qt::Key_Escape, 1}, Case{Qt::Key_Return, 0}}) {
            SCOPED_TRACE(std::string(kind.name) + (c.cancel ? " Esc" : " Enter"));
            gキャンセル = 0;
            ShowAnnouncement(*window, [&] {
                // Signs count from 1 and img星座名 from 0, so sign 12 must show picture 11 and hide
                // the other eleven.
                const size_t sign = size_t(g順位星座[size_t(kind.rank)]);
                for (size_t k = 0; k < 12; ++k)
                    EXPECT_EQ(window->img星座名[k]->Visible(), k == sign - 1) << k;
                EXPECT_TRUE(window->cmdOK->isVisible());
                // Taken just before the key, so that any player call counted while the window
                // closes makes the comparison below fail.
                const int soundCalls = player_.calls;
                QTest::keyClick(window->Window(), c.key);
                EXPECT_FALSE(window->Visible());
                EXPECT_EQ(player_.calls, soundCalls);  // the last effect plays on
            });
            EXPECT_EQ(gキャンセル, c.cancel);
            EXPECT_TRUE(AllHidden(*window));
            EXPECT_FALSE(window->timIcon->Enabled());
            // Two opposite corners stand for the whole persistent image; both must be back to the
            // button face colour.
            const QImage& image = window->Surface().PersistentImage();
            const QColor back = tk::ToQColor(tk::vbButtonFace);
            EXPECT_EQ(image.pixelColor(0, 0), back);
            EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), back);
        }
    }
}

TEST_F(AnnouncementTest, ResultTextsOfTheAnnouncedSign)
{
    // The two ranks are set crosswise: the best window must say 12 and the worst 1. A window that
    // printed its own rank of today would fail.
    g前日順位[1] = 12;
    g前日順位[12] = 1;
    const std::pair<const char*, const char16_t*> lines[] = {
        {"best", u"1/13  最高の運勢"},
        {"worst", u"1/13  最悪の運勢"},
    };
    for (size_t n = 0; n < 2; ++n) {
        const Kind& kind = kKinds[n];
        SCOPED_TRACE(kind.name);
        auto window = kind.make();
        ShowAnnouncement(*window, [&] {
            const int32_t sign = g順位星座[size_t(kind.rank)];
            EXPECT_EQ(window->lbl占う日->Caption(), QString::fromUtf16(lines[n].second));
            EXPECT_EQ(window->lbl学名期間->Caption(), AnnouncementTexts::学名期間行(sign));
            EXPECT_EQ(window->lbl前日順位->Caption(), kind.rank == 1 ? QStringLiteral("(前日12位)") : QStringLiteral("(前日1位)"));
            // Scores and m星 are indexed from 1 to 4 but imgStar from 0, hence c - 1. The icon
            // number is derived from the score by 星区分 and must agree with both the stored number
            // and the picture on show.
            for (size_t c = 1; c <= 4; ++c) {
                const int32_t icon = 星区分(g運勢点[size_t(kind.rank)][c]);
                EXPECT_EQ(window->m星[c], icon);
                EXPECT_TRUE(SamePicture(window->imgStar[c - 1]->Picture(), tk::LoadResIcon(icon)));
            }
        });
    }
    EXPECT_EQ(AnnouncementTexts::学名期間行(1), QStringLiteral("Aries   3/21 ～ 4/19"));
    EXPECT_EQ(AnnouncementTexts::学名期間行(12), QStringLiteral("Pisces   2/19 ～ 3/20"));
    EXPECT_EQ(AnnouncementTexts::日付行(*tk::DateSerial(2008, 12, 21), QStringLiteral("最悪の運勢")),
              QStringLiteral("12/21  最悪の運勢"));
}

TEST_F(AnnouncementTest, NamePicturesStandCentredByTheLengthOfTheName)
{
    struct Case {
        int32_t sign, t, name, za;
    };
    // The two pictures move in opposite directions by the same amount: at 15 twips per pixel, name
    // goes from 85 to 140 while za goes from 305 to 250, so their sum stays 390. Other scales fit
    // the same places in twips with the fraction dropped: 305 * 15 = 4575, and 4575 / 13 = 351.9
    // gives 351.
    const Case cases[] = {
        {1, 15, 85, 305},  {4, 15, 140, 250}, {8, 15, 140, 250}, {12, 15, 140, 250}, {11, 15, 85, 305},
        {1, 12, 106, 381}, {12, 12, 175, 312}, {5, 13, 98, 351}, {4, 14, 150, 267},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sign " << c.sign << " t " << c.t);
        const AnnouncementTexts::名前位置 place = AnnouncementTexts::星座名位置(c.sign, c.t);
        EXPECT_EQ(place.name, c.name);
        EXPECT_EQ(place.za, c.za);
    }
    // The window moves the pictures there; at 12 twips per pixel the client is 625 x 400.
    UseTwipsPerPixel(12);
    // Makes the best window announce sign 12, so the picture at index 11 must stand where the
    // table's case of sign 12 at 12 twips puts it, at 175 and 312.
    g順位星座[1] = 12;
    frmBest best;
    ShowAnnouncement(best, [&] {
        EXPECT_EQ(best.img星座名[11]->Left(), 175);
        EXPECT_EQ(best.img座->Left(), 312);
        EXPECT_EQ(best.Surface().PersistentImage().size(), QSize(625, 400));
    });
}

TEST_F(AnnouncementTest, StarsTwinkleFromTheFrameTheLastShowingLeft)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        for (size_t c = 1; c <= 4; ++c)
            g運勢点[size_t(kind.rank)][c] = 5000;  // 101 everywhere
        auto window = kind.make();
        // Set before the showing, because the frame counter belongs to the window and must survive
        // being shown; the handler is then called directly instead of waiting for the timer.
        window->mコマ = 2;
        ShowAnnouncement(*window, [&] {
            EXPECT_TRUE(window->timIcon->Enabled());
            window->timIcon_Timer();  // frame 2: no change
            window->timIcon_Timer();  // frame 3: 101 -> 102
            EXPECT_EQ(window->m星[1], 102);
            EXPECT_TRUE(SamePicture(window->imgStar[0]->Picture(), tk::LoadResIcon(102)));
        });
        // Two handler calls took the counter from 2 to 4, and closing has not reset it.
        EXPECT_EQ(window->mコマ, 4);
        gアニメ星 = 0;
        ShowAnnouncement(*window, [&] {
            EXPECT_FALSE(window->timIcon->Enabled());
            // The first showing left this star at 102, so 101 proves that the icons are derived
            // anew from the scores even when twinkling is off.
            EXPECT_EQ(window->m星[1], 101);  // a new showing starts every star again
        });
        EXPECT_EQ(window->mコマ, 4);
        // The setting is global and outlives the window; without this the next kind would start
        // with its timer disabled.
        gアニメ星 = 1;
    }
}
