/*
 * Checks the random number generator through its returned values and through the 24-bit state
 * behind them, which test hooks set and read. A value is the state divided by 2^24, so floats can
 * be compared exactly. The state carries over from call to call, so each test sets it or reseeds
 * with a negative argument before it relies on a draw.
 */
#include "toolkit/runtime/vb_random.h"

#include <array>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<float> Draws(int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(tk::Rnd());
    return values;
}

}  // namespace

TEST(VbRandom, DrawsFollowTheTwentyFourBitGeneratorAndStayBelowOne)
{
    const struct {
        uint32_t state;
        uint32_t next;
    } cases[] = {
        {0x000000, 0xC39EC3},
        {0x000001, (0x43FD43FD + 0xC39EC3) & 0xFFFFFF},
        {0xCDF641, 0x000000},   // the step to 0: the value 0 itself
        {0xC4C4EC, 0xFFFFFF},   // the step to the largest state: the value just below 1
    };
    for (const auto& c : cases) {
        tk::testing::SetRndState(c.state);
        const float value = tk::Rnd();
        EXPECT_EQ(tk::testing::RndState(), c.next) << c.state;
        // A 24-bit integer fits a float exactly, so no tolerance is needed: 0xFFFFFF gives
        // 16777215 / 16777216, still below 1.
        EXPECT_EQ(value, float(c.next) / 16777216.0f) << c.state;
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
        EXPECT_EQ(tk::Rnd(0.0f), value) << "zero gives the value drawn last";
        EXPECT_EQ(tk::testing::RndState(), c.next);
    }
}

TEST(VbRandom, OneFullPeriodFillsEveryStretchEvenly)
{
    tk::testing::SetRndState(0x123456);
    std::array<int, 64> stretches{};
    // A value times 64 is the state divided by 2^18, so the index is the state's top six bits.
    // Visiting each of the 2^24 states once puts 2^18 draws into each stretch.
    for (int i = 0; i < (1 << 24); ++i)
        ++stretches[size_t(tk::Rnd() * 64.0f)];
    for (int count : stretches)
        EXPECT_EQ(count, 1 << 18);
    EXPECT_EQ(tk::testing::RndState(), 0x123456u);
}

TEST(VbRandom, EachSeedStartsItsOwnFixedSequence)
{
    std::set<uint32_t> states;
    for (int remainder = 0; remainder <= 6082; ++remainder) {
        const float seed = -static_cast<float>(remainder);   // -0.0f for 0, which reseeds as well
        // The first reseed starts from this state, the second from wherever 3 + remainder % 7
        // later draws have led, nine of them for remainder 6. Equal results show that the reseed
        // ignores the previous state.
        tk::testing::SetRndState(0xABCDEF);
        const float first = tk::Rnd(seed);
        const uint32_t state = tk::testing::RndState();
        const std::vector<float> sequence = Draws(3);

        Draws(remainder % 7);   // whatever else drew in between
        ASSERT_EQ(tk::Rnd(seed), first) << remainder;
        ASSERT_EQ(Draws(3), sequence) << remainder;
        states.insert(state);
    }
    EXPECT_EQ(states.size(), 6083u);   // no two seeds share a sequence
}

TEST(VbRandom, SeedsStartTheSequencesOfAHandSteppedGenerator)
{
    // States after the reseed and two draws, stepped by hand from the mixed bits of each seed.
    const struct {
        float seed;
        std::array<uint32_t, 3> states;
    } cases[] = {
        {-0.0f, {0xDE647F, 0x5D2D46, 0xE0AEF1}},
        {-1.0f, {0x6779CE, 0x7DE959, 0x3A86B8}},
        {-130.0f, {0x5AE60B, 0xACD8A2, 0x621CDD}},
        {-6082.0f, {0x4CD4BE, 0x259889, 0x3C3928}},
    };
    for (const auto& c : cases) {
        std::array<uint32_t, 3> states{};
        // The reseeding call is itself the first draw, so it must run before the state is read.
        std::array<float, 3> values{tk::Rnd(c.seed)};
        states[0] = tk::testing::RndState();
        for (size_t i = 1; i < states.size(); ++i) {
            values[i] = tk::Rnd();
            states[i] = tk::testing::RndState();
        }
        EXPECT_EQ(states, c.states) << c.seed;
        for (size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(values[i], float(c.states[i]) / 16777216.0f) << c.seed;
    }
}

TEST(VbRandom, NthDrawJumpsToWhereSteppingArrives)
{
    // 0x1000000 is one full period and leads back to the start; 0x1000003 equals three draws. The
    // set is sorted, so its last element bounds the walk below.
    const std::set<uint32_t> counts = {0, 1, 2, 18, 167, 255, 256, 257, 1000, 0xFFFFFF, 0x1000000, 0x1000003};
    for (const uint32_t start : {0x000000u, 0x9E3779u}) {
        tk::testing::SetRndState(start);
        float stepped = tk::Rnd(0.0f);
        for (uint32_t count = 0; count <= *counts.rbegin(); ++count) {
            if (count > 0)
                stepped = tk::Rnd();
            if (!counts.contains(count))
                continue;
            const uint32_t steppedState = tk::testing::RndState();
            tk::testing::SetRndState(start);
            EXPECT_EQ(tk::RndNth(count), stepped) << start << " + " << count;
            // The jump leaves the generator where the walk had brought it, and stepping goes on
            // from here. A wrong state would spoil the later counts, so the test stops at once.
            ASSERT_EQ(tk::testing::RndState(), steppedState) << start << " + " << count;
        }
    }
}
