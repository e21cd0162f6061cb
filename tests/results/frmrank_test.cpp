/*
 * Opens the ranking window modally, sends it key presses from inside its modal loop, and compares
 * its controls, timers and pixels with the shared fortune result and the design table. The
 * settings under test are globals, so each test sets them before the showing that should obey
 * them. One window object serves most tests: this lets them check what a new showing resets (the
 * page) and what it carries on (the star frame and the blink phase). Where a setting must be in
 * place before construction, a test makes its own window instead.
 */
#include "results/frmrank.h"

#include <QTest>

#include "results/design_table.h"
#include "result_window_fixture.h"
#include "shared/star_icons.h"
#include "toolkit/drawing/vb_color.h"

using namespace modSelka;
using namespace results_test;

namespace {

enum class Arrow { Up, Right, Down };

// rank_ is a member, so it is constructed before SetUp fills the globals. The tests count on the
// window taking the fortune result and settings at a showing, not in its constructor. It also
// lives for the whole test, which keeps its counters alive between two ShowRank calls.
class RankTest : public ResultWindowTest {
protected:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // keyClick sends the press and the release synchronously, so the effect of the key can be
        // checked on the next line.
        QTest::keyClick(rank_.Window(), key, modifiers);
    }
    // Acts once Form_Activate has returned (its last step enables the blink timer).
    void ShowRank(frmRank& window, std::function<void()> inside)
    {
        // The last argument runs if `inside` leaves the window open. It calls the Finish handler
        // directly, which also works on the first page, where the Finish button is hidden.
        ShowModal(
            window, std::move(inside), [&window] { return window.Visible() && window.tim注目星座->Enabled(); },
            [&window] { window.cmdFinish_Click(); });
    }
    // The list of played sounds grows during the whole test, so this count is a running total over
    // all showings so far.
    int PageSounds() const { return int(std::count(player_.played.begin(), player_.played.end(), ページ音)); }

    frmRank rank_;
};

QString NameOf(int32_t sign)
{
    return tk::LoadResString(星座名文字列(sign));
}

}  // namespace

TEST_F(RankTest, RowsShowRankPreviousRankArrowNameRangeAndStars)
{
    // One expected row, indexed by rank and not by its place on a page. The arrow follows from the
    // two numbers: previous 12 at rank 1 is a rise and points up, previous 3 at rank 5 is a fall
    // and points down, and equal ranks point right.
    struct Row {
        int rank;
        const char16_t* rankText;
        const char* previousText;
        Arrow arrow;
    };
    // Ranks 1 to 9 are full-width digits, while 10 to 12 are two half-width ones. The previous
    // ranks repeat those that FillResult stores.
    const Row rows[] = {
        {1, u"１", "(12)", Arrow::Up},     {2, u"２", "(2)", Arrow::Right}, {3, u"３", "(5)", Arrow::Up},
        {4, u"４", "(4)", Arrow::Right},   {5, u"５", "(3)", Arrow::Down},  {6, u"６", "(6)", Arrow::Right},
        {7, u"７", "(7)", Arrow::Right},   {8, u"８", "(8)", Arrow::Right}, {9, u"９", "(9)", Arrow::Right},
        {10, u"10", "(10)", Arrow::Right}, {11, u"11", "(11)", Arrow::Right}, {12, u"12", "(1)", Arrow::Down},
    };
    // The arrow pictures come from the design, so the choice must stand before the window is
    // shown.
    gデザイン = 2;
    const DesignTable::デザイン& design = DesignTable::デザイン表(2);
    const auto checkPage = [&](int first) {
        for (const Row& row : rows) {
            // A page holds six ranks: with first = 7, ranks 7 to 12 pass and land on rows 0 to 5.
            if (row.rank < first || row.rank > first + 5)
                continue;
            SCOPED_TRACE(row.rank);
            const size_t i = size_t(row.rank - first);
            EXPECT_EQ(rank_.lbl順位[i]->Caption(), QString::fromUtf16(row.rankText));
            EXPECT_EQ(rank_.lbl前日順位[i]->Caption(), QString::fromLatin1(row.previousText));
            const QString arrow = row.arrow == Arrow::Up ? design.up : row.arrow == Arrow::Down ? design.down : design.right;
            EXPECT_TRUE(SamePicture(rank_.imgArrow[i]->Picture(), tk::LoadPicture(arrow)));
            // The rank arrays count from 1, the control arrays from 0. Rank 8 on the second page
            // is thus read at index 8 but shown in row 1.
            const int32_t sign = g順位星座[size_t(row.rank)];
            EXPECT_EQ(rank_.lbl星座名[i]->Caption(), NameOf(sign));
            EXPECT_EQ(rank_.lbl期間[i]->Caption(), tk::LoadResString(期間文字列(sign)));
            // The stars lie in one flat array, four to a row, so row 5, column 3 is star 23. The
            // score columns count from 1, hence j + 1.
            for (size_t j = 0; j < 4; ++j) {
                const int32_t icon = 星区分(g運勢点[size_t(row.rank)][j + 1]);
                // The stored icon number and the picture drawn are checked separately, since the
                // twinkling changes them together later.
                EXPECT_EQ(rank_.m星[4 * i + j], icon);
                EXPECT_TRUE(SamePicture(rank_.imgStar[4 * i + j]->Picture(), tk::LoadResIcon(icon)));
            }
        }
    };
    ShowRank(rank_, [&] {
        // The date is the one FillResult sets; month and day appear without leading zeros.
        EXPECT_EQ(rank_.Caption(), QStringLiteral("星座ランキング - 2008/1/13"));
        checkPage(1);
        Key(Qt::Key_N);
        EXPECT_EQ(rank_.m先頭順位, 7);
        checkPage(7);
    });
}

TEST_F(RankTest, KeysAndButtonsOfEachPage)
{
    // Each case starts from a new showing, thus on the first page. When `shown` is false the keys
    // have ended the showing, and `page` is not compared.
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool shown;
        int page;  // first rank while shown
        int cancel;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"B on the first page does nothing", {{Qt::Key_B, none}}, true, 1, 0},
        {"F on the first page does nothing", {{Qt::Key_F, none}}, true, 1, 0},
        {"N goes to the second page", {{Qt::Key_N, none}}, true, 7, 0},
        {"N with Ctrl still acts", {{Qt::Key_N, Qt::ControlModifier}}, true, 7, 0},
        {"Alt+N acts once", {{Qt::Key_N, Qt::AltModifier}}, true, 7, 0},
        {"N on the second page does nothing", {{Qt::Key_N, none}, {Qt::Key_N, none}}, true, 7, 0},
        {"B goes back", {{Qt::Key_N, none}, {Qt::Key_B, Qt::ShiftModifier}}, true, 1, 0},
        {"Enter goes to the second page", {{Qt::Key_Return, none}}, true, 7, 0},
        {"Enter on the second page finishes", {{Qt::Key_Return, none}, {Qt::Key_Return, none}}, false, 0, 0},
        {"F on the second page finishes", {{Qt::Key_N, none}, {Qt::Key_F, none}}, false, 0, 0},
        {"Esc on the first page cancels", {{Qt::Key_Escape, none}}, false, 0, 1},
        {"Esc on the second page cancels", {{Qt::Key_N, none}, {Qt::Key_Escape, none}}, false, 0, 1},
        {"back and forth, then Enter", {{Qt::Key_N, none}, {Qt::Key_B, none}, {Qt::Key_Return, none}}, true, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that a 1 left by an Esc case can't pass for the result of the
        // next one.
        gキャンセル = 0;
        bool shown = false;
        int page = 0;
        ShowRank(rank_, [&] {
            for (auto [key, modifiers] : c.keys)
                Key(key, modifiers);
            // Taken inside the modal loop, because the driver closes a window that is still open
            // as soon as this function returns.
            shown = rank_.Visible();
            page = rank_.m先頭順位;
            if (!shown)
                return;
            // Next and Finish share one place, with one of them visible at a time. The visible one
            // must also be the default button and hold the focus, or Enter would act on the hidden
            // one.
            const bool first = page == 1;
            EXPECT_EQ(rank_.cmdNext->Visible(), first);
            EXPECT_EQ(rank_.lblN->Visible(), first);
            EXPECT_EQ(rank_.cmdFinish->Visible(), !first);
            EXPECT_EQ(rank_.lblF->Visible(), !first);
            EXPECT_EQ(rank_.cmdBack->Enabled(), !first);
            EXPECT_EQ(rank_.lblB->Enabled(), !first);
            EXPECT_EQ(rank_.DefaultButton(), first ? rank_.cmdNext : rank_.cmdFinish);
            EXPECT_EQ(rank_.ActiveControl(), first ? rank_.cmdNext : rank_.cmdFinish);
            EXPECT_EQ(rank_.cmdFinish->Left(), rank_.cmdNext->Left());
        });
        EXPECT_EQ(shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(page, c.page);
        }
        EXPECT_EQ(gキャンセル, c.cancel);
        // Finish and Esc end the showing but keep the window loaded, with both timers stopped. The
        // same object can therefore serve the next case.
        EXPECT_TRUE(rank_.Loaded());
        EXPECT_FALSE(rank_.timIcon->Enabled());
        EXPECT_FALSE(rank_.tim注目星座->Enabled());
    }
}

TEST_F(RankTest, EachPagePlaysThePageSoundOnlyWithSoundEffectsOn)
{
    ShowRank(rank_, [&] {
        // Opening plays the sound once for the first page; N and B add one each, which makes 3.
        EXPECT_EQ(PageSounds(), 1);
        Key(Qt::Key_N);
        Key(Qt::Key_B);
        EXPECT_EQ(PageSounds(), 3);
    });
    g効果音 = 0;
    ShowRank(rank_, [&] { Key(Qt::Key_N); });
    // Still 3: with effects off, neither the opening nor the turn to the second page adds a sound.
    EXPECT_EQ(PageSounds(), 3);
}

TEST_F(RankTest, CloseBoxEndsTheShowingAsFinishAndTheNextShowingBuildsAgain)
{
    gキャンセル = 0;
    ShowRank(rank_, [&] {
        // Leaving from the second page makes the later check for rank 1 meaningful.
        Key(Qt::Key_N);
        rank_.Window()->close();
    });
    // Unlike Finish, the close box unloads the window. The cancel flag stays 0 all the same, so a
    // caller sees the same result as after Finish.
    EXPECT_FALSE(rank_.Loaded());
    EXPECT_EQ(gキャンセル, 0);
    ShowRank(rank_, [&] {
        EXPECT_EQ(rank_.m先頭順位, 1);
        EXPECT_TRUE(rank_.cmdNext->Visible());
        EXPECT_EQ(rank_.lbl順位[0]->Caption(), QStringLiteral("１"));
        EXPECT_TRUE(rank_.tim注目星座->Enabled());
    });
}

TEST_F(RankTest, EveryShowingStartsOnTheFirstPageInTheDesignThenInForce)
{
    // Ends on the second page first, so that the loop's first showing has a page to reset.
    ShowRank(rank_, [&] { Key(Qt::Key_N); });
    for (int d = 0; d < DesignTable::kデザイン数; ++d) {
        SCOPED_TRACE(d);
        gデザイン = d;
        const DesignTable::デザイン色 colours = DesignTable::デザイン表(d).色;
        ShowRank(rank_, [&] {
            EXPECT_EQ(rank_.m先頭順位, 1);
            EXPECT_EQ(rank_.m星座名色, colours.name);
            for (size_t i = 0; i < 6; ++i) {
                for (tk::Label* label : {rank_.lbl順位[i], rank_.lbl前日順位[i], rank_.lbl恋愛[i], rank_.lbl金銭[i],
                                         rank_.lbl健康[i], rank_.lbl仕事[i]})
                    EXPECT_EQ(label->ForeColor() & 0xFFFFFF, colours.rank);
                EXPECT_EQ(rank_.lbl星座名[i]->ForeColor() & 0xFFFFFF, colours.name);
                EXPECT_EQ(rank_.lbl期間[i]->ForeColor() & 0xFFFFFF, colours.name);
            }
            // The margin left of the plates shows the back colour (design 1's palette-relative green too).
            const QColor margin = rank_.Surface().PersistentImage().pixelColor(2, 200);
            EXPECT_EQ(tk::FromQColor(margin), colours.back & 0xFFFFFF);
        });
    }
}

TEST_F(RankTest, PlatesLieAtTheirPixelRectanglesForEveryTwipsPerPixel)
{
    // Expected pixels for each screen scale. The numbers fit twips divided and cut down to whole
    // pixels: plate k at 120 + 960k twips starts, for k = 2 and 13 twips per pixel, at 2040 / 13 =
    // 156. Because of the cut, the distance between tops varies between 73 and 74 pixels at that
    // scale.
    struct Case {
        int t, left, width, height;
        std::array<int, 6> tops;
    };
    const Case cases[] = {
        {12, 20, 541, 80, {10, 90, 170, 250, 330, 410}},
        {13, 18, 499, 73, {9, 83, 156, 230, 304, 378}},
        {14, 17, 463, 68, {8, 77, 145, 214, 282, 351}},
        {15, 16, 433, 64, {8, 72, 136, 200, 264, 328}},
    };
    gデザイン = 5;  // black back colour, plates with a light outline
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        UseTwipsPerPixel(c.t);
        // A new window for each scale, constructed after the scale is set.
        frmRank window;
        ShowRank(window, [&] {
            const QImage& image = window.Surface().PersistentImage();
            // The mask removes the alpha byte; black then means that no plate covers the pixel.
            const auto isBack = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; };
            for (size_t i = 0; i < 6; ++i) {
                SCOPED_TRACE(i);
                const int top = c.tops[i];
                const int bottom = top + c.height - 1;
                const int right = c.left + c.width - 1;
                // Probes each side edge from within and from one pixel outside, two pixels away
                // from the corners. A plate shifted or resized by one pixel sideways fails here.
                EXPECT_FALSE(isBack(c.left, top + 2));
                EXPECT_FALSE(isBack(right, bottom - 2));
                EXPECT_TRUE(isBack(c.left - 1, top + 2));
                EXPECT_TRUE(isBack(right + 1, bottom - 2));
            }
            // The rows above the first plate and below the last one must be free as well.
            EXPECT_TRUE(isBack(c.left + 5, c.tops[0] - 1));
            EXPECT_TRUE(isBack(c.left + 5, c.tops[5] + c.height));
        });
    }
}

TEST_F(RankTest, RoundedGothicOnlyWhenInstalled)
{
    for (int32_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        g丸ゴシック = flag;
        frmRank window;
        ShowRank(window, [&] {
            const QString expected = flag ? QStringLiteral("HG丸ｺﾞｼｯｸM-PRO") : QStringLiteral("ＭＳ Ｐゴシック");
            for (size_t i = 0; i < 6; ++i) {
                // The rank, previous rank and name labels follow the flag; the labels in the next
                // loop keep the plain font either way.
                for (tk::Label* label : {window.lbl順位[i], window.lbl前日順位[i], window.lbl星座名[i]})
                    EXPECT_EQ(label->font().family(), expected);
                for (tk::Label* label : {window.lbl期間[i], window.lbl恋愛[i], window.lbl仕事[i]})
                    EXPECT_EQ(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
            }
            EXPECT_TRUE(window.lbl前日順位[0]->FontBold());
        });
    }
}

TEST_F(RankTest, StarsTwinkleOnTheSharedFrameCounterOnlyWithStarAnimationOn)
{
    // Set before the showing, which must not reset it: the single tick below then moves 3 to 4 and
    // changes the icon.
    rank_.mコマ = 3;  // 101 becomes 102 at frame 3
    ShowRank(rank_, [&] {
        EXPECT_TRUE(rank_.timIcon->Enabled());
        rank_.timIcon_Timer();
        EXPECT_EQ(rank_.mコマ, 4);
        for (size_t k = 0; k < rank_.m星.size(); ++k) {
            // Both icons of this family are let in, so a star that stayed at 101 fails instead of
            // being passed over.
            if (rank_.m星[k] == 102 || rank_.m星[k] == 101) {
                EXPECT_EQ(rank_.m星[k], 102) << k;
            }
        }
        Key(Qt::Key_N);  // a new page gives every star its first icon; the counter goes on
        EXPECT_EQ(rank_.mコマ, 4);
        EXPECT_EQ(std::count(rank_.m星.begin(), rank_.m星.end(), 102), 0);
    });
    EXPECT_EQ(rank_.mコマ, 4);
    gアニメ星 = 0;
    ShowRank(rank_, [&] {
        EXPECT_FALSE(rank_.timIcon->Enabled());
        EXPECT_TRUE(rank_.tim注目星座->Enabled());
    });
}

TEST_F(RankTest, FeaturedNamesBlinkAndThePhaseGoesOnAcrossShowings)
{
    // Colours are in blue-green-red order, so 0xFFFF00 is full blue and green with no red.
    constexpr uint32_t cyan = 0xFFFF00, magenta = 0xFF00FF;
    // Rank 2 is row 1 of the first page, and rank 9 is row 9 - 7 = 2 of the second, so the two
    // pages blink in different rows.
    g注目星座[size_t(g順位星座[2])] = 1;  // row 1 of the first page
    g注目星座[size_t(g順位星座[9])] = 1;  // row 2 of the second page
    const uint32_t name = DesignTable::デザイン表(0).色.name;
    ShowRank(rank_, [&] {
        // The timer handler is called directly, so the phase depends on the number of calls: odd
        // ticks give magenta, even ones cyan.
        rank_.tim注目星座_Timer();
        EXPECT_EQ(rank_.lbl星座名[1]->ForeColor(), magenta);
        EXPECT_EQ(rank_.lbl星座名[0]->ForeColor(), name);
        EXPECT_EQ(rank_.lbl期間[1]->ForeColor(), name);
        rank_.tim注目星座_Timer();
        EXPECT_EQ(rank_.lbl星座名[1]->ForeColor(), cyan);
        rank_.tim注目星座_Timer();
        Key(Qt::Key_N);
        // Until the next tick the rows keep the colours of the old page.
        EXPECT_EQ(rank_.lbl星座名[1]->ForeColor(), magenta);
        EXPECT_EQ(rank_.lbl星座名[2]->ForeColor(), name);
        rank_.tim注目星座_Timer();
        // Row 1 now holds rank 8, which isn't featured, so the fourth tick gives it back the plain
        // name colour.
        EXPECT_EQ(rank_.lbl星座名[1]->ForeColor(), name);
        EXPECT_EQ(rank_.lbl星座名[2]->ForeColor(), cyan);
    });
    // Four ticks have brought the phase back to 0. The fifth, in the next showing, gives magenta
    // and -1, which shows that the phase isn't restarted.
    EXPECT_EQ(rank_.m点滅, 0);
    ShowRank(rank_, [&] {
        rank_.tim注目星座_Timer();
        EXPECT_EQ(rank_.lbl星座名[1]->ForeColor(), magenta);
    });
    EXPECT_EQ(rank_.m点滅, -1);
}
