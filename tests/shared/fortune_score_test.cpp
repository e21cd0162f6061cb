#include "shared/fortune_score.h"

#include <array>

#include <gtest/gtest.h>

#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

using modSelka::運勢点計算;

namespace {

using DayScores = std::array<int32_t, 48>;

DayScores ScoresOf(double date)
{
    DayScores scores{};
    for (int sign = 1; sign <= 12; ++sign)
        for (int category = 1; category <= 4; ++category)
            scores[(sign - 1) * 4 + category - 1] = 運勢点計算(date, sign, category);
    return scores;
}

double Day(int year, int month, int day)
{
    return *tk::DateSerial(year, month, day);
}

// Generator states that other callers may leave behind, including the state a seed of 0 gives.
void DisturbGenerator(int how)
{
    switch (how) {
    case 0: tk::testing::SetRndState(0); break;
    case 1: tk::testing::SetRndState(0xABCDEF); break;
    case 2: for (int i = 0; i < 37; ++i) tk::Rnd(); break;
    case 3: tk::Rnd(-0.0f); tk::Rnd(); break;
    default: tk::Rnd(-4711.0f); break;
    }
}

}  // namespace

TEST(FortuneScore, ScoresDependOnTheArgumentsAloneAlsoForRemainderZero)
{
    // 20250307 and 20000904 leave the remainder 0 by 6083; 20080113 leaves 130.
    for (const double date : {Day(2025, 3, 7), Day(2000, 9, 4), Day(2008, 1, 13)}) {
        tk::testing::SetRndState(0x123456);
        const DayScores first = ScoresOf(date);
        for (int how = 0; how < 5; ++how) {
            DisturbGenerator(how);
            EXPECT_EQ(ScoresOf(date), first) << date << " after disturbance " << how;
        }
    }
}

TEST(FortuneScore, DatesOfOneRemainderShareTheirScores)
{
    EXPECT_EQ(ScoresOf(Day(2025, 3, 7)), ScoresOf(Day(2000, 9, 4)));     // remainder 0
    EXPECT_EQ(ScoresOf(Day(2008, 1, 13)), ScoresOf(Day(2011, 5, 28)));   // remainder 130
    EXPECT_NE(ScoresOf(Day(2008, 1, 13)), ScoresOf(Day(2008, 1, 14)));
    EXPECT_NE(ScoresOf(Day(2025, 3, 7)), ScoresOf(Day(2025, 3, 8)));
}

TEST(FortuneScore, ScoreIsTheValueAfterTheSkipOfItsPair)
{
    // Counting the reseed's own value as the first, the score comes from value 13s + 2c + 3.
    std::array<float, 168> sequence{};
    sequence[1] = tk::Rnd(-130.0f);
    for (size_t i = 2; i < sequence.size(); ++i)
        sequence[i] = tk::Rnd();
    for (const auto& [sign, category] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{7, 3}, std::pair{12, 4}}) {
        const int32_t expected = tk::RoundHalfEven(1.0 + 5000.0 * double(sequence[13 * sign + 2 * category + 3]));
        EXPECT_EQ(運勢点計算(Day(2008, 1, 13), sign, category), expected) << sign << "/" << category;
    }
}

TEST(FortuneScore, TimeOfDayDoesNotCount)
{
    const double day = Day(2008, 1, 13);
    EXPECT_EQ(ScoresOf(day + 0.75), ScoresOf(day));
    EXPECT_EQ(ScoresOf(day + 0.999988), ScoresOf(day));
    EXPECT_EQ(ScoresOf(-1.25), ScoresOf(Day(1899, 12, 29)));
    EXPECT_EQ(ScoresOf(-0.5), ScoresOf(Day(1899, 12, 30)));
}

TEST(FortuneScore, ScoresStayWithinOneTo5001OverTheWholeRange)
{
    std::vector<double> dates{tk::kFirstDate, tk::kLastDate};
    for (double date = tk::kFirstDate; date <= tk::kLastDate; date += 997)
        dates.push_back(date);
    for (const double date : dates) {
        for (const int32_t score : ScoresOf(date)) {
            ASSERT_GE(score, 1) << date;
            ASSERT_LE(score, 5001) << date;
        }
    }
}
