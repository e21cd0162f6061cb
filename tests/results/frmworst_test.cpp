/*
 * Shows the worst-fortune window with instant sleeps and checks its zoom animation through three
 * records: the sleeps asked for, the sounds played and the images sent to the screen. Run ties
 * them together by loading the window, watching its surface and waiting until the animation is
 * over before the test's own checks run. The zoom rectangle is a static function of frame and
 * speed, so it is also tested without a window.
 */
#include "results/frmworst.h"

#include "result_window_fixture.h"

using namespace modSelka;
using namespace results_test;

namespace {

class WorstTest : public ResultWindowTest {
protected:
    // Loads first, because the list is cleared and the observer set between loading and showing;
    // `screens_` then starts with the animation. The Cancel button becoming visible marks its end.
    // The observer captures this fixture and is removed before returning.
    void Run(frmWorst& window, const std::function<void()>& inside = {})
    {
        window.Load();
        screens_.clear();
        window.Surface().SetScreenObserver([this](const QImage& image) { screens_.push_back(image); });
        ShowModal(window, inside, [&window] { return window.cmdCancel->Visible(); }, [&window] { window.cmdOK_Click(); });
        window.Surface().SetScreenObserver({});
    }
    std::vector<QImage> screens_;
};

}  // namespace

TEST_F(WorstTest, PausesAndSoundsAtEverySpeed)
{
    struct Case {
        int32_t speed;
        int32_t sound;
        std::vector<int16_t> sounds;
        int frames;
        uint32_t hold;
    };
    // A speed s above 0 gives 18s + 1 frames of 16 ms, such as 37 at speed 2, and then a hold of
    // 250 + 250s ms. Speed 0 skips both and the first sound. Switching the sound off leaves the
    // timing alone.
    const Case cases[] = {
        {0, 1, {最悪音2}, 0, 0},
        {1, 1, {最悪音1, 最悪音2}, 19, 500},
        {2, 1, {最悪音1, 最悪音2}, 37, 750},
        {3, 1, {最悪音1, 最悪音2}, 55, 1000},
        {3, 0, {}, 55, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " sound " << c.sound);
        gスピード = c.speed;
        g効果音 = c.sound;
        player_.played.clear();
        // Both records belong to the fixture and would otherwise add up over the cases.
        sleeps_.clear();
        frmWorst window;
        Run(window);
        std::vector<uint32_t> expected(size_t(c.frames), 16);
        if (c.hold != 0)
            expected.push_back(c.hold);
        EXPECT_EQ(sleeps_, expected);
        EXPECT_EQ(player_.played, c.sounds);
    }
}

TEST_F(WorstTest, ZoomFramesRunFromTheWholePictureToTheFaceKeepingItsShape)
{
    // The speed sets the number of steps, not the path: frame 0 and frame 18s give the same two
    // rectangles at each speed.
    for (int32_t s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(frmWorst::ズーム枠(0, s), QRectF(0, 0, 500, 320));
        const QRectF face = frmWorst::ズーム枠(18 * s, s);
        EXPECT_NEAR(face.x(), 191.7, 1e-9);
        EXPECT_NEAR(face.y(), 23.94, 1e-9);
        EXPECT_NEAR(face.width(), 125, 1e-4);
        EXPECT_NEAR(face.height(), 80, 1e-4);
        for (int32_t i = 0; i <= 18 * s; ++i) {
            const QRectF source = frmWorst::ズーム枠(i, s);
            EXPECT_NEAR(source.width() / source.height(), 25.0 / 16.0, 1e-6) << i;
            // The width falls evenly from 500 to 125. At speed 1, frame 9 is halfway: 500 - 187.5
            // = 312.5. The tolerance allows for single-precision steps.
            EXPECT_NEAR(source.width(), 500 - 375.0 * i / (18 * s), 1e-4) << i;
        }
    }
    // The width comes from a held in single precision: 20 - 5 / 1.2 as a float, times 25.
    EXPECT_EQ(frmWorst::ズーム枠(5, 1).width(), double(float(20 - 5 / 1.2) * 25.0f));
}

TEST_F(WorstTest, ZoomStartsOnTheWholePictureAndTheCloseUpTurnsDarkBlue)
{
    gスピード = 1;
    frmWorst window;
    const QImage picture = tk::LoadPicture(QStringLiteral(":/pictures/worst/worst.png")).convertToFormat(QImage::Format_RGB32);
    // During the hold the window already shows the close-up, held in its persistent image.
    QImage heldPersistent, heldScreen;
    onSleep_ = [&](uint32_t ms) {
        // At speed 1 the hold is the one sleep of 500 ms; the frames sleep 16.
        if (ms != 500)
            return;
        heldPersistent = window.Surface().PersistentImage();
        heldScreen = window.Surface().ScreenImage();
    };
    Run(window, [&] {
        const QImage& image = window.Surface().PersistentImage();
        EXPECT_EQ(window.Surface().ScreenImage(), image);
        for (int y = 0; y < image.height(); y += 3) {
            // Samples every third pixel each way. The final picture has no red or green, and its
            // blue stays in the lower half of the range.
            for (int x = 0; x < image.width(); x += 3) {
                const QColor colour = image.pixelColor(x, y);
                ASSERT_EQ(colour.red(), 0);
                ASSERT_EQ(colour.green(), 0);
                ASSERT_LE(colour.blue(), 127);
            }
        }
    });
    // The handler refers to local images, so it is dropped before they go out of scope.
    onSleep_ = {};
    // Guards the indexes below: 19 zoom frames are numbered 0 to 18.
    ASSERT_GE(screens_.size(), size_t(19));
    EXPECT_EQ(screens_[0], picture);
    ASSERT_FALSE(heldPersistent.isNull());
    EXPECT_EQ(heldScreen, heldPersistent);
    EXPECT_NE(heldPersistent, screens_[18]);  // not the last zoom frame
    const QColor ground = heldPersistent.pixelColor(2, 2);  // the close-up's red ground
    EXPECT_GT(ground.red(), 2 * std::max(ground.green(), ground.blue()));
}

TEST_F(WorstTest, BrushFontOnlyWhenInstalled)
{
    for (int32_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        g正楷書体 = flag;
        frmWorst window;
        Run(window, [&] {
            const QString family = flag ? QStringLiteral("HG正楷書体-PRO") : QStringLiteral("ＭＳ Ｐ明朝");
            // A sample of the labels, with the first and last item of its group, must follow the
            // flag without turning bold.
            for (tk::Label* label : {window.lbl占う日, window.lbl学名期間, window.lbl項目[0], window.lbl項目[3],
                                     window.lbl順位, window.lbl位, window.lbl前日順位}) {
                EXPECT_EQ(label->font().family(), family);
                EXPECT_FALSE(label->FontBold());
            }
            EXPECT_DOUBLE_EQ(window.lbl学名期間->FontSize(), 15.75);
        });
    }
}
