/*
 * Checks the choice of a star's first icon from its score and the step function アニメ星更新, which
 * returns the next icon for a frame, or 0 for no change. Some steps draw from a random generator
 * whose state is global. DrawsOf compares that state before and after a step to count the draws,
 * and SetNextDraw sets it so that the next draw is known. The last tests run the caller's loop
 * over a counter of 32 frames.
 */
#include "shared/star_icons.h"

#include "toolkit/runtime/vb_random.h"

#include <gtest/gtest.h>

#include <set>

using namespace modSelka;

namespace {

constexpr uint32_t kMask = 0xFFFFFF;
constexpr uint32_t kMultiplier = 0x43FD43FD;
constexpr uint32_t kIncrement = 0xC39EC3;

// Number of generator steps between two states (0..3), or -1.
int DrawsBetween(uint32_t before, uint32_t after)
{
    uint32_t state = before;
    // The increment is odd and the multiplier leaves 1 when divided by 4, so the recurrence passes
    // through all 2^24 states before one repeats. Only one count from 0 to 3 can therefore match.
    for (int draws = 0; draws <= 3; ++draws) {
        if (state == after)
            return draws;
        state = (state * kMultiplier + kIncrement) & kMask;
    }
    return -1;
}

int DrawsOf(int32_t frame, int32_t icon)
{
    const uint32_t before = tk::testing::RndState();
    アニメ星更新(frame, icon);
    return DrawsBetween(before, tk::testing::RndState());
}

// Makes the next draw return drawn / 2^24 by stepping the generator's recurrence backwards.
void SetNextDraw(uint32_t drawn)
{
    uint32_t inverse = 1;  // Newton's iteration for the multiplier's inverse modulo 2^24
    // The first guess, 1, is right in its two lowest bits, and each round doubles the number of
    // right bits, so five rounds more than cover the 24 needed. Unsigned overflow only drops bits
    // above those.
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - kMultiplier * inverse;
    tk::testing::SetRndState(((drawn - kIncrement) * inverse) & kMask);
}

constexpr int32_t kStarIcons[] = {101, 102, 103, 111, 112, 113, 114, 115, 121, 122, 123};

}  // namespace

TEST(StarIcons, FirstIconOfAScore)
{
    // The neighbours 1413 and 1414, and 3300 and 3301, stand on either side of a limit, so a limit
    // moved by one fails.
    const std::pair<int32_t, int32_t> cases[] = {
        {1, 121}, {1413, 121}, {1414, 111}, {3300, 111}, {3301, 101}, {5001, 101},
    };
    for (auto [score, icon] : cases)
        EXPECT_EQ(星区分(score), icon) << score;
}

TEST(StarIcons, FixedFramesOfTheHighAndMiddleStars)
{
    struct Case {
        int32_t frame, icon, next;
    };
    const Case cases[] = {
        {3, 101, 102},  {3, 102, 0},    {4, 102, 103},  {5, 101, 0},    {9, 115, 114},
        {10, 114, 111}, {11, 103, 102}, {11, 111, 112}, {12, 102, 101}, {12, 112, 113},
        {19, 101, 102}, {20, 102, 103}, {25, 113, 112}, {26, 112, 111}, {27, 103, 102},
        {27, 111, 114}, {28, 102, 101}, {28, 114, 115}, {28, 115, 0},   {3, 111, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(アニメ星更新(c.frame, c.icon), c.next) << c.frame << " " << c.icon;
        EXPECT_EQ(DrawsOf(c.frame, c.icon), 0);
    }
}

TEST(StarIcons, QuietFramesChangeNoHighOrMiddleStar)
{
    // These are the 20 frames left when 3, 4, 9 to 12, 19, 20 and 25 to 28 are taken out.
    const std::set<int32_t> quiet = {0, 1, 2, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 29, 30, 31};
    for (int32_t frame : quiet) {
        for (int32_t icon : {101, 102, 103, 111, 112, 113, 114, 115})
            EXPECT_EQ(アニメ星更新(frame, icon), 0) << frame << " " << icon;
    }
}

TEST(StarIcons, LowStarsDrawOnlyWhenLyingOrLifting)
{
    for (int32_t frame = 0; frame < 32; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(DrawsOf(frame, 121), 1);
        EXPECT_EQ(DrawsOf(frame, 123), 1);
        EXPECT_EQ(DrawsOf(frame, 122), 0);
        EXPECT_EQ(アニメ星更新(frame, 122), 123);
    }
}

TEST(StarIcons, OtherIdsNeitherChangeNorDraw)
{
    // Most of these ids lie just outside the families 101 to 103, 111 to 115 and 121 to 123.
    for (int32_t icon : {0, 1, 100, 104, 110, 116, 120, 124, -121}) {
        for (int32_t frame : {3, 11, 28}) {
            EXPECT_EQ(アニメ星更新(frame, icon), 0) << icon;
            EXPECT_EQ(DrawsOf(frame, icon), 0) << icon;
        }
    }
}

TEST(StarIcons, TwitchThresholdsRoundTiesToEven)
{
    struct Case {
        int32_t icon;
        uint32_t drawn;  // the drawn value times 2^24
        int32_t next;
    };
    const Case cases[] = {
        {121, 0, 122},
        {121, 1u << 19, 122},         // x = 1/32: 16x = 0.5 rounds to 0
        {121, (1u << 19) + 1, 0},
        {121, 3u << 19, 0},           // x = 3/32: 16x = 1.5 rounds to 2
        {121, kMask, 0},
        {123, 0, 121},
        {123, 1u << 22, 121},         // x = 1/4: 2x = 0.5 rounds to 0
        {123, (1u << 22) + 1, 0},
        {123, kMask, 0},
    };
    for (const Case& c : cases) {
        // Has to be set anew for each case, because the step for 121 or 123 uses up one draw.
        SetNextDraw(c.drawn);
        EXPECT_EQ(アニメ星更新(7, c.icon), c.next) << c.icon << " " << c.drawn;
    }
}

TEST(StarIcons, AStarJoinsTheCycleWhereTheCounterStands)
{
    // The caller's loop: every tick steps each star, then the counter moves on modulo 32.
    auto nextChange = [](int32_t frame, int32_t icon) {
        for (int ticks = 0; ticks < 64; ++ticks, frame = (frame + 1) & 31) {
            if (const int32_t next = アニメ星更新(frame, icon); next != 0)
                return std::pair{frame, next};
        }
        return std::pair{-1, 0};
    };
    EXPECT_EQ(nextChange(5, 101), std::pair(19, 102));
    // At 12 the star has missed frame 11, where 111 turns to 112, and frame 26 acts on 112 only,
    // so it waits for 27.
    EXPECT_EQ(nextChange(12, 111), std::pair(27, 114));
}

TEST(StarIcons, FullCyclesVisitEveryPoseOfTheFamily)
{
    for (int32_t first : {101, 111}) {
        std::set<int32_t> seen = {first};
        int32_t icon = first;
        // From 111 the first 32 ticks lead through 112, 113, 112, 111 and 114 to 115; frames 9 and
        // 10 of the second round lead back to 111.
        for (int32_t tick = 0; tick < 64; ++tick) {
            if (const int32_t next = アニメ星更新(tick & 31, icon); next != 0)
                icon = next;
            seen.insert(icon);
        }
        EXPECT_EQ(seen.size(), first == 101 ? 3u : 5u);
        for (int32_t pose : seen)
            EXPECT_NE(std::find(std::begin(kStarIcons), std::end(kStarIcons), pose), std::end(kStarIcons));
    }
}
