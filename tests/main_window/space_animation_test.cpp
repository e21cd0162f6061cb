#include "main_window/space_animation.h"

#include <array>
#include <vector>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

namespace {

constexpr int W = SpaceAnimation::kCanvasWidth;
constexpr int H = SpaceAnimation::kCanvasHeight;

// Strip column c in a colour of its own that is neither white nor the twinkle colour.
QRgb StripColour(int column)
{
    return qRgb(column & 0xFF, column >> 8, 7);
}

// Frame f is opaque, in the colour FrameColour(f), inside the rectangle kOpaque; elsewhere its mask
// is white and the frame black, so the sky shows through.
const QRect kOpaque(100, 100, 50, 50);
QRgb FrameColour(int frame)
{
    return qRgb(40 + frame, 200, 90);
}

class SpaceAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface_.SetAutoRedraw(true);
        space_ = QImage(SpaceAnimation::kStripWidth, H, QImage::Format_RGB32);
        for (int x = 0; x < space_.width(); ++x)
            for (int y = 0; y < H; ++y)
                space_.setPixel(x, y, StripColour(x));
        selka_ = QImage(SpaceAnimation::kSheetWidth, 2 * H, QImage::Format_RGB32);
        selka_.fill(Qt::black);
        for (int frame = 0; frame < 4; ++frame) {
            const int left = frame * W;
            for (int x = 0; x < W; ++x)
                for (int y = 0; y < H; ++y) {
                    const bool opaque = kOpaque.contains(x, y);
                    selka_.setPixel(left + x, y, opaque ? FrameColour(frame) : qRgb(0, 0, 0));
                    selka_.setPixel(left + x, H + y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                }
        }
        tk::testing::SetRndState(0x123456);
    }

    SpaceAnimation::Canvas Canvas() { return {surface_.hDC(), &selka_, &space_, &surface_}; }
    const QImage& Picture() { return *surface_.hDC(); }

    void Tick(int32_t animate)
    {
        animation_.Compose(Canvas(), animate);
        animation_.Advance(animate);
    }

    // Every sky pixel outside the character shows strip column (X - offset) mod 1000; the lines of
    // the twinkle and the shooting star are left out.
    void ExpectSkyAt(int offset)
    {
        int wrong = 0;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; y += 7) {
                if (kOpaque.contains(x, y))
                    continue;
                const QRgb pixel = Picture().pixel(x, y) | 0xFF000000;
                if (pixel == qRgb(255, 255, 255) || pixel == qRgb(0xD2, 0xAA, 0xF0))
                    continue;
                if (pixel != StripColour(((x - offset) % 1000 + 1000) % 1000))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "offset " << offset;
    }

    int FrameShown()
    {
        const QRgb pixel = surface_.hDC()->pixel(kOpaque.center()) | 0xFF000000;
        for (int frame = 0; frame < 4; ++frame)
            if (pixel == FrameColour(frame))
                return frame;
        return -1;
    }

    QWidget view_;
    tk::DrawingSurface surface_{view_, W, H};
    QImage space_;
    QImage selka_;
    SpaceAnimation animation_;
};

TEST_F(SpaceAnimationTest, SkyWrapsWithoutSeamAtEveryOffset)
{
    for (int offset : {0, 1, 2, 384, 615, 616, 617, 998, 999}) {
        animation_.mSpaceX = offset;
        animation_.Compose(Canvas(), 1);
        ExpectSkyAt(offset);
    }
}

TEST_F(SpaceAnimationTest, SkyScrollsOnePixelPerTickAndTurnsAfterAThousand)
{
    animation_.mSpaceX = 997;
    for (int expected : {998, 999, 0, 1}) {
        Tick(1);
        EXPECT_EQ(animation_.mSpaceX, expected);
    }
}

TEST_F(SpaceAnimationTest, CharacterChangesFrameEveryThirdTickAndCyclesInTwelve)
{
    const std::array<int, 13> expectedFrames = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    for (size_t tick = 0; tick < expectedFrames.size(); ++tick) {
        animation_.Compose(Canvas(), 1);
        EXPECT_EQ(FrameShown(), expectedFrames[tick]) << "tick " << tick;
        EXPECT_EQ(animation_.mSelkaX, expectedFrames[tick] * W);
        animation_.Advance(1);
    }
}

TEST_F(SpaceAnimationTest, StillFrameIsTheFirstFrameOverTheUnscrolledSkyAndDrawsNothingRandom)
{
    animation_.mSpaceX = 500;
    animation_.mSelkaX = 1232;
    animation_.mSelkaStep = 2;
    animation_.m流星X = 300;
    animation_.m流星Y = 60;
    animation_.m流星DX = 20;
    const uint32_t rndBefore = tk::testing::RndState();

    Tick(0);
    const QImage first = Picture().copy();
    EXPECT_EQ(FrameShown(), 0);
    ExpectSkyAt(0);
    EXPECT_EQ(animation_.mSpaceX, 0);
    EXPECT_EQ(animation_.mSelkaX, 0);
    EXPECT_EQ(animation_.mSelkaStep, 1);
    Tick(0);
    Tick(0);
    EXPECT_EQ(Picture(), first);
    EXPECT_EQ(tk::testing::RndState(), rndBefore);
    // A shooting star under way waits for the animation to run again.
    EXPECT_EQ(animation_.m流星X, 300);
    EXPECT_EQ(animation_.m流星Y, 60);
}

// The generator's state after n draws from `state`.
uint32_t StateAfter(uint32_t state, int draws)
{
    tk::testing::SetRndState(state);
    for (int i = 0; i < draws; ++i)
        tk::Rnd();
    return tk::testing::RndState();
}

// A generator state whose third draw starts a shooting star (12x rounds to 6), or whose does not.
uint32_t StateWhereStarStarts(bool starts)
{
    for (uint32_t state = 1; state < (1u << 24); state += 7919) {
        tk::testing::SetRndState(state);
        tk::Rnd();
        const float bx = tk::Rnd();
        const bool six = tk::RoundHalfEven(double(tk::Rnd()) * 12) == 6;
        if (six == starts && bx > 0.01f)
            return state;
    }
    return 0;
}

// The draws of one tick: bx, by, then the start chance while no star flies, then the new star's step.
TEST_F(SpaceAnimationTest, NewStarTakesThisTicksDrawsInTheirOrder)
{
    const uint32_t start = StateWhereStarStarts(true);
    ASSERT_NE(start, 0u);
    tk::testing::SetRndState(start);
    const double bx = tk::Rnd(), by = tk::Rnd();
    tk::Rnd();
    const double step = tk::Rnd();

    tk::testing::SetRndState(start);
    animation_.Compose(Canvas(), 1);
    EXPECT_EQ(animation_.m流星X, tk::RoundHalfEven(bx * 616));
    EXPECT_EQ(animation_.m流星Y, tk::RoundHalfEven(by * 400));
    EXPECT_EQ(animation_.m流星DX, tk::RoundHalfEven(step * 120 - 60));
}

TEST_F(SpaceAnimationTest, DrawsPerTick)
{
    struct Case {
        const char* what;
        int32_t animate;
        int32_t starX;      // 0: no star under way
        bool starStarts;    // the generator's state lets a star start
        int draws;
    };
    const Case cases[] = {
        {"still", 0, 0, true, 0},
        {"still with a star under way", 0, 300, true, 0},
        {"star under way", 1, 300, true, 2},
        {"no star, none starts", 1, 0, false, 3},
        {"no star, one starts", 1, 0, true, 4},
    };
    for (const Case& c : cases) {
        const uint32_t before = StateWhereStarStarts(c.starStarts);
        ASSERT_NE(before, 0u);
        const uint32_t expected = StateAfter(before, c.draws);
        tk::testing::SetRndState(before);
        animation_.m流星X = c.starX;
        animation_.m流星Y = 0;
        animation_.Compose(Canvas(), c.animate);
        EXPECT_EQ(tk::testing::RndState(), expected) << c.what;
    }
}

TEST_F(SpaceAnimationTest, ShootingStarLives)
{
    struct Case {
        int32_t startX;
        int32_t startY;
        int32_t stepX;
        int segments;
    };
    const Case cases[] = {
        {300, 400, 10, 1}, {300, 399, 10, 1}, {300, 341, 10, 1}, {300, 340, 10, 2}, {300, 0, 10, 7}, {300, -1, 10, 7},
        {600, 0, 60, 7},    // leaves the canvas to the right: clipped until its head passes y 400
        {20, 0, -60, 7},    // and to the left
    };
    for (const Case& c : cases) {
        animation_.m流星X = c.startX;
        animation_.m流星Y = c.startY;
        animation_.m流星DX = c.stepX;
        int segments = 0;
        while (animation_.m流星X != 0 && segments < 20) {
            Tick(1);
            ++segments;
        }
        EXPECT_EQ(segments, c.segments) << "start at " << c.startX << ", " << c.startY;
    }
}

TEST_F(SpaceAnimationTest, StarWhoseHeadReachesColumnZeroEnds)
{
    animation_.m流星X = 120;
    animation_.m流星Y = 0;
    animation_.m流星DX = -60;
    Tick(1);
    EXPECT_EQ(animation_.m流星X, 0);
}

TEST_F(SpaceAnimationTest, ShootingStarSegmentIsDrawnInWhiteOverTheSky)
{
    animation_.mSpaceX = 1;   // no twinkle cross at this offset
    animation_.m流星X = 300;
    animation_.m流星Y = 200;
    animation_.m流星DX = 0;
    animation_.Compose(Canvas(), 1);
    EXPECT_EQ(Picture().pixel(300, 215) | 0xFF000000, qRgb(255, 255, 255));
    EXPECT_EQ(animation_.m流星Y, 260);
}

TEST_F(SpaceAnimationTest, TwinkleCrossOnlyAtOffsetsDivisibleByFour)
{
    for (int offset : {0, 1, 2, 3, 4}) {
        animation_.mSpaceX = offset;
        animation_.m流星X = 0;
        const uint32_t state = tk::testing::RndState();
        const int bx = tk::RoundHalfEven(double(tk::Rnd()) * 616);
        const int by = tk::RoundHalfEven(double(tk::Rnd()) * 400);
        tk::testing::SetRndState(state);
        animation_.Compose(Canvas(), 1);
        animation_.m流星X = 0;   // a star that started here is not drawn before the next tick
        const QPoint centre(bx + 2, by + 2);
        if (centre.x() >= W || centre.y() >= H || kOpaque.contains(centre))
            continue;
        const bool white = (Picture().pixel(centre) | 0xFF000000) == qRgb(255, 255, 255);
        EXPECT_EQ(white, offset % 4 == 0) << "offset " << offset << " at " << bx << "," << by;
    }
}

}  // namespace
