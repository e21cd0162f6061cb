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
