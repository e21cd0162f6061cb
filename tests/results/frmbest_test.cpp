/*
 * Tests the best announcement through what can be observed from outside: the recorded sleeps and
 * sounds, the generator's state, the pictures that reached the screen and the persistent image.
 * Run shows a window once and collects its screens, while tests that look at the finished result
 * pass their checks to ShowModal, to run before the window closes. The zoom and ray geometry is
 * also checked directly through static functions. Speed, sound and font choices are globals, so
 * they are set before the window is shown.
 */
#include "results/frmbest.h"

#include <cmath>

#include "result_window_fixture.h"
#include "toolkit/runtime/vb_random.h"

using namespace modSelka;
using namespace results_test;

namespace {

class BestTest : public ResultWindowTest {
protected:
    // Shows the window once and keeps every picture that its screen showed.
    void Run(frmBest& window)
    {
        // Loading comes before the observer is attached, so screens_ starts with what the showing
        // itself puts on the screen.
        window.Load();
        screens_.clear();
        window.Surface().SetScreenObserver([this](const QImage& image) { screens_.push_back(image); });
        ShowModal(window, {}, [&window] { return window.cmdCancel->Visible(); }, [&window] { window.cmdOK_Click(); });
        window.Surface().SetScreenObserver({});
    }
    // Samples every seventh pixel in both directions and masks the alpha byte away, so only the
    // colour counts.
    static bool AllWhite(const QImage& image)
    {
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return false;
        return true;
    }
    std::vector<QImage> screens_;
};

}  // namespace

TEST_F(BestTest, PausesSoundsAndRingDrawsAtEverySpeed)
{
    struct Case {
        int32_t speed;
        int32_t sound;
        std::vector<int16_t> sounds;
        int frames;
        std::vector<uint32_t> pauses;  // after the zoom
        uint32_t total;
    };
    // The total is 16 ms for each zoom frame plus the pauses: speed 2 gives 40 * 16 + 100 + 750 =
    // 1490. Sound changes the list of sounds but no pause.
    const Case cases[] = {
        {0, 1, {最高音2}, 0, {}, 0},
        {1, 1, {最高音1, 最高音2}, 20, {100, 500}, 920},
        {2, 1, {最高音1, 最高音2}, 40, {100, 750}, 1490},
        {3, 1, {最高音1, 最高音2}, 60, {100, 1000}, 2060},
        {0, 0, {}, 0, {}, 0},
        {2, 0, {}, 40, {100, 750}, 1490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " sound " << c.sound);
        gスピード = c.speed;
        g効果音 = c.sound;
        player_.played.clear();
        sleeps_.clear();
        tk::testing::SetRndState(12345);
        frmBest window;
        Run(window);
        std::vector<uint32_t> expected(size_t(c.frames), 16);
        expected.insert(expected.end(), c.pauses.begin(), c.pauses.end());
        EXPECT_EQ(sleeps_, expected);
        uint32_t total = 0;
        for (uint32_t ms : sleeps_)
            total += ms;
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(player_.played, c.sounds);
        // Eleven rings draw eleven values, and only when there are rays and rings.
        tk::testing::SetRndState(12345);
        // Replays the expected number of draws from the same seed; equal end states then prove
        // that the window drew exactly as many values, none of them at speed 0.
        for (int i = 0; i < (c.speed != 0 ? 11 : 0); ++i)
            tk::Rnd();
        const uint32_t afterRings = tk::testing::RndState();
        tk::testing::SetRndState(12345);
        frmBest again;
        gスピード = c.speed;
        Run(again);
        EXPECT_EQ(tk::testing::RndState(), afterRings);
    }
}

TEST_F(BestTest, ZoomEndsOnTheWholePictureThenFlashesWhiteAtEveryShowing)
{
    gスピード = 1;
    frmBest window;
    // QImage equality also compares the pixel format, hence the conversion before the picture is
    // held against the screens.
    const QImage picture = tk::LoadPicture(QStringLiteral(":/pictures/best/best.png")).convertToFormat(QImage::Format_RGB32);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Run(window);
        // 20 zoom frames, the flash, the picture again, then the rays and rings together (not one
        // line at a time), the tint, the cleared window.
        ASSERT_EQ(screens_.size(), size_t(20 + 2 + 1 + 2));
        EXPECT_EQ(screens_[19], picture);
        EXPECT_TRUE(AllWhite(screens_[20]));
        EXPECT_EQ(screens_[21], picture);
        const QImage& burst = screens_[22];
        const QPoint star = frmBest::光源(15);
        for (int i = 0; i < 201; ++i) {
            SCOPED_TRACE(::testing::Message() << "ray " << i);
            const QPointF towards = QPointF(frmBest::光線終点(i, 15) - star);
            // Goes 12 pixels from the star along the ray, near enough to lie on the drawn line
            // before it leaves the window. Rounding can miss a thin line by a pixel, so the 3 by 3
            // block around the point is searched for white.
            const QPointF along = QPointF(star) + towards * (12 / std::hypot(towards.x(), towards.y()));
            const QPoint p = along.toPoint();
            // The margin of one pixel keeps that block inside the image.
            if (!burst.rect().adjusted(1, 1, -1, -1).contains(p))
                continue;
            bool white = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    white = white || (burst.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFF) == 0xFFFFFF;
            EXPECT_TRUE(white);
        }
    }
}

TEST_F(BestTest, ZoomFramesScaleThePictureAboutTheFace)
{
    for (int32_t s = 1; s <= 3; ++s) {
        for (int32_t i = 1; i <= 20 * s; ++i) {
            SCOPED_TRACE(::testing::Message() << "speed " << s << " frame " << i);
            // f is the share of the picture visible in frame i. The point (250, 80) stays at half
            // the width and a quarter of the height of the frame for every f, which is what holds
            // the face in place.
            const double f = double(i) / (20.0 * s);
            const QRectF source = frmBest::ズーム枠(i, s);
            EXPECT_NEAR(source.x(), 250 * (1 - f), 1e-4);
            EXPECT_NEAR(source.y(), 80 * (1 - f), 1e-4);
            EXPECT_DOUBLE_EQ(source.width(), 500 * f);
            EXPECT_DOUBLE_EQ(source.height(), 320 * f);
        }
        // The last frame must be the exact whole picture, without tolerance, at each speed.
        EXPECT_EQ(frmBest::ズーム枠(20 * s, s), QRectF(0, 0, 500, 320));
    }
    // Here f = 1/20, so x = 250 * 0.95 = 237.5, y = 80 * 0.95 = 76, and the size is 25 by 16.
    EXPECT_EQ(frmBest::ズーム枠(1, 1), QRectF(237.5, 76, 25, 16));
}

TEST_F(BestTest, ThePaleTintStaysInThePersistentImageAndIsWhatTheWindowShows)
{
    // Speed 0 skips the zoom, rays and rings but must end on the same tint.
    for (int32_t speed : {0, 1}) {
        SCOPED_TRACE(speed);
        gスピード = speed;
        frmBest window;
        ShowModal(
            window,
            [&] {
                const QImage& image = window.Surface().PersistentImage();
                EXPECT_EQ(window.Surface().ScreenImage(), image);  // no flash or ray left on the screen
                for (int y = 0; y < image.height(); y += 3) {
                    for (int x = 0; x < image.width(); x += 3) {
                        const QColor colour = image.pixelColor(x, y);
                        // These are lower bounds for each channel, so a dark pixel that was left
                        // untinted fails. An ASSERT returns from this lambda only, and the window
                        // is still closed afterwards.
                        ASSERT_EQ(colour.red(), 255);
                        ASSERT_GE(colour.green(), 0xCF);
                        ASSERT_GE(colour.blue(), 0x8F);
                    }
                }
            },
            [&] { return window.cmdCancel->Visible(); }, [&] { window.cmdOK_Click(); });
    }
}

TEST_F(BestTest, RaysRunFromTheStarToPointsOutsideTheWindow)
{
    struct Case {
        int t;
        QPoint burst;
        std::vector<std::pair<int, QPoint>> ends;
    };
    // The ends fit a circle of 10000 twips about the client's origin, with ray i at an angle of i
    // radians and fractions dropped: for ray 1 at 15 twips, 10000 * cos(1) / 15 = 360.2 gives 360.
    // The star fits 2115 by 225 twips, so 225 / 12 = 18.75 gives 18.
    const Case cases[] = {
        {15, {141, 15}, {{0, {666, 0}}, {1, {360, 561}}, {2, {-277, 606}}, {200, {324, -582}}}},
        {12, {176, 18}, {{0, {833, 0}}, {1, {450, 701}}, {2, {-346, 757}}, {200, {406, -727}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(frmBest::光源(c.t), c.burst);
        for (auto [i, end] : c.ends)
            EXPECT_EQ(frmBest::光線終点(i, c.t), end) << i;
    }
    for (int t = 12; t <= 15; ++t) {
        // The client's diagonal is about 8904 twips, shorter than that radius, so no ray may end
        // inside it at any of these scales.
        const QRect client(0, 0, 7500 / t, 4800 / t);
        for (int i = 0; i <= 200; ++i)
            EXPECT_FALSE(client.contains(frmBest::光線終点(i, t))) << "t " << t << " ray " << i;
    }
}

TEST_F(BestTest, FontsFollowTheProbesWithBoldAsTheFallback)
{
    struct Case {
        int32_t dfpop, souei;
        const char16_t* family;  // of the nine labels; nullptr: they keep the design font
        bool boldLatin;
    };
    // With neither font present the labels keep their family, and only the Latin line turns bold.
    const Case cases[] = {
        {1, 0, u"ＤＦＰPOP体", false},
        {0, 1, u"HGP創英角ﾎﾟｯﾌﾟ体", false},
        {0, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dfpop * 10 + c.souei);
        gDFPOP = c.dfpop;
        g創英角ポップ = c.souei;
        frmBest window;
        ShowModal(
            window,
            [&] {
                const QString family = c.family ? QString::fromUtf16(c.family) : QStringLiteral("ＭＳ Ｐゴシック");
                // Seven of the nine labels are checked; the first and last entries stand for
                // lbl項目.
                for (tk::Label* label : {window.lbl占う日, window.lbl学名期間, window.lbl項目[0], window.lbl項目[3],
                                         window.lbl順位, window.lbl位, window.lbl前日順位}) {
                    EXPECT_EQ(label->font().family(), family);
                    EXPECT_EQ(label->FontBold(), c.boldLatin && label == window.lbl学名期間);
                }
                // Changing the family must leave the size of the rank as it was, in all three
                // cases.
                EXPECT_DOUBLE_EQ(window.lbl順位->FontSize(), 36);
            },
            [&] { return window.cmdCancel->Visible(); }, [&] { window.cmdOK_Click(); });
    }
}
